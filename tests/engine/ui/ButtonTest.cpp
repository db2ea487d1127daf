/*
 * Sends pointer presses through a scene where a HUD button lies in front of a collider that fills
 * the view. A press is injected, a frame runs, and then either the button's click count or the
 * collider's press count shows who received it. The tests cover hit areas on screen and in the
 * world, cancelled, disabled and hidden buttons, handlers that throw, and a widget defined here
 * that logs its own gesture. Pointer and screen are static, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerWidget.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

// Kept outside the fixture because the component that counts has no link to it; SetUp sets it back
// to 0 for each test.
int worldPresses = 0;
struct PressCounter : Component {
    void OnPointerDown() override { ++worldPresses; }
};

// A widget the UI layer has never heard of, as the game's own would be: it records its gesture
// and dims what it covers while held.
struct DragKnob : UI::PointerWidget {
    std::vector<std::string> log;
    bool held = false;
    void OnWidgetPress(Vector2) override {
        held = true;
        log.push_back("press");
    }
    // Logs x only, cut to a whole number, so the expected log can be written as plain text.
    void OnWidgetDrag(Vector2 p) override { log.push_back("drag " + std::to_string(int(p.x))); }
    void OnWidgetRelease(Vector2, bool over) override {
        held = false;
        log.push_back(over ? "release over" : "release away");
    }
    // Depends only on the held flag, so the tint changes with the press and goes back on release.
    Color currentTint() const override { return held ? Color{0.5f, 0.5f, 0.5f, 1.0f} : Color::White(); }
};

class ButtonTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Pointer::Reset();
        Screen::SetSize(1080, 1920);
        worldPresses = 0;
        GameObject& eye = scene().CreateObject("Camera");
        eye.tag(Camera::mainCameraTag);
        eye.AddComponent<Camera>();
        eye.transform().position({0, 0, -10});
        // A big collider filling the view, so every press that the UI lets through lands on it.
        GameObject& field = scene().CreateObject("Field");
        field.AddComponent<BoxCollider>().size({100, 100, 1});
        field.AddComponent<PressCounter>();

        GameObject& hud = scene().CreateObject("HUD");
        hud.AddComponent<UI::Canvas>();
        GameObject& b = scene().CreateObject("Button", &hud.transform());
        auto& rt = b.AddComponent<UI::RectTransform>();
        rt.anchors({0.5f, 0.0f}, {0.5f, 0.0f});
        // With its centre at (540, 300), the button covers x from 340 to 740 and y from 200 to
        // 400. The points used in the tests rest on these edges.
        rt.sizeDelta({400, 200});
        rt.anchoredPosition({0, 300});  // centre at (540, 300) on this screen
        b.AddComponent<UI::Image>();
        button = &b.AddComponent<UI::Button>();
        button->onClick += [this] { ++clicks; };
        // The caption covers part of the button; a press on it still presses the button.
        GameObject& caption = scene().CreateObject("Caption", &b.transform());
        caption.AddComponent<UI::RectTransform>().sizeDelta({300, 80});
        caption.AddComponent<UI::Label>().text("BUY");
        // Runs a frame on the finished scene before a test sends its first press.
        Frame();
    }
    void TearDown() override {
        Pointer::Reset();
        Screen::Reset();
        EngineFixture::TearDown();
    }
    static void Frame() { Runtime::Frame(1.0f / 60.0f); }
    // Press and release go into separate frames, so the UI handles the press before the release
    // arrives.
    void Tap(Vector2 down, Vector2 up) {
        Pointer::InjectPress(down);
        Frame();
        Pointer::InjectRelease(up);
        Frame();
    }
    UI::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, HitTestFollowsTheScaledRectangle) {
    // The points near the edges lie 5 pixels in or out: 345 is inside the left edge at 340 and 335
    // is outside it, while 405 is above the top at 400.
    const struct {
        Vector2 point;
        bool inside;
    } cases[] = {{{540, 300}, true},  {{345, 210}, true},  {{735, 395}, true},
                 {{335, 300}, false}, {{540, 405}, false}, {{540, 1500}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(button->ContainsScreenPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    // On a screen half the size the HUD scales with it, and so does the button.
    Screen::SetSize(540, 960);
    // The HUD takes its new scale in this frame. At half size the button is centred on (270, 150)
    // and reaches from 100 to 200 in height, so y = 300 is now outside.
    Frame();
    EXPECT_TRUE(button->ContainsScreenPoint({270, 150}));
    EXPECT_FALSE(button->ContainsScreenPoint({270, 300}));
}

TEST_F(ButtonTest, APressOnTheButtonClicksItAndNeverReachesTheWorldBehind) {
    // The pointer moves between press and release, but both points are on the button, so it still
    // counts as a click.
    Tap({540, 300}, {560, 310});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldPresses, 0);
    Tap({540, 1500}, {540, 1500});  // beside the button: the field's
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldPresses, 1);
}

TEST_F(ButtonTest, ReleasingAwayFromTheButtonCancelsTheClick) {
    // The release at y = 900 is far above the button. The press still belonged to the button, so
    // the world does not get it either.
    Tap({540, 300}, {540, 900});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(worldPresses, 0);
}

TEST_F(ButtonTest, ADisabledButtonIgnoresTapsButStillCoversTheWorld) {
    int refusals = 0;
    button->onRefused += [&] { ++refusals; };
    button->interactable(false);
    Tap({540, 300}, {540, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(refusals, 1) << "the touch is answered, not lost";
    EXPECT_EQ(worldPresses, 0);
    button->interactable(true);
    Tap({540, 300}, {540, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(refusals, 1);
}

TEST_F(ButtonTest, AHiddenButtonTakesNoPresses) {
    // Unlike a disabled button, a hidden one covers nothing, and the press goes through to the
    // field.
    button->gameObject().SetActive(false);
    Tap({540, 300}, {540, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(worldPresses, 1);
}

TEST_F(ButtonTest, WorldSpaceButtonsAreHitThroughTheCamera) {
    GameObject& sign = scene().CreateObject("Sign");
    auto& canvas = sign.AddComponent<UI::Canvas>();
    canvas.renderMode(UI::Canvas::RenderMode::WorldSpace);
    sign.transform().position({3, 0, -2});  // in front of the field, right of centre
    sign.transform().localScale(Vector3{0.01f});
    GameObject& b = scene().CreateObject("SlotButton", &sign.transform());
    // 100 units at a scale of 0.01 make the button 1 world unit wide, from x = 2.5 to 3.5.
    b.AddComponent<UI::RectTransform>().sizeDelta({100, 100});
    b.AddComponent<UI::Image>();
    int slotClicks = 0;
    b.AddComponent<UI::Button>().onClick += [&] { ++slotClicks; };
    Frame();
    Vector3 s = Camera::main()->WorldToScreenPoint({3, 0, -2});
    Tap({s.x, s.y}, {s.x, s.y});
    EXPECT_EQ(slotClicks, 1);
    EXPECT_EQ(worldPresses, 0);
    // x = 3.8 is past the edge at 3.5, so this tap misses the sign and lands on the field behind
    // it.
    Vector3 off = Camera::main()->WorldToScreenPoint({3.8f, 0, -2});
    Tap({off.x, off.y}, {off.x, off.y});
    EXPECT_EQ(slotClicks, 1);
    EXPECT_EQ(worldPresses, 1);
}

TEST_F(ButtonTest, AThrowingClickHandlerIsLoggedWithTheButtonAndTheOthersStillRun) {
    // Assigning replaces the fixture's counting handler. The one added next runs after the
    // throwing one, so a count of 1 shows that the exception did not stop the rest.
    button->onClick = [] { throw std::runtime_error("shop closed"); };
    button->onClick += [this] { ++clicks; };
    LogCapture log;
    Tap({540, 300}, {540, 300});
    EXPECT_TRUE(log.Contains("Button (Button.onClick): shop closed"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AGameWidgetGetsTheWholeGestureAndTintsWhatItCovers) {
    GameObject& hud = *scene().Find("HUD");
    GameObject& k = scene().CreateObject("Knob", &hud.transform());
    // Covers x from 440 to 640 and y from 860 to 1060, well clear of the button, whose top is at
    // 400.
    k.AddComponent<UI::RectTransform>().sizeDelta({200, 200});  // centred on the screen
    k.AddComponent<UI::Image>();
    auto& knob = k.AddComponent<DragKnob>();
    Frame();
    // Collects the canvas anew on each call and reads one 8-bit channel of the last vertex. The
    // held tint of 0.5 gives 127.5, which rounds to 128.
    auto tintOnScreen = [&] {
        std::vector<UIVertex> out;
        hud.GetComponent<UI::Canvas>()->Collect(out);
        // The knob's quad is drawn last, after the button and its caption.
        return out.back().color & 0xFFu;
    };
    EXPECT_EQ(tintOnScreen(), 255u);
    Pointer::InjectPress({540, 960});
    Frame();
    EXPECT_EQ(tintOnScreen(), 128u);
    Pointer::InjectMove({600, 960});
    Frame();
    // x = 900 is beyond the knob's edge at 640, yet the knob still hears the release, because the
    // gesture stays with the widget that took the press.
    Pointer::InjectRelease({900, 960});
    Frame();
    EXPECT_EQ(knob.log, (std::vector<std::string>{"press", "drag 600", "release away"}));
    EXPECT_EQ(worldPresses, 0);
    EXPECT_EQ(clicks, 0);

    // A disabled widget is not there: its picture still covers the field, and nothing hears the press.
    knob.enabled(false);
    knob.log.clear();
    Tap({540, 960}, {540, 960});
    EXPECT_TRUE(knob.log.empty());
    EXPECT_EQ(worldPresses, 0);
}

}  // namespace
