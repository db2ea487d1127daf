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
        field.AddComponent<UI::ViewFraming>().box(boxMin, boxMax);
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

}  // namespace
