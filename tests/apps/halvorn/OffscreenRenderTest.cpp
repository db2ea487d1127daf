#include <gtest/gtest.h>

#include "engine/assets/Resources.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "engine/ui/RectTransform.h"
#include "tests/apps/halvorn/DemoContent.h"
#include "tests/support/OffscreenFixture.h"

namespace {

using namespace Engine;

using EngineTest::Rgb;

class OffscreenRenderTest : public EngineTest::OffscreenFixture {
protected:
    // Centre and half size of a HUD rectangle in screen pixels.
    static std::pair<Vector2, Vector2> ScreenRect(const GameObject& o) {
        Vector3 corners[4];
        o.GetComponent<UI::RectTransform>()->GetWorldCorners(corners);
        Vector2 lo{corners[0].x, corners[0].y}, hi{corners[2].x, corners[2].y};
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
};

TEST_F(OffscreenRenderTest, TheDemoSceneShowsItsModelLabelAndButton) {
    DemoTest::DemoLayout layout = DemoTest::LoadDemo();
    for (int i = 0; i < 10; ++i) Runtime::Frame(1.0f / 60.0f);
    Image frame = renderer->Read();

    // Not a blank frame: a real picture has many colours.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < frame.pixels.size(); i += 4)
        colours.insert(frame.pixels[i] | (frame.pixels[i + 1] << 8) | (frame.pixels[i + 2] << 16));
    EXPECT_GT(colours.size(), 200u);

    // The first walker's red body, lit: clearly red, neither black nor the ground's green.
    Rgb body = At(frame, OnScreen(layout.model->transform().position() + Vector3{0, 0.7f, 0}));
    EXPECT_GT(body.r, 120);
    EXPECT_GT(body.r, body.g * 2);
    EXPECT_GT(body.r, body.b * 2);

    // The world label over it: yellow text and the gold coin sprite around its anchor.
    Vector2 label = OnScreen(layout.worldLabel->transform().position());
    int yellow = CountNear(frame, label, {60, 25}, [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 140; });
    EXPECT_GT(yellow, 100);

    // The HUD button: its orange face at the centre, and white caption pixels on it.
    auto [button, half] = ScreenRect(*layout.button);
    Rgb face = At(frame, button + Vector2{0, half.y * 0.75f});  // above the caption
    EXPECT_NEAR(face.r, 242, 20);
    EXPECT_NEAR(face.g, 140, 20);
    EXPECT_NEAR(face.b, 38, 20);
    int caption = CountNear(frame, button, {half.x * 0.8f, half.y * 0.4f},
                            [](Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; });
    EXPECT_GT(caption, 60);

    // One instanced call per mesh and material, one per UI batch.
    EXPECT_GT(renderer->backend().drawCalls(), 5);
    EXPECT_LT(renderer->backend().drawCalls(), 15);
}

// The outline content: a mask that marks the model in the stencil buffer, then a fill pushed out
// along the smoothed normals that draws only outside the mark.
TEST_F(OffscreenRenderTest, OutlineMaterialsDrawARimAroundTheModelOnly) {
    LookFrom({0, 0, -4.0f});
    Material lit("Lit");
    lit.SetColor("_Color", {0.2f, 0.2f, 0.9f});
    Resources::contentRoot("content");  // the shipped materials; tests run in the source tree
    Material* mask = Material::Load("Materials/OutlineMask");
    Material* fill = Material::Load("Materials/OutlineFill");
    ASSERT_TRUE(mask && fill);
    Material& myFill = Material::Instantiate(*fill);
    myFill.SetColor("_OutlineColor", {1, 0, 0, 1});
    myFill.SetFloat("_OutlineWidth", 8.0f);
    GameObject& cube = scene().CreateObject("Cube");
    cube.AddComponent<MeshFilter>().sharedMesh(Primitives::Cube());
    cube.AddComponent<MeshRenderer>().sharedMaterials(
        {Ref<Material>(lit), Ref<Material>(*mask), Ref<Material>(myFill)});
    Runtime::Frame(1.0f / 60.0f);
    Image frame = renderer->Read();

    Vector2 centre = OnScreen({0, 0, 0});
    Vector2 edge = OnScreen({0.5f, 0, -0.5f});  // the front face's right edge
    Rgb inside = At(frame, centre);
    EXPECT_GT(inside.b, 60);  // the model itself (ambient light only) is not painted over
    EXPECT_LT(inside.r, 40);
    Rgb rim = At(frame, edge + Vector2{4, 0});
    EXPECT_GT(rim.r, 200);
    EXPECT_LT(rim.g, 60);
    Rgb beyond = At(frame, edge + Vector2{20, 0});
    EXPECT_LT(beyond.r, 150);  // the rim is about the width asked for
    Engine::Destroy(myFill);
}

// A weapon's flash: its own copy of the material glows with "_Light_Power", its twin does not.
TEST_F(OffscreenRenderTest, LightPowerBrightensOnlyTheRendererThatOwnsTheCopy) {
    LookFrom({0, 0, -5.0f});
    Material lit("Lit");
    lit.SetColor("_Color", {0.3f, 0.3f, 0.3f});
    lit.SetColor("_EmissionColor", {1.0f, 0.6f, 0.2f});
    MeshRenderer* renderers[2];
    for (int i = 0; i < 2; ++i) {
        GameObject& cube = scene().CreateObject("Weapon");
        cube.transform().position({i == 0 ? -1.0f : 1.0f, 0, 0});
        cube.AddComponent<MeshFilter>().sharedMesh(Primitives::Cube(0.8f));
        renderers[i] = &cube.AddComponent<MeshRenderer>();
        renderers[i]->sharedMaterials({Ref<Material>(lit)});
    }
    renderers[0]->material().SetFloat("_Light_Power", 1.0f);
    Runtime::Frame(1.0f / 60.0f);
    Image frame = renderer->Read();
    Rgb glowing = At(frame, OnScreen({-1, 0, -0.4f}));
    Rgb plain = At(frame, OnScreen({1, 0, -0.4f}));
    EXPECT_GT(glowing.r, plain.r + 150);
    EXPECT_GT(glowing.r, glowing.b + 100);                    // in the emission's colour
    renderers[0]->material().SetFloat("_Light_Power", 0.0f);  // the tween's end value
    Runtime::Frame(1.0f / 60.0f);
    frame = renderer->Read();
    Rgb after = At(frame, OnScreen({-1, 0, -0.4f}));
    EXPECT_NEAR(after.r, plain.r, 3);
}

// A crowd larger than one call's block of matrices, starting at an uneven place in the frame's
// instances (a smaller crowd of another colour shares the list), grown after its first frame:
// every one of them is drawn, each where its own matrix puts it, either way of batching.
class CrowdRenderTest : public OffscreenRenderTest, public ::testing::WithParamInterface<Gl::Batching> {};

TEST_P(CrowdRenderTest, EveryInstanceOfACrowdLargerThanOneCallIsDrawnInItsPlace) {
    renderer.reset();
    renderer = std::make_unique<Gl::OffscreenRenderer>(width, height, GetParam());
    LookFrom({0, 0, -48.0f});
    Material red("Unlit"), green("Unlit");
    red.SetColor("_Color", {1, 0, 0});
    green.SetColor("_Color", {0, 1, 0});
    constexpr int columns = 26, rows = 27, greens = 5;  // 697 red ones
    std::vector<GameObject*> cubes;
    auto mesh = Primitives::Cube(0.5f);
    for (int i = 0; i < columns * rows; ++i) {
        GameObject& cube = scene().CreateObject("Cube");
        cube.transform().position({static_cast<float>(i % columns) - (columns - 1) / 2.0f,
                                   static_cast<float>(i / columns) - (rows - 1) / 2.0f, 0});
        cube.AddComponent<MeshFilter>().sharedMesh(mesh);
        cube.AddComponent<MeshRenderer>().sharedMaterials({Ref<Material>(i < greens ? green : red)});
        cube.SetActive(i < 2 * greens);
        cubes.push_back(&cube);
    }
    Runtime::Frame(1.0f / 60.0f);
    for (GameObject* cube : cubes) cube->SetActive(true);
    Runtime::Frame(1.0f / 60.0f);
    Image frame = renderer->Read();

    int wrong = 0;
    for (int i = 0; i < columns * rows; ++i) {
        Rgb c = At(frame, OnScreen(cubes[static_cast<std::size_t>(i)]->transform().position()));
        const bool isGreen = c.g > 200 && c.r < 50;
        const bool isRed = c.r > 200 && c.g < 50;
        if (i < greens ? !isGreen : !isRed) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    // Merged, the red crowd takes more than two calls.
    EXPECT_GE(renderer->backend().drawCalls(), GetParam() == Gl::Batching::Merged ? 4 : 2);
}

INSTANTIATE_TEST_SUITE_P(Batchings, CrowdRenderTest,
                         ::testing::Values(Gl::Batching::Instanced, Gl::Batching::Merged));

TEST_F(OffscreenRenderTest, ShadersAlsoCompileAsGlslEs300) {
    // The browser's WebGL2 takes the same shader bodies with the ES version line, either batching.
    EXPECT_NO_THROW(Gl::GlBackend es(Gl::Dialect::Essl300));
    EXPECT_NO_THROW(Gl::GlBackend es(Gl::Dialect::Essl300, Gl::Batching::Merged));
}

}  // namespace
