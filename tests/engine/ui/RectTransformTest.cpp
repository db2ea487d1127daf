#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class RectTransformTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1080, 1920);
        hud = &scene().CreateObject("HUD");
        canvas = &hud->AddComponent<UI::Canvas>();
    }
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
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt((1920.0f / 1080.0f) * (1080.0f / 1920.0f)), 1e-5f);
    EXPECT_NEAR(TopRight(rt).x, 1920.0f, 1e-2f);
    EXPECT_NEAR(TopRight(rt).y, 1080.0f, 1e-2f);
}

TEST_F(RectTransformTest, CornerAnchoredElementsKeepTheirPlaceWhenTheScreenChanges) {
    // The coin counter: 40 units in from the top-left corner.
    auto& counter = Child({0, 1}, {0, 1}, {140, -90}, {200, 100});
    Frame();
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
    EXPECT_FLOAT_EQ(bar.rect().width, 1080.0f - 40.0f);
    EXPECT_FLOAT_EQ(bar.rect().height, 60.0f);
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
        EXPECT_NEAR(TopRight(badge).x, (canvasWidth - 20.0f) * scale, 1e-2f) << width;
        EXPECT_NEAR(TopRight(badge).y, static_cast<float>(height), 1e-2f) << width;
        EXPECT_EQ(dot.anchoredPosition(), Vector2(3, 4));
        EXPECT_NEAR(BottomLeft(dot).x, TopRight(badge).x - 25.0f * scale + (3.0f - 5.0f) * scale, 1e-2f) << width;
    }
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheElement) {
    // Tweens move UI through the transform; the anchored position reads the result.
    auto& item = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Frame();
    item.transform().position(item.transform().position() + Vector3{25, -10, 0});
    Frame();
    EXPECT_EQ(item.anchoredPosition(), Vector2(25, -10));
    EXPECT_NEAR(BottomLeft(item).x, 540.0f - 50.0f + 25.0f, 1e-3f);
}

}  // namespace
