/*
 * Drives GameUIManager against a small HUD of real widgets and reads the results back from labels,
 * buttons and object states. SetUp builds the widgets, hands them to the manager by field name and
 * only then activates the manager's root. Floating texts take a longer path: the manager raises an
 * event, and the bound ObjectPoolManager answers it. Run lets time pass where a panel has to play
 * to its end.
 */
#include <limits>
#include <vector>

#include "engine/ui/Button.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/entities/ObjectPoolManager.h"
#include "game/core/managers/GameUIManager.h"
#include "tests/support/HudFixture.h"

namespace {

using namespace Engine;
using namespace Halvorn::Core::UI;
using Halvorn::Core::Data::UpgradeType;
using Halvorn::Core::Data::Saves::GameSaver;
using Halvorn::Core::Enitities::ObjectPoolManager;
using Halvorn::Core::Managers::FloatingTextType;
using Halvorn::Core::Managers::GameUIManager;
using HudTest::Set;
using HudTest::SetRef;

// The manager wired to a small HUD of real widgets, as the HUD template wires it.
class GameUIManagerTest : public HudTest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        pool = &scene().CreateObject("Pool").AddComponent<ObjectPoolManager>();
        GameObject& root = scene().CreateObject("UI");
        root.SetActive(false);  // wired before it wakes, as content is
        ui = &root.AddComponent<GameUIManager>();
        coins = &NewLabel("Coins");
        SetRef(*ui, "_coinsField", *coins);
        // Each name serves twice, as the field on the manager and as the name of the object that
        // carries the button, which is how a test can look up _incomeUpgrade in the scene. The
        // order also fixes the indices of buttons: 0 weapon, 1 minion, 2 income, 3 weapon slot.
        const char* buttonFields[] = {"_weaponUpgrade", "_minionUpgrade", "_incomeUpgrade", "_weaponSlotUp"};
        for (const char* f : buttonFields) {
            GameObject& o = Child(f);
            auto& button = o.AddComponent<UI::Button>();
            auto& upgrade = o.AddComponent<UpgradeButton>();
            SetRef(upgrade, "_button", button);
            SetRef(upgrade, "_costField", NewLabel("Cost", &o));
            SetRef(*ui, f, upgrade);
            buttons.push_back(&button);
        }
        GameObject& mission = Child("Mission");
        mission.SetActive(false);
        auto& panel = mission.AddComponent<MissionPanel>();
        for (const char* f : {"_captionText", "_missionText", "_progressText", "_rewardText"})
            SetRef(panel, f, NewLabel(f, &mission));
        fill = &NewImage("Fill", &mission);
        SetRef(panel, "_fillImage", *fill);
        SetRef(*ui, "_missionPanel", panel);

        GameObject& bannerObject = Child("Banner");
        banner = &bannerObject.AddComponent<NewMissionPanel>();
        bannerTitle = &NewLabel("BannerTitle", &bannerObject);
        SetRef(*banner, "_missionTitleText", *bannerTitle);
        SetRef(*banner, "_missionDescriptionText", NewLabel("BannerText", &bannerObject));
        SetRef(*banner, "_missionTitle", NewImage("TitleBar", &bannerObject));
        SetRef(*banner, "_missionDescription", NewImage("TextBar", &bannerObject));
        SetRef(*ui, "_newMissionPanel", *banner);

        completeObject = &Child("Complete");
        completeObject->SetActive(false);
        auto& complete = completeObject->AddComponent<MissionCompletePanel>();
        SetRef(complete, "_caption", NewLabel("Caption", completeObject));
        GameObject& reward = Child("Reward", completeObject);
        SetRef(complete, "_rewardTransform", reward.transform());
        rewardText = &NewLabel("RewardText", &reward);
        SetRef(complete, "_rewardText", *rewardText);
        SetRef(complete, "_weaponIcon", NewImage("Icon", &reward));
        SetRef(complete, "_backgroundFade", NewImage("Fade", completeObject));
        // Six times of 0.1 add up to 0.6, so the Run(1.5f) in the reward test outlasts the panel
        // with room to spare.
        for (const char* f : {"_appearDelayTime", "_appearTime", "_captionTime", "_rewardShowTime",
                              "_hideDelayTime", "_hideTime"})
            Set(complete, f, 0.1f);
        SetRef(*ui, "_missionCompletePanel", complete);

