/*
 * Checks that an element with a FollowWorldPoint lands on its target's projected screen position
 * plus a scaled offset. The one test builds a camera, a target and an arrow nested under a card,
 * then goes through three screen sizes. Each pass moves the camera, runs a frame and compares the
 * arrow with what the main camera itself projects for the target.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FollowWorldPoint.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ContentFields.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class FollowWorldPointTest : public EngineTest::EngineFixture {
protected:
    void TearDown() override {
        Screen::Reset();
        EngineFixture::TearDown();
    }
};

// A hint stays over its target, its offset in canvas units, on a phone, sideways, and with the
// camera moved.
TEST_F(FollowWorldPointTest, TheElementStaysOverItsTargetWhateverTheScreenAndCamera) {
    GameObject& eye = scene().CreateObject("Eye");
    eye.transform().position({0.0f, 30.0f, -15.0f});
    eye.transform().rotation(Rotation::Euler(60.0f, 0.0f, 0.0f));
    eye.tag(Camera::mainCameraTag);
    eye.AddComponent<Camera>();
    GameObject& pad = scene().CreateObject("Pad");
    pad.transform().position({4.0f, 0.0f, -4.0f});
    GameObject& hud = scene().CreateObject("HUD");
    auto& canvas = hud.AddComponent<UI::Canvas>();
    GameObject& card = scene().CreateObject("Card", &hud.transform());
    // The card stands away from its anchor, yet the expected position below has no term for it:
    // following must cancel the parent's own shift.
    card.AddComponent<UI::RectTransform>().anchoredPosition({100.0f, -300.0f});
    GameObject& arrow = scene().CreateObject("Arrow", &card.transform());
    arrow.AddComponent<UI::RectTransform>();
    auto& follow = arrow.AddComponent<UI::FollowWorldPoint>();
    GameTest::SetFields(follow, {{"_offset", {0.0f, 190.0f}}});
    follow.target(&pad.transform());

    const std::pair<int, int> screens[] = {{390, 844}, {844, 390}, {1280, 800}};
    for (const auto& [width, height] : screens) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Screen::SetSize(width, height);
        // The shifts add up, to 0.5, 1.0 and 1.5 on x, and come before the frame, so an arrow
        // placed from the previous camera position would miss.
        eye.transform().position(eye.transform().position() + Vector3{0.5f, 0.0f, 0.0f});
        Runtime::Frame(1.0f / 60.0f);
        const Vector3 p = Camera::main()->WorldToScreenPoint(pad.transform().position());
        EXPECT_NEAR(arrow.transform().position().x, p.x, 0.01f);
        EXPECT_NEAR(arrow.transform().position().y, p.y + 190.0f * canvas.scaleFactor(), 0.01f);
    }
}

}  // namespace
