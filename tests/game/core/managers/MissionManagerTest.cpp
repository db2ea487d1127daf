/*
 * Exercises MissionManager from loading a mission list to completing a level, with the save record
 * as the state that ties the steps together. Start registers a list and calls Init, which loads
 * the mission at the stored index; game events then raise its progress. Reaching the goal pays the
 * reward and stores the next index at once, but the next mission begins only with a separate
 * LoadMission call, which in the game follows the mission-complete panel. The fixture records what
 * the manager's events deliver, and the tests compare that with the record in memory and on disk.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/entities/Minion.h"
#include "game/core/managers/MissionManager.h"
#include "tests/support/ManagerFixture.h"

using namespace Halvorn::Core;
using Data::MissionData;
using Data::MissionDatabase;
using Data::MissionType;
using Data::UpgradeType;
using Enitities::Minion;
using Managers::MissionManager;

namespace {

// The arguments of one load event. The test for a finished level reuses it and puts the goal into
// both numbers, as that event carries no progress.
struct Loaded {
    std::string caption, description, reward;
    float progress, goal;
};
struct Reward {
    float coins;
    bool weapon;
};

// Slot and weapon level are set to 1 whatever the type, and the tests override just what they
// examine. No reward is set, so a mission pays nothing unless a test adds one.
MissionData Mission(MissionType type, float required, std::string description = "") {
    MissionData m;
    m.missionType = type;
    m.requiredAmount = required;
    m.description = std::move(description);
    m.weaponSlot = 1;
    m.minWeaponLevel = 1;
    return m;
}

class MissionManagerTest : public ManagerTest::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        manager = &scene().CreateObject("Missions").AddComponent<MissionManager>();
        // The recorders are attached before Init, since a load, and even a completion, can be
        // reported from inside that call.
        manager->onMissionLoad += [this](std::string c, std::string d, std::string r, float p, float g) {
            loads.push_back({c, d, r, p, g});
        };
        manager->onMissionUpdate += [this](float p, float g) { updates.push_back({p, g}); };
        manager->onMissionReward += [this](float coins, bool weapon) { rewards.push_back({coins, weapon}); };
        manager->onLevelComplete += [this] { ++levelCompletes; };
        // Assigned instead of added, because the manager needs one answer back. The level counts
        // from zero, and the -9 for other types would surface as an absurd progress if the wrong
        // one were asked for.
        manager->onCheckUpgrade = [this](UpgradeType type) {
            return type == UpgradeType::Weapon ? weaponLevel : -9;
        };
    }
    // Resources is shared between tests, so the list is taken out again and the next test can
    // register its own under the same name.
    void TearDown() override {
        Engine::Resources::RemoveAsset<MissionDatabase>("Test Missions");
        ManagerFixture::TearDown();
    }

    // The asset has to be registered before Init, which reaches it by name through the reference.
    // A test that starts more than once removes the asset in between.
    void Start(std::vector<MissionData> missions) {
        MissionDatabase database;
        database.missions = std::move(missions);
        Engine::Resources::AddAsset("Test Missions", std::move(database));
        manager->Init(Engine::AssetRef<MissionDatabase>("Test Missions"));
    }
    Minion& MinionOfKind(const std::string& guid) {
        Minion& minion = scene().CreateObject(guid).AddComponent<Minion>();
        SetFields(minion, "{\"_guid\": \"" + guid + "\"}");
        return minion;
    }
    // The record as the save file holds it, proving it was written and not only changed.
    Engine::Json Stored() const { return Engine::Json::parse(ReadUnscrambled(saveFile())); }

    MissionManager* manager = nullptr;
    std::vector<Loaded> loads;
    std::vector<std::pair<float, float>> updates;
    std::vector<Reward> rewards;
    int levelCompletes = 0;
    int weaponLevel = 0;
};

TEST_F(MissionManagerTest, LoadsTheStoredMissionWithItsProgressCaptionGoalAndRewardAndReportsTheStart) {
    // Level and mission are stored from zero and shown from one, so 1 and 2 become MISSION 2-3
    // and, in the reported event, Level_002:Mission_003.
    save().level = 1;
    save().mission = 2;
    save().missionProgress = 7;
    MissionData third = Mission(MissionType::Destroy, 25, "Destroy {0} zombies");
    third.coinReward = 1500;
    third.weaponReward = true;
    Engine::LogCapture log;
    Start({Mission(MissionType::Destroy, 1), Mission(MissionType::Destroy, 1), third,
           Mission(MissionType::Destroy, 1), Mission(MissionType::Destroy, 1)});

    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].caption, "MISSION 2-3");
    EXPECT_EQ(loads[0].description, "Destroy 25 zombies");
    EXPECT_EQ(loads[0].reward, "Reward: <sprite name=\"Coin\">1.50K, New weapon");
    EXPECT_EQ(loads[0].progress, 7.0f);
    EXPECT_EQ(loads[0].goal, 25.0f);
    EXPECT_EQ(manager->GetProgress(), 7.0f);
    EXPECT_EQ(events, std::vector<std::string>{"Level_Start:Level_002:Mission_003"});
    EXPECT_TRUE(log.Contains("Level Started (Level: 2, Mission 3)"));
    EXPECT_TRUE(rewards.empty());
}

TEST_F(MissionManagerTest, EachKindShowsItsGoalAndRewardText) {
    struct Case {
        MissionData mission;
        std::string description, reward;
        float progress, goal;
    };
    // The two sources of progress get different values: weapon level 1 shows as 2 in the upgrade
    // mission, while the stored 0.5 is what the other kinds load with.
    weaponLevel = 1;
    save().missionProgress = 0.5f;
    MissionData upgrade = Mission(MissionType::WeaponUpgrade, 0, "Reach weapon level {0}");
    upgrade.minWeaponLevel = 4;
    upgrade.coinReward = 250;
    MissionData slot = Mission(MissionType::WeaponSlotBuy, 0, "Open weapon slot {0}");
    slot.weaponSlot = 3;
    slot.weaponReward = true;
    MissionData coins = Mission(MissionType::CoinsCollect, 12345, "Earn {0} coins");
    MissionData idle = Mission(MissionType::Undefined, 2000, "{0}");
    const std::vector<Case> cases = {
        {upgrade, "Reach weapon level 4", "Reward: <sprite name=\"Coin\">250", 2, 4},
        {slot, "Open weapon slot 3", "Reward: New weapon", 0.5f, 1},
        {coins, "Earn 12.3K coins", "No reward", 0.5f, 12345},
        {idle, "2.00K", "No reward", 0.5f, 2000},
    };
    for (const Case& c : cases) {
        loads.clear();
        Start({c.mission});
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].description, c.description);
        EXPECT_EQ(loads[0].reward, c.reward);
        EXPECT_EQ(loads[0].progress, c.progress) << c.description;
        EXPECT_EQ(loads[0].goal, c.goal) << c.description;
        Engine::Resources::RemoveAsset<MissionDatabase>("Test Missions");
    }
}

TEST_F(MissionManagerTest, EveryKindAdvancesOnItsOwnEventCompletesOnceAndStoresTheNextIndex) {
    Minion& zombie = MinionOfKind("zombie");
    Minion& runner = MinionOfKind("runner");
    MissionData destroy = Mission(MissionType::Destroy, 2);
    destroy.targetMinions = {Engine::Ref<Minion>(zombie)};
    destroy.coinReward = 40;
    MissionData coins = Mission(MissionType::CoinsCollect, 10);
    MissionData slot = Mission(MissionType::WeaponSlotBuy, 0);
    slot.weaponReward = true;
    MissionData upgrade = Mission(MissionType::WeaponUpgrade, 0);
    upgrade.minWeaponLevel = 3;
    Start({destroy, coins, slot, upgrade});

    // Destroy: only the listed kind counts, and other kinds of event are ignored.
    manager->MinionKilled(&runner);
    manager->CoinsCollected(100);
    manager->BuyWeaponSlot(1);
    manager->UpgradeWeapon(5);
    EXPECT_TRUE(updates.empty());
    manager->MinionKilled(&zombie);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(Stored()["mission"], 0);
    manager->MinionKilled(&zombie);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].coins, 40.0f);
    EXPECT_FALSE(rewards[0].weapon);
    // The file already points at the next mission although LoadMission has not run, so a game
    // closed while the panel is open does not repeat the mission or its reward.
    EXPECT_EQ(Stored()["mission"], 1);
    EXPECT_EQ(Stored()["missionProgress"], 0.0);
    // The mission-complete panel ends: the next mission loads.
    manager->LoadMission();

    // CoinsCollect: fractional amounts add up and complete at the first event reaching the goal.
    manager->CoinsCollected(4.5f);
    manager->CoinsCollected(5.25f);
    EXPECT_EQ(rewards.size(), 1u);
    // 4.5, 5.25 and 0.25 are exact in binary, so their sum is exactly 10 and the comparison with
    // the goal involves no rounding.
    manager->CoinsCollected(0.25f);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(Stored()["mission"], 2);
    manager->LoadMission();

    // WeaponSlotBuy: one slot bought is the whole goal.
    manager->BuyWeaponSlot(7);
    // The purchase was reported with 7 while the mission's weaponSlot is 1, and it still counts:
    // the number does not have to match.
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_TRUE(rewards[2].weapon);
    manager->LoadMission();

    // WeaponUpgrade: the level replaces the progress, it is not added.
    manager->UpgradeWeapon(1);
    manager->UpgradeWeapon(1);
    // Level 1 counts as 2. Reported twice it stays at 2 of 3, where adding would have passed the
    // goal; level 2 below then counts as 3 and completes the mission.
    EXPECT_EQ(updates.back(), std::make_pair(2.0f, 3.0f));
    EXPECT_EQ(rewards.size(), 3u);
    manager->UpgradeWeapon(2);
    ASSERT_EQ(rewards.size(), 4u);
    EXPECT_EQ(Stored()["mission"], 4);
    manager->LoadMission();

    // The first two updates are the zombie kills; the three that follow belong to the coin
    // mission, the completing one included.
    const std::vector<std::pair<float, float>> coinUpdates(updates.begin() + 2, updates.begin() + 5);
    EXPECT_EQ(coinUpdates, (std::vector<std::pair<float, float>>{{4.5f, 10}, {9.75f, 10}, {10, 10}}));
    // Each mission gives one start and one complete, and the load past the end of the list adds no
    // start.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "Level_Start:Level_001:Mission_001",
                          "Level_Complete:Level_001:Mission_001",
                          "Level_Start:Level_001:Mission_002",
                          "Level_Complete:Level_001:Mission_002",
                          "Level_Start:Level_001:Mission_003",
                          "Level_Complete:Level_001:Mission_003",
                          "Level_Start:Level_001:Mission_004",
                          "Level_Complete:Level_001:Mission_004",
                      }));
    // The list is exhausted: the next load reports the level complete and nothing else.
    EXPECT_EQ(levelCompletes, 1);
    EXPECT_EQ(loads.size(), 4u);
}

TEST_F(MissionManagerTest, AMissionWhoseGoalIsMetCompletesAsItLoads) {
    // Level 2 counted from zero is weapon level 3, the goal itself, so the mission completes
    // within Start without any event.
    weaponLevel = 2;
    MissionData upgrade = Mission(MissionType::WeaponUpgrade, 0);
    upgrade.minWeaponLevel = 3;
    upgrade.coinReward = 10;
    Engine::LogCapture log;
    Start({upgrade, Mission(MissionType::Destroy, 5)});
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].coins, 10.0f);
    EXPECT_EQ(save().mission, 1);
    EXPECT_EQ(Stored()["mission"], 1);
    EXPECT_TRUE(log.Contains("Level Complete (Level: 1, Mission 1)"));
    // Waiting for the panel: further events change nothing that is stored and pay nothing twice.
    manager->UpgradeWeapon(6);
    EXPECT_EQ(rewards.size(), 1u);
    // Progress was reset on completion, and an upgrade reported now must not refill it for the
    // mission to come.
    EXPECT_EQ(manager->GetProgress(), 0.0f);
    manager->LoadMission();
    EXPECT_EQ(loads.back().caption, "MISSION 1-2");
}

TEST_F(MissionManagerTest, AStoredIndexPastTheLastMissionReportsTheLevelCompleteAndNothingElse) {
    std::vector<Loaded> finished;
    manager->onFinishedMissionShow += [&](std::string c, std::string d, std::string r, float g) {
        finished.push_back({c, d, r, g, g});
        // Checked inside the handler because the order of the two events can no longer be seen
        // once Start has returned.
        EXPECT_EQ(levelCompletes, 0) << "the panel is filled before the result shows over it";
    };
    save().level = 1;
    // Index 2 in a list of two is one past the end. The text shown is that of the last mission,
    // hence the caption 2-2.
    save().mission = 2;
    MissionData last = Mission(MissionType::CoinsCollect, 1500, "Collect {0} coins");
    last.coinReward = 40;
    Start({Mission(MissionType::Destroy, 1), last});
    EXPECT_EQ(levelCompletes, 1);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].caption, "MISSION 2-2");
    EXPECT_EQ(finished[0].description, "Collect 1.50K coins");
    EXPECT_EQ(finished[0].reward, "Reward: <sprite name=\"Coin\">40");
    EXPECT_EQ(finished[0].goal, 1500.0f);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(events.empty());
    manager->CoinsCollected(5);
    manager->MinionKilled(&MinionOfKind("zombie"));
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(rewards.empty());
}

// The HUD's "Mission N of M": missions done (a stored index past the list counts as all of them)
// over the level's missions, on each load, the one after a completion included.
TEST_F(MissionManagerTest, EachLoadReportsTheMissionsDoneOfTheLevel) {
    std::vector<std::pair<int, int>> reported;
    manager->onLevelProgress += [&](int done, int count) { reported.emplace_back(done, count); };
    // An index of 7 in a list of three reports 3 of 3. The first pair is written out in full
    // because the type of the list is deduced from it.
    for (const auto& [stored, expected] : {std::pair{0, std::pair{0, 3}}, {2, {2, 3}}, {7, {3, 3}}}) {
        reported.clear();
        save().mission = stored;
        Start({Mission(MissionType::Destroy, 1), Mission(MissionType::Destroy, 1),
               Mission(MissionType::Destroy, 1)});
        Engine::Resources::RemoveAsset<MissionDatabase>("Test Missions");
        ASSERT_EQ(reported.size(), 1u) << stored;
        EXPECT_EQ(reported[0], expected) << stored;
    }
    reported.clear();
    save().mission = 0;
    Start({Mission(MissionType::Destroy, 1), Mission(MissionType::Destroy, 1)});
    // Only two reports are expected in all: the completion itself sends none, and the load after
    // it sends 1 of 2.
    manager->MinionKilled(&MinionOfKind("zombie"));
    manager->LoadMission();
    EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}}));
}

TEST_F(MissionManagerTest, EventsBeforeAnyMissionAndWithoutAMissionListAreIgnored) {
    manager->CoinsCollected(5);
    manager->BuyWeaponSlot(1);
    manager->UpgradeWeapon(3);
    manager->MinionKilled(&MinionOfKind("zombie"));
    // An empty reference leaves the manager without a list. This must not be taken for a finished
    // level, which is why levelCompletes has to stay 0.
    manager->Init(Engine::AssetRef<MissionDatabase>());
    manager->CoinsCollected(5);
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(levelCompletes, 0);
}

TEST_F(MissionManagerTest, ADestroyMissionWithoutTargetsCountsEveryMinion) {
    // No targets are set, so one zombie and one runner together make up the goal of 2.
    Start({Mission(MissionType::Destroy, 2)});
    manager->MinionKilled(&MinionOfKind("zombie"));
    manager->MinionKilled(&MinionOfKind("runner"));
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(MissionManagerTest, ARewardThatReportsProgressBackNeitherCompletesTheMissionAgainNorSkipsTheNext) {
    MissionData slot = Mission(MissionType::WeaponSlotBuy, 0);
    slot.weaponReward = true;
    slot.coinReward = 5;
    // The weapon reward opens a slot, and the slot purchase is reported while this mission is current.
    manager->onMissionReward += [this](float, bool weapon) {
        // This call reaches the manager again while it is still paying the reward. If the finished
        // mission still took progress, it would complete a second time.
        if (weapon) manager->BuyWeaponSlot(1);
    };
    save().missionProgress = 3;  // left over from a run of an earlier mission
    Start({slot, slot, Mission(MissionType::Destroy, 4)});
    manager->BuyWeaponSlot(1);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(save().mission, 1);
    // The panel loads the next mission from inside its completion: it starts from nothing.
    manager->onMissionReward += [this](float, bool) { manager->LoadMission(); };
    manager->LoadMission();
    EXPECT_EQ(loads.back().caption, "MISSION 1-2");
    // The reward handlers now load mission 3 and report another purchase from inside the
    // completion of mission 2. Mission 3 must come out untouched, at progress 0, and the stored
    // index must move by one only.
    manager->BuyWeaponSlot(1);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(save().mission, 2);
    EXPECT_EQ(loads.back().caption, "MISSION 1-3");
    EXPECT_EQ(loads.back().progress, 0.0f);
    EXPECT_EQ(manager->GetProgress(), 0.0f);
    EXPECT_EQ(Stored()["mission"], 2);
}

TEST_F(MissionManagerTest, OnlyTheLiteralPlaceholderIsReplacedAndOtherBracesStayAsTyped) {
    // The string mixes {0}, used twice, with braces that a general formatter would reject or
    // consume. Such text in a description must not break the load.
    Start({Mission(MissionType::Destroy, 30, "{0} of {0} {1} {hint} { }0} {")});
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].description, "30 of 30 {1} {hint} { }0} {");
}

TEST_F(MissionManagerTest, AStoredIndexBelowZeroLoadsTheFirstMission) {
    save().mission = -3;
    Engine::LogCapture log;
    Start({Mission(MissionType::Destroy, 1), Mission(MissionType::Destroy, 1)});
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].caption, "MISSION 1-1");
    // The correction is reported once, and the next completion stores 1, so counting goes on from
    // 0 and not from -3.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    manager->MinionKilled(&MinionOfKind("zombie"));
    EXPECT_EQ(save().mission, 1);
}

TEST_F(MissionManagerTest, TheRewardLines) {
    struct Case {
        float coins;
        bool weapon;
        const char* text;
    };
    // A negative amount counts as no coins, and 999.9 is cut to 999, not rounded up to 1000. With
    // both parts present the coins come first.
    for (const Case& c :
         {Case{0, false, "No reward"}, Case{-5, false, "No reward"}, Case{0, true, "Reward: New weapon"},
          Case{1500, true, "Reward: <sprite name=\"Coin\">1.50K, New weapon"},
          Case{999.9f, false, "Reward: <sprite name=\"Coin\">999"}}) {
        loads.clear();
        MissionData m = Mission(MissionType::Destroy, 1);
        m.coinReward = c.coins;
        m.weaponReward = c.weapon;
        Start({m});
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].reward, c.text);
        Engine::Resources::RemoveAsset<MissionDatabase>("Test Missions");
    }
}

}  // namespace