        GameObject& flying = Child("Flying");
        flying.SetActive(false);
        auto& effect = flying.AddComponent<FlyingResource>();
        SetRef(effect, "_target", coins->transform());
        SetRef(*ui, "_coinsFlying", effect);

        // The template is an inactive object at the root of the scene. Spawned texts carry the
        // same name, so a test has to tell them from this one by address.
        GameObject& textRoot = scene().CreateObject("CoinText");
        textRoot.SetActive(false);
        coinText = &textRoot.AddComponent<FloatingText>();
        SetRef(*coinText, "_textField",
               scene().CreateObject("Label", &textRoot.transform()).AddComponent<UI::Label>());
        SetRef(*ui, "_coinText", *coinText);

        for (const char* f : {"_tutorialBackground", "_tutorialStep1", "_tutorialStep2", "_tutorialStep3"})
            SetRef(*ui, f, Child(f));
        root.SetActive(true);
        // The manager does not create the texts itself: it asks through this event and the pool
        // supplies the instance. Without the binding no coin text would appear.
        ui->onFloatingText += Bind(*pool, &ObjectPoolManager::GetNext);
    }
    GameObject& Flying() { return *scene().Find("Flying"); }

    ObjectPoolManager* pool = nullptr;
    GameUIManager* ui = nullptr;
    UI::Label* coins = nullptr;
    std::vector<UI::Button*> buttons;
    UI::Image* fill = nullptr;
    NewMissionPanel* banner = nullptr;
    UI::Label* bannerTitle = nullptr;
    GameObject* completeObject = nullptr;
    UI::Label* rewardText = nullptr;
    FloatingText* coinText = nullptr;
};

TEST_F(GameUIManagerTest, CoinCounterButtonsAndTheWeaponSlotButton) {
    ui->ShowCoins(12345.0f);
    EXPECT_EQ(coins->text(), "<sprite name=Coin>12.3K");

    // The callback records each type it is asked about, so the test fixes the number and order of
    // the queries as well as the answers. One query per button is expected, with yes for minion
    // and weapon slot only.
    std::vector<UpgradeType> asked;
    ui->UpdateButtonStatuses([&](UpgradeType t) {
        asked.push_back(t);
        return t == UpgradeType::Minion || t == UpgradeType::WeaponSlot;
    });
    EXPECT_EQ(asked, (std::vector<UpgradeType>{UpgradeType::Weapon, UpgradeType::Minion, UpgradeType::Income,
                                               UpgradeType::WeaponSlot}));
    EXPECT_FALSE(buttons[0]->interactable());
    EXPECT_TRUE(buttons[1]->interactable());
    EXPECT_FALSE(buttons[2]->interactable());
    EXPECT_TRUE(buttons[3]->interactable());

    // An infinite price has no figure to print, so the label must read MAX.
    ui->SetupButton(UpgradeType::Income, 3, std::numeric_limits<float>::infinity());
    // The price labels all share the name Cost, so the search starts from the button's own
    // transform.
    EXPECT_EQ(scene()
                  .Find("_incomeUpgrade")
                  ->transform()
                  .Find("Cost")
                  ->gameObject()
                  .GetComponent<UI::Label>()
                  ->text(),
              "MAX");
    ui->SetButtonActive(UpgradeType::Weapon, false);
    EXPECT_FALSE(buttons[0]->gameObject().activeSelf());
    // Seven is outside the four types that have a button. Nothing is asserted afterwards: the call
    // only has to return without reaching for a button that does not exist.
    ui->SetButtonActive(static_cast<UpgradeType>(7), false);  // ignored

    // The button goes to the given point but is lifted by 0.01, so a height of 0.5 comes out as
    // 0.51.
    ui->MoveWeaponSlotUnlockButton({2, 0.5f, 4});
    const Vector3 at = buttons[3]->transform().position();
    EXPECT_NEAR(at.y, 0.51f, 1e-5f);
    EXPECT_NEAR(at.x, 2.0f, 1e-5f);
}

