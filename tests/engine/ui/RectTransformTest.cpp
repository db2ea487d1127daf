/*
 * Checks where RectTransforms end up on the screen as anchors, sizes, parents and the screen
 * itself change. The fixture makes a canvas on a 1080 x 1920 screen, where its scale is 1 and
 * canvas units equal pixels. Tests hang elements under it, run a frame so that layout takes place,
 * and compare world corners with positions worked out by hand. On other screens the canvas's
 * reported scale factor turns units into pixels. Later tests change one thing after layout has
 * settled and expect it to show one frame later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class RectTransformTest : public EngineTest::EngineFixture {
protected:
    // Also called by hand for each case of the table test below, so it must set everything a case
    // relies on: the screen size and fresh hud and canvas pointers.
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1080, 1920);
        hud = &scene().CreateObject("HUD");
        canvas = &hud->AddComponent<UI::Canvas>();
    }
    // The screen size is static state, not part of the scene, so a test that changes it would
    // otherwise pass its size on to the next.
    void TearDown() override {
        Screen::Reset();
        EngineFixture::TearDown();
    }
    UI::RectTransform& Child(Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size) {
        auto& rt = scene().CreateObject("Child", &hud->transform()).AddComponent<UI::RectTransform>();
        rt.anchors(anchorMin, anchorMax);
        rt.sizeDelta(size);
        rt.anchoredPosition(position);
        return rt;
    }
    // Corner 0 is the bottom left and corner 2, used below, the top right, both in world space,
    // which here means screen pixels.
    static Vector2 BottomLeft(const UI::RectTransform& rt) {
        Vector3 c[4];
        rt.GetWorldCorners(c);
        return {c[0].x, c[0].y};
    }
    static Vector2 TopRight(const UI::RectTransform& rt) {
        Vector3 c[4];
        rt.GetWorldCorners(c);
        return {c[2].x, c[2].y};
    }
    static void Frame() { Runtime::Frame(1.0f / 60.0f); }
    GameObject* hud = nullptr;
    UI::Canvas* canvas = nullptr;
};

TEST_F(RectTransformTest, ScreenCanvasCoversTheScreenAtTheReferenceResolution) {
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    auto& rt = *hud->GetComponent<UI::RectTransform>();
    EXPECT_EQ(BottomLeft(rt), Vector2(0, 0));
    EXPECT_EQ(TopRight(rt), Vector2(1080, 1920));
    // A landscape desktop window: the blend of width and height scales keeps the HUD readable.
    Screen::SetSize(1920, 1080);
    Frame();
    // The two ratios, 1.778 and 0.5625, cancel out: the scale is 1 again, and the canvas is now
    // 1920 x 1080 units.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt((1920.0f / 1080.0f) * (1080.0f / 1920.0f)), 1e-5f);
    EXPECT_NEAR(TopRight(rt).x, 1920.0f, 1e-2f);
    EXPECT_NEAR(TopRight(rt).y, 1080.0f, 1e-2f);
}

TEST_F(RectTransformTest, CornerAnchoredElementsKeepTheirPlaceWhenTheScreenChanges) {
    // The coin counter: 40 units in from the top-left corner.
    auto& counter = Child({0, 1}, {0, 1}, {140, -90}, {200, 100});
    Frame();
    // The position is that of the element's centre: 140 - 200 / 2 = 40 from the left, and 90 - 100
    // / 2 = 40 down from the top.
    EXPECT_NEAR(BottomLeft(counter).x, 40.0f, 1e-3f);
    EXPECT_NEAR(TopRight(counter).y, 1920.0f - 40.0f, 1e-3f);
    Screen::SetSize(540, 1200);  // a taller phone at half the width
    Frame();
    float scale = canvas->scaleFactor();
    EXPECT_NEAR(BottomLeft(counter).x, 40.0f * scale, 1e-2f);
    EXPECT_NEAR(TopRight(counter).y, 1200.0f - 40.0f * scale, 1e-2f);
    EXPECT_EQ(counter.anchoredPosition(), Vector2(140, -90));
}

TEST_F(RectTransformTest, StretchedAnchorsFollowTheParentsSize) {
    // A bar across the whole width, 20 units in from each side.
    auto& bar = Child({0, 0.5f}, {1, 0.5f}, {0, 0}, {-40, 60});
    Frame();
    // Between spread anchors sizeDelta is added to the span, so -40 means 40 less than the
    // parent's 1080.
    EXPECT_FLOAT_EQ(bar.rect().width, 1080.0f - 40.0f);
    EXPECT_FLOAT_EQ(bar.rect().height, 60.0f);
    // SetSize takes the final size and works back to the delta, here 500 - 1080 = -580 on the
    // stretched axis.
    bar.SetSize({500, 60});
    EXPECT_FLOAT_EQ(bar.rect().width, 500.0f);
    EXPECT_FLOAT_EQ(bar.sizeDelta().x, 500.0f - 1080.0f);
}

TEST_F(RectTransformTest, NestedElementsFollowTheirParentsWhenTheScreenChanges) {
    // A panel across the top, a badge in its top-right corner, and below the badge a plain object
    // (no rectangle) whose child is measured from nothing: it keeps its place under its parent.
    auto& panel = Child({0, 1}, {1, 1}, {0, -100}, {-40, 200});
    auto& badge = scene().CreateObject("Badge", &panel.transform()).AddComponent<UI::RectTransform>();
    badge.anchors({1, 1}, {1, 1});
    badge.sizeDelta({50, 50});
    badge.anchoredPosition({-25, -25});
    GameObject& plain = scene().CreateObject("Plain", &badge.transform());
    auto& dot = scene().CreateObject("Dot", &plain.transform()).AddComponent<UI::RectTransform>();
    dot.sizeDelta({10, 10});
    dot.anchoredPosition({3, 4});
    for (auto [width, height] : {std::pair{1080, 1920}, {540, 1200}, {1920, 1080}}) {
        Screen::SetSize(width, height);
        Frame();
        const float scale = canvas->scaleFactor();
        const float canvasWidth = static_cast<float>(width) / scale;
        // The panel is 40 units narrower than the canvas and centred, so its right edge is 20 in.
        // The badge's centre is 25 in from that corner and its half size is 25, so their edges
        // meet.
        EXPECT_NEAR(TopRight(badge).x, (canvasWidth - 20.0f) * scale, 1e-2f) << width;
        EXPECT_NEAR(TopRight(badge).y, static_cast<float>(height), 1e-2f) << width;
        EXPECT_EQ(dot.anchoredPosition(), Vector2(3, 4));
        // From the badge's right edge, 25 back to its centre, where the plain object stands, then
        // 3 on to the dot's centre and 5 back to its left edge.
        EXPECT_NEAR(BottomLeft(dot).x, TopRight(badge).x - 25.0f * scale + (3.0f - 5.0f) * scale, 1e-2f)
            << width;
    }
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheElement) {
    // Tweens move UI through the transform; the anchored position reads the result.
    auto& item = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Frame();
    // The shift is added to the position the frame above laid out. At scale 1 the 25 pixels read
    // back as 25 units.
    item.transform().position(item.transform().position() + Vector3{25, -10, 0});
    Frame();
    EXPECT_EQ(item.anchoredPosition(), Vector2(25, -10));
    EXPECT_NEAR(BottomLeft(item).x, 540.0f - 50.0f + 25.0f, 1e-3f);
}

// A canvas lays its tree out again only after something layout reads has changed; each of those
// changes must still show on the very next frame. The badge stands 10 units in from its parent's
// top-right corner (anchors and anchored position), whatever happens to the parent.
TEST_F(RectTransformTest, EachChangeLayoutReadsShowsOnTheNextFrame) {
    // One change to make once layout has settled. Each is handed all three elements and uses what
    // it needs; the name is printed when a check fails.
    struct Case {
        const char* what;
        std::function<void(UI::RectTransform& panel, UI::RectTransform& badge, UI::RectTransform& other)>
            change;
    };
    const Case cases[] = {
        {"the parent is resized",
         [](auto& panel, auto&, auto&) {
             // The panel is now 1080 - 400 = 680 wide about x = 540, so its right edge goes from
             // 1060 to 880 and the badge's pivot from 1050 to 870.
             panel.sizeDelta({-400, 300});
         }},
        {"the parent's anchors change",
         [](auto& panel, auto&, auto&) {
             panel.anchors({0.5f, 1}, {1, 1});
         }},
        {"the parent's size is set",
         [](auto& panel, auto&, auto&) {
             panel.SetSize({300, 120});
         }},
        {"the screen changes", [](auto&, auto&, auto&) { Screen::SetSize(540, 1200); }},
        {"the badge's pivot changes",
         [](auto&, auto& badge, auto&) {
             badge.pivot({0, 0});
         }},
        {"the badge is resized",
         [](auto&, auto& badge, auto&) {
             badge.sizeDelta({80, 30});
         }},
        {"the badge moves to another parent",
         [](auto&, auto& badge, auto& other) { badge.transform().SetParent(&other.transform(), false); }},
        {"the parent is resized while the badge is hidden",
         [](auto& panel, auto& badge, auto&) {
             badge.gameObject().SetActive(false);
             panel.sizeDelta({-600, 200});
             // This frame takes up the panel's resize while the badge is hidden. Showing the badge
             // must then call for layout by itself, or it would come back at the panel's old
             // corner.
             Frame();
             badge.gameObject().SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        auto& panel = Child({0, 1}, {1, 1}, {0, -100}, {-40, 200});
        // Its centre is at (300, 400) and its half size 100, so its top-right corner is (400, 500)
        // and a badge moved here must have its pivot at (390, 490).
        auto& other = Child({0, 0}, {0, 0}, {300, 400}, {200, 200});
        auto& badge = scene().CreateObject("Badge", &panel.transform()).AddComponent<UI::RectTransform>();
        badge.anchors({1, 1}, {1, 1});
        badge.sizeDelta({50, 50});
        badge.anchoredPosition({-10, -10});
        // Uses up the changes made by building the tree, so that a later layout can only come from
        // the change under test.
        Frame();
        Frame();  // nothing changed: this frame lays nothing out
        c.change(panel, badge, other);
        Frame();
        // Looked up after the change, since one case gives the badge a new parent and the panel
        // would then be the wrong thing to measure from.
        const auto* parent = badge.transform().parent()->gameObject().GetComponent<UI::RectTransform>();
        const float scale = canvas->scaleFactor();
        const Vector3 at = badge.transform().position();
        const Vector2 pivot{at.x, at.y};
        EXPECT_NEAR(pivot.x, TopRight(*parent).x - 10.0f * scale, 1e-2f) << c.what;
        EXPECT_NEAR(pivot.y, TopRight(*parent).y - 10.0f * scale, 1e-2f) << c.what;
        const Vector2 size = badge.sizeDelta() * scale;
        // The pivot splits the size: at 0.5 a badge of 50 reaches 25 to each side, while at (0, 0)
        // its bottom-left corner is the pivot itself.
        EXPECT_NEAR(BottomLeft(badge).x, pivot.x - badge.pivot().x * size.x, 1e-2f) << c.what;
        EXPECT_NEAR(TopRight(badge).y, pivot.y + (1.0f - badge.pivot().y) * size.y, 1e-2f) << c.what;
        EXPECT_EQ(badge.anchoredPosition(), Vector2(-10, -10)) << c.what;
        TearDown();
    }
}

TEST_F(RectTransformTest, ALabelFollowsItsResizedParentOnTheNextFrame) {
    auto& panel = Child({0, 1}, {1, 1}, {0, -100}, {-40, 200});
    auto& text = scene().CreateObject("Text", &panel.transform()).AddComponent<UI::Label>();
    text.rectTransform().anchors({0, 0}, {1, 1});
    // Anchors on opposite corners and no delta make the label's rectangle the same as the panel's,
    // so right-aligned text moves with the panel's right edge.
    text.rectTransform().sizeDelta({0, 0});
    text.alignment(UI::TextAlignment::Right);
    text.text("99");
    // The panel has nothing to draw, so the rightmost vertex collected is the label's. Each call
    // collects into a new vector, so no old positions remain.
    auto rightEdge = [&] {
        std::vector<UIVertex> out;
        canvas->Collect(out);
        float right = -1e9f;
        for (const UIVertex& v : out) right = std::max(right, v.position.x);
        return right;
    };
    Frame();
    const float before = rightEdge();
    panel.sizeDelta({-400, 200});  // 180 units off each side
    Frame();
    EXPECT_NEAR(rightEdge(), before - 180.0f, 1e-2f);
}

}  // namespace
