/*
 * Checks how Material stores properties by name, how copies stand apart from their original, how
 * depth and stencil state follow from float properties, and how Material::Load turns JSON files
 * under the content root into shared materials. The loading test works through the static
 * Resources root, so it sets the root before the first Load and resets root and cache at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::Resources;

TEST(MaterialTest, PropertiesByNameAndMissingOnesReadAsZero) {
    Material m("Lit", "Weapon");
    m.SetFloat("_Light_Power", 1.0f);
    m.SetColor("_Color", {0.2f, 0.4f, 0.6f, 1.0f});
    // Setting a name again replaces its value, so floats() still holds one entry.
    m.SetFloat("_Light_Power", 0.25f);
    EXPECT_EQ(m.GetFloat("_Light_Power"), 0.25f);
    EXPECT_EQ(m.GetColor("_Color"), (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(m.floats().size(), 1u);
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_FALSE(m.HasProperty("_Missing"));
    // A missing property reads the same as one set to zero; HasProperty is the way to tell them
    // apart.
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.GetColor("_Missing"), Color::Clear());
}

TEST(MaterialTest, CopiesAreIndependentObjectsThatCanBeDestroyed) {
    Material original("Outline", "OutlineFill");
    original.SetFloat("_OutlineWidth", 2.0f);
    Material& copy = Material::Instantiate(original);
    copy.name("OutlineFill (Instance)");
    copy.SetFloat("_OutlineWidth", 5.0f);
    EXPECT_EQ(original.GetFloat("_OutlineWidth"), 2.0f);
    EXPECT_EQ(copy.GetFloat("_OutlineWidth"), 5.0f);
    EXPECT_EQ(copy.shader(), "Outline");
    EXPECT_NE(copy.handle(), original.handle());

    Engine::Ref<Material> ref(copy);
    // The reference copy must not be used after this; a Ref can still be asked and reads as empty.
    Engine::Destroy(copy);
    EXPECT_FALSE(ref);  // a tween holding it sees it gone
}

TEST(MaterialTest, DepthAndStencilComeFromProperties) {
    Material m("Outline");
    // With no _ZTest set, the depth test defaults to 4.
    EXPECT_EQ(m.renderState().zTest, 4);
    m.SetFloat("_ZTest", 8.0f);
    m.SetFloat("_StencilComp", 6.0f);
    m.SetFloat("_StencilRef", 1.0f);
    m.SetFloat("_ZWrite", 0.0f);
    auto s = m.renderState();
    EXPECT_EQ(s.zTest, 8);
    EXPECT_EQ(s.stencilComp, 6);
    EXPECT_EQ(s.stencilRef, 1);
    EXPECT_FALSE(s.zWrite);
    // Guards against a render state that is worked out once and then kept.
    m.SetFloat("_ZTest", 5.0f);  // changes after the first read are seen
    EXPECT_EQ(m.renderState().zTest, 5);
}

TEST(MaterialTest, LoadsByPathFromTheContentFolderOnce) {
    const TestSupport::ScratchDirectory scratch("halvorn-material");
    const std::filesystem::path& root = scratch.path();
    std::filesystem::create_directories(root / "materials");
    std::ofstream(root / "materials" / "TestMask.json")
        << R"({"type": "Material", "fields": {"shader": "Mask",
              "floats": [{"name": "_ZTest", "value": 8}, {"name": "_StencilRef", "value": 1}],
              "colors": [{"name": "_Color", "value": [1, 0.5, 0, 1]}]}})";
    // Two ways to fail: this text does not parse at all, while BadColour parses but gives a string
    // where four numbers belong.
    std::ofstream(root / "materials" / "Broken.json") << "{ not json";
    std::ofstream(root / "materials" / "BadColour.json")
        << R"({"type": "Material", "fields": {"colors": [{"name": "_Color", "value": "red"}]}})";
    Resources::contentRoot(root.string());
    // The path resolves to materials/TestMask.json below the root, with a lower-case folder and
    // the extension added.
    Material* m = Material::Load("Materials/TestMask");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name(), "TestMask");
    EXPECT_EQ(m->shader(), "Mask");
    EXPECT_EQ(m->GetFloat("_ZTest"), 8.0f);
    EXPECT_EQ(m->GetColor("_Color"), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(Material::Load("Materials/TestMask"), m);
    EXPECT_EQ(Material::Load("Materials/NoSuchMaterial"), nullptr);
    // Capturing starts after the missing-file lookup, so the two errors counted below belong to
    // the two bad files.
    Engine::LogCapture log;
    EXPECT_EQ(Material::Load("Materials/Broken"), nullptr);
    EXPECT_EQ(Material::Load("Materials/BadColour"), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("BadColour"));
    // The root goes back before the scratch folder is removed at the end of the scope, and
    // clearing keeps these materials from reaching later tests.
    Resources::contentRoot("");
    Resources::Clear();
}

}  // namespace
