/*
 * Covers two animated hints: a hand that moves on screen between two spawners, and a world-space
 * sign that faces the camera and hides itself. Their fixtures create a tagged main camera and
 * short, known timings, so that Run can stop at chosen points of the animation. The two use
 * different clocks: the hand goes on while the time scale is 0, whereas the sign's countdown
 * waits. The tests also cover a spawner that moves or is destroyed, and a sign that is shown again
 * early.
 */
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/core/ui/NewWeaponHint.h"
#include "game/core/ui/TutorialMergeHand.h"
#include "tests/support/HudFixture.h"

namespace {

using namespace Engine;
using Halvorn::Core::UI::NewWeaponHint;
using Halvorn::Core::UI::TutorialMergeHand;
using HudTest::Set;
using HudTest::SetRef;

class MergeHandTest : public HudTest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        GameObject& eye = scene().CreateObject("Camera");
        eye.tag(Camera::mainCameraTag);
        camera = &eye.AddComponent<Camera>();
        eye.transform().position({0, 10, -10});
        eye.transform().eulerAngles({45, 0, 0});
        from = &scene().CreateObject("SpawnerA");
        from->transform().position({-1, 0, 0});
        to = &scene().CreateObject("SpawnerB");
        to->transform().position({1, 0, 0});
        GameObject& o = Child("Hand");
        icon = &o.AddComponent<UI::Image>();
        hand = &o.AddComponent<TutorialMergeHand>();
        SetRef(*hand, "_icon", *icon);
        Set(*hand, "_scaleHidden", 0.5f);
        // One cycle lasts 1 s: 0.2 to appear, 0.4 to move, 0.2 to hide and 0.2 hidden. The test
        // below stops at about 0.2, 0.62, 0.82 and 1.02 s, just after these phases end.
        Set(*hand, "_appearTime", 0.2f);
        Set(*hand, "_moveTime", 0.4f);
        Set(*hand, "_hideTime", 0.2f);
        Set(*hand, "_hiddenPauseTime", 0.2f);
        Run(0.02f);
    }
    // The spawners are in world space but the hand is placed in screen pixels, so expected
    // positions go through the camera.
    Vector3 ScreenOf(GameObject& o) const { return camera->WorldToScreenPoint(o.transform().position()); }

    Camera* camera = nullptr;
    GameObject* from = nullptr;
    GameObject* to = nullptr;
    UI::Image* icon = nullptr;
    TutorialMergeHand* hand = nullptr;
};

TEST_F(MergeHandTest, LoopsOnRealTimeWhileTheGameIsPausedStartingEachCycleAtTheFirstSpawner) {
    Time::timeScale(0.0f);
    hand->AddTransforms(from->transform(), to->transform());
    hand->StartAnim();
    // StartAnim places the hand at once, before any time has run.
    EXPECT_NEAR(hand->transform().position().x, ScreenOf(*from).x, 1e-3f);
    Run(0.2f);
    EXPECT_NEAR(icon->color().a, 1.0f, 1e-4f);
    EXPECT_NEAR(hand->transform().localScale().x, 1.0f, 1e-4f);
    Run(0.42f);
    EXPECT_NEAR(hand->transform().position().x, ScreenOf(*to).x, 1e-2f);
    Run(0.2f);
    EXPECT_NEAR(icon->color().a, 0.0f, 1e-4f);
    // The spawner moved while the hand was hidden: the next cycle starts where it is now.
    from->transform().position({-2, 0, 1});
    Run(0.2f);
    EXPECT_NEAR(hand->transform().position().x, ScreenOf(*from).x, 1e-2f);
    EXPECT_TRUE(hand->playing());
}

TEST_F(MergeHandTest, StopsAndHidesWhenASpawnerIsGone) {
    hand->AddTransforms(from->transform(), to->transform());
    hand->StartAnim();
    Run(0.3f);
    // At 0.3 s the hand is on its way to this spawner, so the target vanishes in the middle of the
    // move.
    Destroy(*to);
    Run(0.04f);
    EXPECT_FALSE(hand->playing());
    EXPECT_EQ(icon->color().a, 0.0f);
    const Vector3 at = hand->transform().position();
    // A full cycle's length passes, enough to show a loop that was still running.
    Run(1.0f);
    EXPECT_EQ(icon->color().a, 0.0f);
    EXPECT_EQ(hand->transform().position(), at);
}

class NewWeaponHintTest : public HudTest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        GameObject& eye = scene().CreateObject("Camera");
        eye.tag(Camera::mainCameraTag);
        eye.AddComponent<Camera>();
        eye.transform().eulerAngles({30, 0, 0});
        sign = &scene().CreateObject("Hint");
        // Kept inactive so that the bob and the countdown begin when the test activates the sign.
        sign->SetActive(false);
        GameObject& canvas = scene().CreateObject("Canvas", &sign->transform());
        auto& c = canvas.AddComponent<UI::Canvas>();
        c.renderMode(UI::Canvas::RenderMode::WorldSpace);
        GameObject& arrow = scene().CreateObject("Arrow", &canvas.transform());
        arrow.transform().localPosition({0, 0.5f, 0});
        hint = &sign->AddComponent<NewWeaponHint>();
        SetRef(*hint, "_canvas", c);
        SetRef(*hint, "_arrowText", arrow.transform());
        Set(*hint, "_hideTime", 1.0f);
        // The local reference hides the member of the same name, hence the explicit this.
        this->arrow = &arrow.transform();
    }
    GameObject* sign = nullptr;
    NewWeaponHint* hint = nullptr;
    Transform* arrow = nullptr;
};

TEST_F(NewWeaponHintTest, BobsFacesTheCameraAndHidesAfterItsTimeOfGameTime) {
    sign->SetActive(true);
    // The canvas takes the camera's 30 degree pitch on activation, before any Run.
    EXPECT_NEAR(arrow->parent()->eulerAngles().x, 30.0f, 1e-3f);
    Run(0.3f);
    EXPECT_LT(arrow->localPosition().y, 0.0f);
    Time::timeScale(0.0f);
    Run(2.0f);
    EXPECT_TRUE(sign->activeSelf());  // paused: it stays up
    Time::timeScale(1.0f);
    // With the pause left out, 0.8 s of the 1 s are used up. If showing the sign again kept that
    // count, it would vanish 0.2 s later; instead it lasts past 0.9 s and is gone by 1.1 s.
    Run(0.5f);
    sign->SetActive(false);
    sign->SetActive(true);  // shown again: the whole time again, the arrow from its rest
    EXPECT_NEAR(arrow->localPosition().y, 0.5f, 1e-4f);
    Run(0.9f);
    EXPECT_TRUE(sign->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(sign->activeSelf());
}

}  // namespace
