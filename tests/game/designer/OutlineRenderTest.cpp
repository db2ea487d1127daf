/*
 * Draws outlined cubes offscreen and checks the picture itself, pixel by pixel at a few chosen
 * points. A grey board hides the right part of a blue cube, so one frame shows how an outline mode
 * treats visible and hidden parts. Colours read back are sorted into four kinds, and these are
 * compared by name to make a failure readable. A second test counts draw calls instead of reading
 * pixels.
 */
#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/designer/HOutline.h"
#include "tests/support/OffscreenFixture.h"

namespace {

using namespace Engine;
using EngineTest::Rgb;
using Mode = HOutline::Mode;

// The order is tied to the list of names in ToString, which is indexed by the value.
enum class Seen { Outline, Body, Occluder, Background };

const char* ToString(Seen s) {
    static const char* const names[] = {"outline", "body", "occluder", "background"};
    return names[static_cast<int>(s)];
}

// Works with wide limits and not exact colours, as lighting changes the blue of the body. What
// fits none of the three known colours counts as background.
Seen Classify(Rgb c) {
    if (c.r > 200 && c.g < 60 && c.b < 60) return Seen::Outline;  // red
    if (c.b > 60 && c.r < 40) return Seen::Body;                  // the blue model, ambient light only
    // The board is unlit, so its 0.5 grey arrives as about 128 of 255, give or take 12.
    if (std::abs(c.r - 128) < 12 && std::abs(c.g - 128) < 12 && std::abs(c.b - 128) < 12)
        return Seen::Occluder;
    return Seen::Background;
}

// A blue cube outlined in red, its right part behind a grey board nearer the camera.
class OutlineRenderTest : public EngineTest::OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        Resources::contentRoot("content");  // the shipped outline materials
        LookFrom({0, 0, -4.0f});
        body.SetColor("_Color", {0.2f, 0.2f, 0.9f});
        board.SetColor("_Color", {0.5f, 0.5f, 0.5f});
        GameObject& occluder = scene().CreateObject("Board");
        // With the scale below, the board spans x from 0.15 to 1.5 at z = -1.2, between the camera
        // at z = -4 and the cube's front face at z = -0.5. Seen from there, its left edge falls at
        // about x = 0.19 on that face.
        occluder.transform().position({0.825f, 0, -1.2f});
        occluder.transform().localScale({1.35f, 2.0f, 0.1f});
        occluder.AddComponent<MeshFilter>().sharedMesh(Primitives::Cube());
        occluder.AddComponent<MeshRenderer>().sharedMaterials({Ref<Material>(board)});
    }
    void TearDown() override {
        Templates::Clear();
        OffscreenFixture::TearDown();
    }
    HOutline& Outlined(Vector3 at = {}) {
        GameObject& original = Templates::scene().CreateObject("Model");
        original.AddComponent<MeshFilter>().sharedMesh(cube);
        original.AddComponent<MeshRenderer>().sharedMaterials({Ref<Material>(body)});
        original.AddComponent<HOutline>();
        HOutline& outline = *Instantiate(original, at, Quaternion(1, 0, 0, 0)).GetComponent<HOutline>();
        // Set on the copy and not on the template, so the values reach its materials with the next
        // frame.
        outline.OutlineColor({1, 0, 0, 1});
        outline.OutlineWidth(8);
        return outline;
    }

    // One mesh and one body material serve every copy, which is what lets the bodies be drawn in a
    // single instanced call.
    std::shared_ptr<Mesh> cube = Primitives::Cube();
    Material body{"Lit", "Body"};
    Material board{"Unlit", "Board"};
};

TEST_F(OutlineRenderTest, EachModeDrawsItsRimAndSilhouetteWhereItShould) {
    struct Case {
        Mode mode;
        Seen visibleRim, hiddenRim, hiddenBody;
    } cases[] = {
        {Mode::OutlineAll, Seen::Outline, Seen::Outline, Seen::Occluder},
        {Mode::OutlineVisible, Seen::Outline, Seen::Occluder, Seen::Occluder},
        {Mode::OutlineHidden, Seen::Background, Seen::Outline, Seen::Occluder},
        {Mode::OutlineAndSilhouette, Seen::Outline, Seen::Outline, Seen::Outline},
        {Mode::SilhouetteOnly, Seen::Background, Seen::Occluder, Seen::Outline},
    };
    HOutline& outline = Outlined();
    // Four pixels outside the cube's left edge, halfway into a rim asked to be 8 wide, so a small
    // error in width does not move the point off it.
    const Vector2 visibleRim = OnScreen({-0.5f, 0, -0.5f}) + Vector2{-4, 0};
    const Vector2 hiddenRim = OnScreen({0.5f, 0, -0.5f}) + Vector2{4, 0};
    // x = 0.3 lies on the cube but behind the board, whose edge falls near 0.19. Its mirror point
    // at -0.3 is in plain view.
    const Vector2 hiddenBody = OnScreen({0.3f, 0, -0.5f});
    const Vector2 visibleBody = OnScreen({-0.3f, 0, -0.5f});
    for (const Case& c : cases) {
        outline.OutlineMode(c.mode);
        // The mode reaches the materials during the frame, so the picture has to be read after it.
        Runtime::Frame(1.0f / 60.0f);
        Image frame = renderer->Read();
        SCOPED_TRACE(EnumNames(c.mode)[static_cast<int>(c.mode)]);
        EXPECT_STREQ(ToString(Classify(At(frame, visibleRim))), ToString(c.visibleRim));
        EXPECT_STREQ(ToString(Classify(At(frame, hiddenRim))), ToString(c.hiddenRim));
        EXPECT_STREQ(ToString(Classify(At(frame, hiddenBody))), ToString(c.hiddenBody));
        // The body must stay blue in all five modes, since a silhouette may fill only the hidden
        // part.
        EXPECT_STREQ(ToString(Classify(At(frame, visibleBody))), ToString(Seen::Body));
        // The rim is about as wide as asked: well past it lies the background again.
        EXPECT_STREQ(ToString(Classify(At(frame, visibleRim + Vector2{-16, 0}))), ToString(Seen::Background));
    }
    // Disabled, the outline is gone.
    outline.enabled(false);
    // A new frame is needed, as the last picture still shows the outline.
    Runtime::Frame(1.0f / 60.0f);
    EXPECT_STREQ(ToString(Classify(At(renderer->Read(), visibleRim))), ToString(Seen::Background));
}

// Each outlined object has its own mask and fill, so it adds its own pair of draws while the
// bodies still share one instanced call.
TEST_F(OutlineRenderTest, OutlinedObjectsCountTheirOwnPairsOfStencilDraws) {
    Outlined({-1, 0, 0});
    Outlined({1, 0, 0});
    Runtime::Frame(1.0f / 60.0f);
    DrawList list;
    Renderer::BuildDrawList(list);
    // Two objects with a mask and a fill each make 2 x 2 = 4.
    EXPECT_EQ(list.stencilDrawCalls(), 4);
    EXPECT_EQ(list.drawCalls(), 4 + 2);  // plus the bodies and the board
}

}  // namespace
