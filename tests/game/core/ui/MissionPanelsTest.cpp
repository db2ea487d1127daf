/*
 * Builds the mission and level panels from bare objects, fills their private fields by name, then
 * steps time and checks texts, fill amounts, colours and callbacks. No content is loaded and
 * nothing is drawn here. The durations are mostly set to short values, so the times passed to Run
 * land in a known phase of an animation. The result panels are built inactive and start playing
 * when activated, so their fields must be set before that. Time scale is shared by the whole
 * program, which is why the result panel fixture puts it back after each test.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/ui/MissionCompletePanel.h"
#include "game/core/ui/MissionPanel.h"
#include "game/core/ui/NewMissionPanel.h"
#include "game/core/ui/NextLevelPanel.h"
#include "tests/support/HudFixture.h"

namespace {

using namespace Engine;
using namespace Halvorn::Core::UI;
using Halvorn::Core::Data::Saves::GameSaver;
using HudTest::Set;
using HudTest::SetRef;

using MissionPanelTest = HudTest::HudFixture;

TEST_F(MissionPanelTest, TheLevelBarSaysWhichMissionOfTheLevelThisIs) {
    MissionPanel& panel = Child("Mission").AddComponent<MissionPanel>();
    SetRef(panel, "_levelText", NewLabel("_levelText"));
    // The label is found again by its object name, which is the same as the field's.
    UI::Label& text = *panel.gameObject().scene()->Find("_levelText")->GetComponent<UI::Label>();
    UI::Image& bar = NewImage("LevelBar");
    bar.type(UI::Image::Type::Filled);
    SetRef(panel, "_levelFill", bar);
    const struct {
        int done, missions;
        const char* text;
        // The fill is the share of missions done, while the text counts the one being played: 2
        // done of 3 reads "Mission 3 of 3" at 2/3. With all done the text changes, and a level
        // with no missions counts as full instead of dividing by zero.
        float fill;
    } cases[] = {{0, 3, "Mission 1 of 3", 0.0f},
                 {2, 3, "Mission 3 of 3", 2.0f / 3.0f},
                 {3, 3, "All 3 missions done", 1.0f},
                 {0, 0, "No missions", 1.0f}};
    for (const auto& c : cases) {
        panel.SetLevelProgress(c.done, c.missions);
        EXPECT_EQ(text.text(), c.text);
        EXPECT_NEAR(bar.fillAmount(), c.fill, 1e-6f) << c.text;
    }
}

TEST_F(MissionPanelTest, ProgressTextAndBarNeverGoNaN) {
    MissionPanel& panel = Child("Mission").AddComponent<MissionPanel>();
    // Each label is named after the field it fills, so one loop wires them all and a test can find
    // a label by its field name.
    for (const char* f : {"_captionText", "_missionText", "_progressText", "_rewardText"})
        SetRef(panel, f, NewLabel(f));
    UI::Label& progress = *panel.gameObject().scene()->Find("_progressText")->GetComponent<UI::Label>();
    UI::Image& bar = NewImage("Bar");
    bar.type(UI::Image::Type::Filled);
    SetRef(panel, "_fillImage", bar);

    const struct {
        float progress, goal;
        const char* text;
        float fill;
    } cases[] = {{3, 10, "3/10", 0.3f},
                 {1500, 10000, "1.50K/10.0K", 0.15f},
                 {11, 10, "11/10", 1.0f},
                 {0, 0, "0/0", 1.0f},  // a goal of nothing is met
                 {5, 0, "5/0", 1.0f}};
    for (const auto& c : cases) {
        panel.SetProgress(c.progress, c.goal);
        EXPECT_EQ(progress.text(), c.text);
        // Dividing 0 by 0 would give NaN. The next check would fail on it too, but this one says
        // why.
        EXPECT_FALSE(std::isnan(bar.fillAmount())) << c.text;
        EXPECT_NEAR(bar.fillAmount(), c.fill, 1e-6f) << c.text;
        // The label's width has to follow its text, which changes length with each case.
        EXPECT_FLOAT_EQ(progress.rectTransform().rect().width, progress.preferredWidth());
    }
    // Below zero progress the bar stays empty even when the goal is zero, so a zero goal alone
    // doesn't mean full.
    EXPECT_EQ(MissionPanel::FillFor(-1.0f, 0.0f), 0.0f);

    panel.SetMissionInfo("MISSION 1-2", "Destroy 25 zombies", "<sprite name=\"Coin\">100");
    EXPECT_EQ(panel.gameObject().scene()->Find("_captionText")->GetComponent<UI::Label>()->text(),
              "MISSION 1-2");
}

class NewMissionPanelTest : public HudTest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        banner = &Child("Banner").AddComponent<NewMissionPanel>();
        title = &NewImage("TitleBar");
        description = &NewImage("DescriptionBar");
        for (UI::Image* i : {title, description}) i->type(UI::Image::Type::Filled);
        titleText = &NewLabel("Title");
        SetRef(*banner, "_missionTitleText", *titleText);
        SetRef(*banner, "_missionDescriptionText", NewLabel("Description"));
        SetRef(*banner, "_missionTitle", *title);
        SetRef(*banner, "_missionDescription", *description);
        // The banner takes 0.9 s in all: in until 0.2, held until 0.7, out until 0.9. The tests
        // choose their Run times from these.
        Set(*banner, "_appearTime", 0.2f);
        Set(*banner, "_showTime", 0.5f);
        Set(*banner, "_hideTime", 0.2f);
    }
    NewMissionPanel* banner = nullptr;
    UI::Image* title = nullptr;
    UI::Image* description = nullptr;
    UI::Label* titleText = nullptr;
};

TEST_F(NewMissionPanelTest, SweepsInFromOppositeEndsHoldsAndLeavesWithOriginsRestored) {
    banner->Show("MISSION 1-1", "Destroy 10 zombies");
    // The two bars start from opposite ends, so they sweep towards each other.
    EXPECT_EQ(description->fillOrigin(), 1);
    EXPECT_EQ(title->fillOrigin(), 0);
    Run(0.1f);
    // Halfway through the 0.2 s entry. The wide range only asks that the sweep is under way,
    // whatever curve it follows.
    EXPECT_GT(title->fillAmount(), 0.2f);
    EXPECT_LT(title->fillAmount(), 0.8f);
    // Now at 0.3 s, inside the hold.
    Run(0.2f);
    // Swept in: the origins flipped, so the bars leave towards the other side.
    EXPECT_FLOAT_EQ(title->fillAmount(), 1.0f);
    EXPECT_EQ(title->fillOrigin(), 1);
    EXPECT_EQ(description->fillOrigin(), 0);
    // At 1.2 s, past the end at 0.9. The origins must be back where they began, or the next Show
    // would sweep in from the wrong sides.
    Run(0.9f);
    EXPECT_FLOAT_EQ(title->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(description->fillAmount(), 0.0f);
    EXPECT_EQ(title->fillOrigin(), 0);
    EXPECT_EQ(description->fillOrigin(), 1);
    EXPECT_FALSE(banner->sequence().active());
}

TEST_F(NewMissionPanelTest, ASecondShowCutsTheFirstSweepShort) {
    banner->Show("MISSION 1-1", "Destroy 10 zombies");
    Run(0.3f);  // origins flipped by the first sweep
    // Called during the hold, with full bars and flipped origins, so Show itself has to put both
    // back; the first sequence never gets to its own clean-up.
    banner->Show("MISSION 1-2", "Collect 100 coins");
    EXPECT_EQ(titleText->text(), "MISSION 1-2");
    EXPECT_EQ(title->fillOrigin(), 0);
    EXPECT_EQ(description->fillOrigin(), 1);
    // A quarter of the second entry. Had the first sequence gone on holding, the fill would still
    // be 1.
    Run(0.05f);
    EXPECT_LT(title->fillAmount(), 0.5f);  // the second sweep plays from its start
}

class ResultPanelTest : public HudTest::HudFixture {
protected:
    void TearDown() override {
        // Some tests stop time, and the value would otherwise carry over to whatever runs next.
        Engine::Time::timeScale(1.0f);
        HudFixture::TearDown();
    }
    UI::Image& Background() {
        UI::Image& bg = NewImage("Fade");
        // Starts nearly opaque, so a test that later finds it clear knows the panel changed it.
        bg.color({0, 0, 0, 0.9f});
        return bg;
    }
    // An inactive mission-complete panel whose every step lasts 0.2 s.
    MissionCompletePanel& MissionComplete(UI::Image& bg) {
        GameObject& o = Child("MissionComplete");
        // Inactive before the component is added, so the animation can't start with unset fields.
        // The test activates the object when it is ready.
        o.SetActive(false);
        MissionCompletePanel& panel = o.AddComponent<MissionCompletePanel>();
        // The text and the icon are children of the reward, so scaling the reward scales both.
        GameObject& reward = Child("Reward", &o);
        SetRef(panel, "_caption", NewLabel("Caption", &o));
        SetRef(panel, "_rewardTransform", reward.transform());
        SetRef(panel, "_rewardText", NewLabel("RewardText", &reward));
        SetRef(panel, "_weaponIcon", NewImage("Icon", &reward));
        SetRef(panel, "_backgroundFade", bg);
        for (const char* f : {"_appearDelayTime", "_appearTime", "_captionTime", "_rewardShowTime",
                              "_hideDelayTime", "_hideTime"})
            Set(panel, f, 0.2f);
        return panel;
    }
};

TEST_F(ResultPanelTest, MissionCompletePopsInHoldsAndEndsWithItsCallbackBackgroundClear) {
    UI::Image& bg = Background();
    MissionCompletePanel& panel = MissionComplete(bg);
    GameObject& o = panel.gameObject();
    UI::Label& caption = *o.transform().Find("Caption")->gameObject().GetComponent<UI::Label>();
    Transform& rewardTransform = *o.transform().Find("Reward");
    UI::Image& icon = *rewardTransform.Find("Icon")->gameObject().GetComponent<UI::Image>();

    UI::Sprite sword{"Sword"};
    // A sprite turns the icon on and null turns it off, so a reward without a picture leaves no
    // empty image.
    panel.SetIcon(&sword);
    EXPECT_TRUE(icon.enabled());
    panel.SetIcon(nullptr);
    EXPECT_FALSE(icon.enabled());

    int completed = 0;
    bool activeWhenRaised = true;
    panel.onCompleteAnimation += [&] {
        ++completed;
        activeWhenRaised = o.activeSelf();
    };
    o.SetActive(true);
    EXPECT_EQ(caption.text(), "COMPLETED");
    // The caption starts at scale zero as soon as the panel is activated, before any time has
    // passed, so it can't flash at full size.
    EXPECT_EQ(caption.transform().localScale().x, 0.0f);
    float maxAlpha = 0.0f;
    // At most 60 steps of 0.02 s, 1.2 s in all, ending at the callback; a panel that never
    // finishes fails the count below instead of hanging.
    for (int i = 0; i < 60 && completed == 0; ++i) {
        Run(0.02f);
        maxAlpha = std::max(maxAlpha, bg.color().a);
        // Step 44 ends at 0.9 s, when the reward must have finished growing and not yet begun to
        // shrink.
        if (i == 44) {
            EXPECT_NEAR(rewardTransform.localScale().x, 1.0f, 1e-3f);  // holding
        }
    }
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(activeWhenRaised);  // deactivated first, then raised
    // The alpha is read after each step, so the panel must have cleared the 0.9 it was given by
    // the first one and never darkened the screen later.
    EXPECT_EQ(maxAlpha, 0.0f);
    EXPECT_FALSE(o.activeSelf());
}

TEST_F(ResultPanelTest, AMissionCompletedAsTheGameFreezesStillPlaysOutOnTheRealClock) {
    // The tutorial freezes time in the very refresh that pays a mission's coins.
    MissionCompletePanel& panel = MissionComplete(Background());
    int completed = 0;
    panel.onCompleteAnimation += [&] { ++completed; };
    panel.gameObject().SetActive(true);
    // Frozen after activation, with the animation already begun. This panel must go on regardless,
    // unlike NextLevelPanel, which waits for time to resume.
    Engine::Time::timeScale(0.0f);
    for (int i = 0; i < 60 && completed == 0; ++i) Run(0.02f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

TEST_F(ResultPanelTest, LevelCompleteShowsTheTotalsOfItsStartDarkensAndRaisesBeforeHiding) {
    // Saved before activation, because the panel reads its totals when it starts.
    GameSaver::Save().minionsKilled = 1234;
    GameSaver::Save().coinsCollected = 56700.0f;
    GameObject& o = Child("LevelComplete");
    o.SetActive(false);
    NextLevelPanel& panel = o.AddComponent<NextLevelPanel>();
    UI::Label& zombies = NewLabel("Zombies", &o);
    UI::Label& coins = NewLabel("Coins", &o);
    UI::Image& bg = Background();
    SetRef(panel, "_caption", NewImage("Caption", &o));
    SetRef(panel, "_zombieTransform", zombies.transform());
    SetRef(panel, "_coinsTransform", coins.transform());
    SetRef(panel, "_zombieText", zombies);
    SetRef(panel, "_coinsText", coins);
    SetRef(panel, "_backgroundFade", bg);
    for (const char* f : {"_appearDelayTime", "_appearTime", "_captionTime", "_zombieShowTime",
                          "_coinsShowTime", "_hideDelayTime", "_hideTime"})
        Set(panel, f, 0.1f);

    bool activeWhenRaised = false;
    int completed = 0;
    panel.onCompleteAnimation = [&] {
        ++completed;
        // Here the callback comes while the panel is still active and the hiding follows, the
        // reverse of MissionCompletePanel. Code that handles both can't rely on one order.
        activeWhenRaised = o.activeSelf();
    };
    o.SetActive(true);
    GameSaver::Save().minionsKilled = 2000;  // kills during the animation are not shown
    // Totals are cut to three digits: 1234 becomes 1.23K and 56700 becomes 56.7K.
    EXPECT_EQ(zombies.text(), "<sprite name=\"Zombie\">1.23K");
    EXPECT_EQ(coins.text(), "<sprite name=\"Coin\">56.7K");
    float maxAlpha = 0.0f;
    for (int i = 0; i < 100 && completed == 0; ++i) {
        Run(0.02f);
        maxAlpha = std::max(maxAlpha, bg.color().a);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(activeWhenRaised);
    EXPECT_FALSE(o.activeSelf());
    // The peak is 0.7 although the image began at 0.9, so the panel sets its own darkness instead
    // of keeping the one it finds; at the end it is fully clear.
    EXPECT_NEAR(maxAlpha, 0.7f, 0.02f);
    EXPECT_EQ(bg.color().a, 0.0f);
    // Still the first total after the save went to 2000, so the text isn't refreshed while the
    // panel plays.
    EXPECT_EQ(zombies.text(), "<sprite name=\"Zombie\">1.23K");
}

TEST_F(ResultPanelTest, PanelsStandStillWhileTheGameIsPaused) {
    GameObject& o = Child("LevelComplete");
    o.SetActive(false);
    NextLevelPanel& panel = o.AddComponent<NextLevelPanel>();
    SetRef(panel, "_caption", NewImage("Caption", &o));
    SetRef(panel, "_zombieTransform", Child("Z", &o).transform());
    SetRef(panel, "_coinsTransform", Child("C", &o).transform());
    SetRef(panel, "_zombieText", NewLabel("ZT", &o));
    SetRef(panel, "_coinsText", NewLabel("CT", &o));
    SetRef(panel, "_backgroundFade", Background());
    int completed = 0;
    panel.onCompleteAnimation = [&] { ++completed; };
    // Stopped before activation, so the panel has to wait from its very first step.
    Time::timeScale(0.0f);
    o.SetActive(true);
    Run(10.0f, 0.1f);
    EXPECT_EQ(completed, 0);
    Time::timeScale(1.0f);
    // The same run as above, now with time moving, is enough to finish. This shows that the pause
    // held the panel back and not too short a wait, and that it resumes without being activated
    // again.
    Run(10.0f, 0.1f);
    EXPECT_EQ(completed, 1);
}

}  // namespace
