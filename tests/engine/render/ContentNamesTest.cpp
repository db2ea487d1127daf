#include <gtest/gtest.h>

#include <map>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/support/EngineFixture.h"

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

}  // namespace
