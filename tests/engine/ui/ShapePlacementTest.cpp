/*
 * Checks how ShapePlacement components choose a button's anchors, position, size and rotation from
 * the proportions of the screen. The fixture gives the button an upright layout of its own and two
 * placements with rising aspect thresholds. Shown then resizes the screen, runs one frame so that
 * the change takes effect, and measures the button. The tests switch between shapes in both
 * directions, and also move the button while the same placement stays in force.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePlacement.h"
#include "tests/support/ContentFields.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class ShapePlacementTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject& hud = scene().CreateObject("HUD");
        hud.AddComponent<UI::Canvas>();
        GameObject& button = scene().CreateObject("Button", &hud.transform());
        rt = &button.AddComponent<UI::RectTransform>();
        // Upright: a bar along the bottom.
        rt->anchors({0.5f, 0.0f}, {0.5f, 0.0f});
        // These values, set before any placement exists, are what the button must return to when
        // no threshold is passed.
        rt->sizeDelta({900.0f, 300.0f});
        rt->anchoredPosition({0.0f, 150.0f});
        // Wide: a column at the right edge; wider still: the same column turned on its side.
        Place(button.AddComponent<UI::ShapePlacement>(), 1.0f, {1.0f, 0.5f}, {-150.0f, 0.0f},
              {300.0f, 900.0f}, 0);
        Place(button.AddComponent<UI::ShapePlacement>(), 2.0f, {1.0f, 0.5f}, {-150.0f, 0.0f},
              {300.0f, 900.0f}, 90);
    }
    void TearDown() override {
        // The screen size is set through static calls and is not part of the scene, so it is put
        // back here for the tests that follow.
        Screen::Reset();
        EngineFixture::TearDown();
    }
    static void Place(UI::ShapePlacement& p, float minAspect, Vector2 anchor, Vector2 position, Vector2 size,
                      float rotation) {
        // One point serves as both anchors, so the element does not stretch with its parent and
        // _sizeDelta is its whole size.
        GameTest::SetFields(p, {{"_minAspect", minAspect},
                                {"_anchorMin", {anchor.x, anchor.y}},
                                {"_anchorMax", {anchor.x, anchor.y}},
                                {"_anchoredPosition", {position.x, position.y}},
                                {"_sizeDelta", {size.x, size.y}},
                                {"_rotation", rotation}});
    }
    // The button's centre and size in canvas units (the canvas's own rectangle is centred).
    std::pair<Vector2, Vector2> Shown(int width, int height) {
        Screen::SetSize(width, height);
        Runtime::Frame(1.0f / 60.0f);
        const UI::Rect r = rt->rect();
        // The rectangle is measured from the pivot, so the pivot's local position is added to
        // reach the centre. Rotation is left out of the sum, which is exact while the pivot sits
        // in the middle, where r.x + r.width / 2 is zero.
        const Vector3 centre = rt->transform().localPosition();
        return {{centre.x + r.x + r.width * 0.5f, centre.y + r.y + r.height * 0.5f}, r.size()};
    }
    UI::RectTransform* rt = nullptr;
};

TEST_F(ShapePlacementTest, TheWidestPlacementTheScreenReachesPlacesTheElementAndUprightRestoresContent) {
    struct Case {
        int width, height;
        Vector2 size;
        float rotation;
        bool atRight;
    };
    // Back and forth, so that each switch starts from another placement.
    const Case cases[] = {{1080, 1920, {900, 300}, 0, false}, {1600, 1000, {300, 900}, 0, true},
                          {2400, 1000, {300, 900}, 90, true}, {1080, 1920, {900, 300}, 0, false},
                          {2400, 1000, {300, 900}, 90, true}, {1000, 1000, {900, 300}, 0, false}};
    // 1600x1000 has an aspect of 1.6, which passes the threshold of 1 but not 2. 2400x1000 gives
    // 2.4, which passes both, and the higher one must win. 1000x1000 is exactly 1 and still
    // expects the upright layout, so reaching a threshold without exceeding it is not enough.
    for (const Case& c : cases) {
        const auto [centre, size] = Shown(c.width, c.height);
        const float halfWidth = rt->parentRect().width * 0.5f, halfHeight = rt->parentRect().height * 0.5f;
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The size is the unrotated one, so the sideways column still reports 300 by 900.
        EXPECT_EQ(size, c.size);
        EXPECT_NEAR(Rotation::EulerAngles(rt->transform().localRotation()).z, c.rotation, 1e-3f);
        if (c.atRight) {
            EXPECT_NEAR(centre.x, halfWidth - 150.0f, 1e-2f);
            EXPECT_NEAR(centre.y, 0.0f, 1e-2f);
        } else {
            EXPECT_NEAR(centre.x, 0.0f, 1e-2f);
            EXPECT_NEAR(centre.y, -halfHeight + 150.0f, 1e-2f);
        }
    }
}

// Between switches the element belongs to whoever moves it: a tween or a drag is not undone.
TEST_F(ShapePlacementTest, AnElementMovedBetweenSwitchesIsLeftWhereItWasMoved) {
    Shown(1600, 1000);
    rt->anchoredPosition({-400.0f, 20.0f});
    // The aspect goes from 1.6 to 1.7, so the screen changes while the chosen placement does not.
    Shown(1700, 1000);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-400.0f, 20.0f));
}

}  // namespace