TEST_F(GameUIManagerTest, FloatingTextsComeFromThePoolAndAMissingTemplateSpawnsNothing) {
    ui->SpawnFloatingText({1, 2, 3}, "7", FloatingTextType::Damage);
    EXPECT_EQ(pool->FindPool(coinText), nullptr);

    ui->SpawnFloatingText({1, 2, 3}, "+<sprite name=\"Coin\">5", FloatingTextType::Coins);
    ASSERT_NE(pool->FindPool(coinText), nullptr);
    int live = 0;
    // A copy counts when it has the template's name, is active and is not the template itself. The
    // final count of one shows that a single text was spawned.
    for (GameObject* o : scene().GetRootGameObjects())
        if (o->name() == "CoinText" && o->activeSelf() && o != &coinText->gameObject()) {
            ++live;
            EXPECT_EQ(o->transform().GetChild(0).gameObject().GetComponent<UI::Label>()->text(),
                      "+<sprite name=\"Coin\">5");
            EXPECT_NEAR(o->transform().position().z, 3.0f, 1e-4f);
        }
    EXPECT_EQ(live, 1);
}

TEST_F(GameUIManagerTest, AMissionRewardPlaysCoinsOnlyForCoinsAndAnyHandlerLoadsTheNextMission) {
    int nextMission = 0;
    // A plain callable, bound to no object: it must still replace the panel's callback.
    ui->ShowCompleteMission("New Weapon", nullptr, Callback<void()>([&] { ++nextMission; }));
    EXPECT_EQ(rewardText->text(), "New Weapon");
    EXPECT_TRUE(completeObject->activeSelf());
    EXPECT_FALSE(Flying().activeSelf());
    Run(1.5f);
    EXPECT_EQ(nextMission, 1);
    EXPECT_FALSE(completeObject->activeSelf());

    // The coin sprite in the text sets this reward apart from the one above, and the flying coins
    // appear at once, before any time passes.
    ui->ShowCompleteMission("<sprite name=\"Coin\">100", nullptr, Callback<void()>());
    EXPECT_TRUE(Flying().activeSelf());
    Run(1.5f);
    EXPECT_EQ(nextMission, 2);  // an empty callback keeps the one set before
}

TEST_F(GameUIManagerTest, ANewMissionShowsItsBannerOnlyAfterTheTutorial) {
    ui->ShowMissionPanel("MISSION 1-1", "Destroy 10 zombies", "<sprite name=\"Coin\">50", 0, 10);
    EXPECT_TRUE(scene().Find("Mission")->activeSelf());
    // The record starts with the tutorial unfinished, so the mission panel appears while the
    // banner neither plays nor receives its title.
    EXPECT_FALSE(banner->sequence().active());
    EXPECT_EQ(bannerTitle->text(), "");

    // The flag is looked at on each call and not just when the manager wakes, so setting it now is
    // enough for the next mission to raise the banner.
    GameSaver::Save().isTutorialCompleted = true;
    ui->ShowMissionPanel("MISSION 1-2", "Collect 100 coins", "<sprite name=\"Coin\">80", 0, 100);
    EXPECT_TRUE(banner->sequence().active());
    EXPECT_EQ(bannerTitle->text(), "MISSION 1-2");
    // With a goal of zero the fraction would be 0 / 0, which is not a number. The bar must show
    // full instead.
    ui->UpdateMissionPanelProgress(0, 0);
    EXPECT_EQ(fill->fillAmount(), 1.0f);
}

TEST_F(GameUIManagerTest, TutorialOverlaysFollowTheirSetters) {
    ui->SetTutorialStep2(false);
    EXPECT_FALSE(scene().Find("_tutorialStep2")->activeSelf());
    // Switched off and on again so that the check below sees the work of the setter and not the
    // state the object was created in.
    ui->SetTutorialBackground(false);
    ui->SetTutorialBackground(true);
    EXPECT_TRUE(scene().Find("_tutorialBackground")->activeSelf());
}

}  // namespace
