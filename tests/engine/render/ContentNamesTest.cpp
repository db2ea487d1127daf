#include <gtest/gtest.h>

#include <map>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/engine/core/EngineFixture.h"

namespace {

using namespace Engine;

// Sets string fields and lists of strings by name, the way a content loader fills a component.
class StringFields : public FieldVisitor {
public:
    std::map<std::string, std::vector<std::string>> values;

protected:
    bool BeginList(const char* name, std::size_t& size, bool /*resizable*/) override {
        auto it = values.find(name);
        if (it == values.end()) return false;
        _list = &it->second;
        _next = 0;
        size = it->second.size();
        return true;
    }
    void EndList() override { _list = nullptr; }
    void String(const char* name, std::string& value) override {
        if (!name && _list) {
            value = (*_list)[_next++];
        } else if (name) {
            if (auto it = values.find(name); it != values.end()) value = it->second.front();
        }
    }

private:
    const std::vector<std::string>* _list = nullptr;
    std::size_t _next = 0;
};

class ContentNamesTest : public EngineTest::EngineFixture {};

// Found on first use, even before the object wakes: a component on a parent that wakes first
// (an outline) already sees them.
TEST_F(ContentNamesTest, MeshesAndMaterialsNamedInContentAreFoundOnFirstUse) {
    Material::Register("Materials/TestZombie", Material("Lit", "TestZombie"));
    auto model = Primitives::Sphere(0.2f);
    MeshFilter::RegisterMesh("TestHead", model);

    GameObject& o = scene().CreateObject("Zombie");
    o.SetActive(false);  // a template: nothing wakes until it is live
    StringFields filterFields;
    filterFields.values["_mesh"] = {"TestHead"};
    o.AddComponent<MeshFilter>().Fields(filterFields);
    StringFields rendererFields;
    rendererFields.values["_materials"] = {"Materials/TestZombie", "Materials/NoSuchMaterial"};
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.Fields(rendererFields);

    LogCapture log;
    EXPECT_EQ(renderer.mesh(), model.get());
    ASSERT_EQ(renderer.sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer.sharedMaterials()[0]->name(), "TestZombie");
    EXPECT_FALSE(renderer.sharedMaterials()[1]);  // kept as an empty slot, and reported
    EXPECT_TRUE(log.Contains("Materials/NoSuchMaterial"));
}

TEST_F(ContentNamesTest, PrimitiveNamesGiveOneSharedMeshEach) {
    auto a = MeshFilter::FindMesh("Cube");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(MeshFilter::FindMesh("Cube"), a);  // the same mesh: every cube draws instanced
    EXPECT_NE(MeshFilter::FindMesh("Capsule"), nullptr);
    EXPECT_EQ(MeshFilter::FindMesh("Teapot"), nullptr);

    LogCapture log;
    GameObject& o = scene().CreateObject("Odd");
    o.SetActive(false);
    StringFields fields;
    fields.values["_mesh"] = {"Teapot"};
    o.AddComponent<MeshFilter>().Fields(fields);
    o.SetActive(true);
    EXPECT_TRUE(log.Contains("no mesh named \"Teapot\""));
}

// A round primitive is cut as finely as the part's size in the world needs (its parents' scale
// included); flat shapes and registered meshes come as they are, and one cut is one shared mesh.
TEST_F(ContentNamesTest, RoundPrimitivesOnSmallPartsHaveFewerFacets) {
    auto named = [&](const std::string& mesh, float parentScale, Vector3 scale) -> Mesh* {
        GameObject& parent = scene().CreateObject("Model");
        parent.transform().localScale(Vector3{parentScale});
        GameObject& part = scene().CreateObject("Part", &parent.transform());
        part.transform().localScale(scale);
        part.SetActive(false);
        StringFields fields;
        fields.values["_mesh"] = {mesh};
        auto& filter = part.AddComponent<MeshFilter>();
        filter.Fields(fields);
        part.SetActive(true);
        return filter.sharedMesh();
    };
    auto triangles = [](const Mesh* m) { return m->GetTriangles(0).size(); };
    for (const char* round : {"Sphere", "Cylinder", "Capsule"}) {
        SCOPED_TRACE(round);
        Mesh* eye = named(round, 0.5f, Vector3{0.12f});  // 0.06 across
        Mesh* head = named(round, 1.0f, Vector3{0.4f, 0.36f, 0.36f});
        Mesh* turret = named(round, 1.0f, Vector3{0.8f});
        Mesh* crown = named(round, 2.0f, Vector3{0.8f});  // 1.6 across
        EXPECT_LT(triangles(eye), triangles(head));
        EXPECT_LT(triangles(head), triangles(turret));
        EXPECT_LT(triangles(turret), triangles(crown));
        EXPECT_EQ(crown, MeshFilter::FindMesh(round).get());  // large parts keep the finest cut
        EXPECT_EQ(named(round, 1.0f, Vector3{0.08f}), eye);   // the same cut draws instanced
        // Flattened to a disc, a part is still as wide as its widest side.
        EXPECT_EQ(named(round, 1.0f, Vector3{1.5f, 0.01f, 1.5f}), crown);
    }
    EXPECT_EQ(named("Cube", 0.5f, Vector3{0.1f}), MeshFilter::FindMesh("Cube").get());
    auto registered = Primitives::Sphere(0.5f, 30, 20);
    MeshFilter::RegisterMesh("TestBall", registered);
    EXPECT_EQ(named("TestBall", 0.1f, Vector3{0.1f}), registered.get());
}

}  // namespace
