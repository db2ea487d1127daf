#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ViewFraming.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

// A tilted camera over a long field, and a HUD rectangle the field has to fill.
class ViewFramingTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject& eye = scene().CreateObject("Eye");
        eye.transform().position({0.0f, 34.0f, -16.0f});
        eye.transform().rotation(Rotation::Euler(64.5f, 0.0f, 0.0f));
        eye.tag(Camera::mainCameraTag);
        camera = &eye.AddComponent<Camera>();
        camera->fieldOfView(40.0f);
        GameObject& hud = scene().CreateObject("HUD");
        hud.AddComponent<UI::Canvas>();
        GameObject& field = scene().CreateObject("Field", &hud.transform());
        area = &field.AddComponent<UI::RectTransform>();
        framing = &field.AddComponent<UI::ViewFraming>();
        framing->box(boxMin, boxMax);
    }
    void TearDown() override {
        Screen::Reset();
        EngineFixture::TearDown();
    }
    // The area's screen rectangle and the box's, as left, bottom, right, top.
    static std::array<float, 4> Bounds(const UI::RectTransform& rt) {
        Vector3 c[4];
        rt.GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    std::array<float, 4> BoxOnScreen() const {
        std::array<float, 4> b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                               -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
        for (int i = 0; i < 8; ++i) {
            const Vector3 p = camera->WorldToScreenPoint(
                {i & 1 ? boxMax.x : boxMin.x, i & 2 ? boxMax.y : boxMin.y, i & 4 ? boxMax.z : boxMin.z});
            b = {std::min(b[0], p.x), std::min(b[1], p.y), std::max(b[2], p.x), std::max(b[3], p.y)};
        }
        return b;
    }
    const Vector3 boxMin{-4.8f, 0.0f, -7.2f}, boxMax{4.9f, 1.2f, 9.2f};
    Camera* camera = nullptr;
    UI::RectTransform* area = nullptr;
    UI::ViewFraming* framing = nullptr;
};

TEST_F(ViewFramingTest, TheBoxFillsTheAreaOnEveryScreenShapeWithoutLeavingIt) {
    struct Case {
        int width, height;
        Vector2 anchorMin, anchorMax, sizeDelta, position;
    };
    // Upright between two bars, beside a column, a small corner, and the upright one again.
    const Case cases[] = {{390, 844, {0, 0}, {1, 1}, {-40, -730}, {0, -35}},
                          {844, 390, {0, 0}, {1, 1}, {-1290, -40}, {305, 0}},
                          {1280, 800, {1, 1}, {1, 1}, {300, 300}, {-200, -200}},
                          {390, 844, {0, 0}, {1, 1}, {-40, -730}, {0, -35}}};
    const Quaternion turned = camera->transform().rotation();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        area->anchors(c.anchorMin, c.anchorMax);
        area->sizeDelta(c.sizeDelta);
        area->anchoredPosition(c.position);
        Runtime::Frame(1.0f / 60.0f);
        const auto a = Bounds(*area), b = BoxOnScreen();
        // Inside, centred, and touching the area along one axis.
        EXPECT_GE(b[0], a[0] - 0.5f);
        EXPECT_GE(b[1], a[1] - 0.5f);
        EXPECT_LE(b[2], a[2] + 0.5f);
        EXPECT_LE(b[3], a[3] + 0.5f);
        EXPECT_NEAR(b[0] + b[2], a[0] + a[2], 1.0f);
        EXPECT_NEAR(b[1] + b[3], a[1] + a[3], 1.0f);
        EXPECT_LT(std::min(a[2] - a[0] - (b[2] - b[0]), a[3] - a[1] - (b[3] - b[1])), 1.0f);
        EXPECT_EQ(camera->transform().rotation(), turned);
    }
    // Further frames leave a fitted camera where it is.
    const Vector3 fitted = camera->transform().position();
    Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(camera->transform().position(), fitted);
}

// A button standing past the far end of the box, on a world canvas that faces the camera, is kept
// on screen with the box while it is shown; once hidden, the box alone fills the area again.
TEST_F(ViewFramingTest, AnElementPastTheBoxIsKeptInViewWhileItIsShown) {
    Screen::SetSize(390, 844);
    area->anchors({0, 0}, {1, 1});
    area->sizeDelta({-40, -730});
    area->anchoredPosition({0, -35});
    GameObject& board = scene().CreateObject("Board");
    board.transform().localScale({0.014f, 0.014f, 0.014f});
    auto& canvas = board.AddComponent<UI::Canvas>();
    canvas.renderMode(UI::Canvas::RenderMode::WorldSpace);
    canvas.faceCamera(true);
    GameObject& button = scene().CreateObject("Button", &board.transform());
    auto& rect = button.AddComponent<UI::RectTransform>();
    rect.sizeDelta({280, 250});
    rect.pivot({0.5f, -0.1f});
    // Moved after the canvas's first layout, which would put it back at its anchors, as the game does.
    Runtime::Frame(1.0f / 60.0f);
    button.transform().position({-1.0f, 0.01f, 10.25f});
    const auto onScreen = [&] {
        Vector3 corners[4];
        rect.GetWorldCorners(corners);
        std::array<float, 4> r{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                               -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
        for (const Vector3& corner : corners) {
            const Vector3 p = camera->WorldToScreenPoint(corner);
            r = {std::min(r[0], p.x), std::min(r[1], p.y), std::max(r[2], p.x), std::max(r[3], p.y)};
        }
        return r;
    };
    Runtime::Frame(1.0f / 60.0f);
    const auto a = Bounds(*area), alone = BoxOnScreen();
    EXPECT_GT(onScreen()[3], a[3] + 20.0f) << "framed with the box alone, the button stands past the area";
    framing->alsoInView(&rect);
    Runtime::Frame(1.0f / 60.0f);
    for (const auto& r : {BoxOnScreen(), onScreen()}) {
        EXPECT_GE(r[0], a[0] - 0.5f);
        EXPECT_GE(r[1], a[1] - 0.5f);
        EXPECT_LE(r[2], a[2] + 0.5f);
        EXPECT_LE(r[3], a[3] + 0.5f);
    }
    button.SetActive(false);
    Runtime::Frame(1.0f / 60.0f);
    const auto again = BoxOnScreen();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(again[i], alone[i], 0.5f);
}

}  // namespace
