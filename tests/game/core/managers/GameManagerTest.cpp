#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/core/entities/MultiplierZone.h"
#include "game/core/managers/GameUIManager.h"
#include "game/core/managers/TutorialManager.h"
#include "tests/support/GameSceneFixture.h"

using Halvorn::Core::Data::UpgradeType;

namespace {

using GameManagerTest = ManagerTest::GameSceneFixture;

TEST_F(GameManagerTest, AFirstLaunchHasTheLevelsFirstWeaponOneFirstLevelSpawnerAndTheTutorialsFirstStep) {
    // Left during an earlier tutorial: everything stored is forgotten, the record read afresh.
    save().coins = 99;
    save().upgrades = {5, 5, 5, 5};
    save().spawnGrid = {3, 2, {2, 2, 2, 2, 2, 2}};
    Halvorn::Core::Data::Saves::GameSaver::SaveChanged();
    Launch();
    EXPECT_EQ(game->coins(), 0.0f);
    EXPECT_EQ(save().upgrades, (std::vector<int>{0, 0, 0, 1}));
    ASSERT_EQ(game->activeWeaponSpawners().size(), 1u);
    EXPECT_EQ(Spawners(), (std::vector<std::array<int, 3>>{{0, 0, 1}}));
    EXPECT_EQ(game->tutorialManager().currentStep(), 0);
}

}  // namespace

namespace {

// A player past the tutorial, as the stored record says.
class ReturningPlayer : public ManagerTest::GameSceneFixture {
protected:
    void Store(float coins, std::vector<int> upgrades, int width = 0, int height = 0, std::vector<int> values = {}) {
        save().isTutorialCompleted = true;
        save().coins = coins;
        save().upgrades = std::move(upgrades);
        save().spawnGrid.width = width;
        save().spawnGrid.height = height;
        save().spawnGrid.values = std::move(values);
        Halvorn::Core::Data::Saves::GameSaver::SaveChanged();
    }
    std::vector<std::string> WeaponNames() const {
        std::vector<std::string> names;
        for (const auto& w : game->activeWeaponSpawners()) names.push_back(w->gameObject().name());
        return names;
    }
};

TEST_F(ReturningPlayer, TheStoredGridAndWeaponWindowAreRebuilt) {
    save().level = 1;  // weapons 2 and 3 on this level
    Store(7, {2, 3, 1, 3}, 3, 2, {1, 0, 0, 0, 0, 2});
    Launch();
    EXPECT_EQ(Spawners(), (std::vector<std::array<int, 3>>{{0, 0, 1}, {2, 1, 2}}));
    EXPECT_EQ(WeaponNames(), (std::vector<std::string>{"TestGun3", "TestGun2"})) << "the highest slot first";
    EXPECT_EQ(game->activeWeaponSpawners()[0]->transform().position(), game->gridManager().GetWeaponUnlockSlotPosition(1));
    EXPECT_EQ(game->coins(), 7.0f);
    EXPECT_EQ(game->incomeMultiplier(), 1.5f);
    EXPECT_EQ(game->tutorialManager().currentStep(), -1);
}

TEST_F(ReturningPlayer, ADamagedRecordIsBroughtIntoRangeAndNothingIsReadOutOfBounds) {
    save().level = -4;
    save().mission = -1;
    Store(5, {-3, 1}, 2, 2, {1, 9, -2});
    Engine::LogCapture log;
    Launch();
    EXPECT_EQ(save().upgrades, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(save().level, 0);
    EXPECT_EQ(Spawners(), (std::vector<std::array<int, 3>>{{0, 0, 1}}));
    EXPECT_GE(log.Count(Engine::LogLevel::Warning), 5);
}

TEST_F(ReturningPlayer, PurchasesPayThePricesOfTheTablesAndStopWhereTheTablesEnd) {
    Store(1000, {0, 0, 0, 1});
    Launch();
    game->UpgradeWeapons();  // 10
    game->UpgradeWeapons();  // 20
    EXPECT_EQ(game->coins(), 970.0f);
    EXPECT_EQ(save().upgrades[0], 2);
    game->IncreaceIncome();  // 20
    EXPECT_EQ(game->incomeMultiplier(), 1.5f);
    game->IncreaceIncome();  // 60
    game->IncreaceIncome();  // 180, past the table: the last multiplier stays
    EXPECT_EQ(game->incomeMultiplier(), 2.0f);
    EXPECT_EQ(game->coins(), 710.0f);

    // The weapon-slot button is a purchase; this level opens weapons up to 3 and no further.
    game->BuyWeaponSlot();  // 250 for the second slot
    EXPECT_EQ(game->coins(), 460.0f);
    EXPECT_EQ(game->activeWeaponSpawners().size(), 2u);
    game->BuyWeaponSlot();  // 600 > 460: not affordable
    EXPECT_EQ(game->activeWeaponSpawners().size(), 2u);
    save().upgrades[3] = 3;
    game->AddWeaponSlot();  // at the level's last weapon already
    EXPECT_EQ(game->activeWeaponSpawners().size(), 2u);

    // Spawners: 5, 10, 20, 40, 80 fill the six cells; the fourth bought comes one level higher.
    for (int i = 0; i < 6; ++i) game->AddSpawner();
    EXPECT_EQ(game->activeMinionSpawners().size(), 6u);
    EXPECT_EQ(game->coins(), 460.0f - 155.0f);
    EXPECT_EQ(Spawners().back()[2], 2);
    Engine::Transform& minionButton =
        game->uiManager().ButtonFor(Halvorn::Core::Data::UpgradeType::Minion)->transform();
    const Engine::Vector3 rest = minionButton.localPosition();
    game->AddSpawner();  // the grid is full: nothing is charged, and the button shakes its refusal
    EXPECT_EQ(game->coins(), 305.0f);
    Engine::Runtime::Frame(0.05f);
    EXPECT_NE(minionButton.localPosition(), rest);
    EXPECT_EQ(save().upgrades[1], 5);
}

// Every purchase button answers with what it charged and what the purchase acts on before and after;
// the test tables have one weapon row and three income multipliers, so some purchases give nothing.
TEST_F(ReturningPlayer, EveryPurchaseAnswersWithWhatItChargedAndGave) {
    Store(1000, {0, 0, 0, 1}, 3, 2, {1, 0, 0, 0, 0, 0});
    Launch();
    std::vector<Halvorn::Core::Managers::PurchaseOutcome> answers;
    game->onPurchase += [&](const Halvorn::Core::Managers::PurchaseOutcome& o) { answers.push_back(o); };
    game->UpgradeWeapons();
    for (int i = 0; i < 3; ++i) game->IncreaceIncome();
    game->BuyWeaponSlot();
    for (int i = 0; i < 6; ++i) game->AddSpawner();
    struct Expected {
        UpgradeType type;
        bool made;
        float price, before, after;
        bool changedNothing;
    };
    const Expected expected[] = {
        {UpgradeType::Weapon, true, 10, 1, 1, true},  // the weapon stays on its only row
        {UpgradeType::Income, true, 20, 1, 1.5f, false},
        {UpgradeType::Income, true, 60, 1.5f, 2, false},
        {UpgradeType::Income, true, 180, 2, 2, true},  // past the multiplier table
        {UpgradeType::WeaponSlot, true, 250, 1, 2, false},
        {UpgradeType::Minion, true, 5, 1, 2, false},
        {UpgradeType::Minion, true, 10, 2, 3, false},
        {UpgradeType::Minion, true, 20, 3, 4, false},
        {UpgradeType::Minion, true, 40, 4, 5, false},
        {UpgradeType::Minion, true, 80, 5, 6, false},
        {UpgradeType::Minion, false, 0, 6, 6, false},  // the grid is full: refused, nothing charged
    };
    ASSERT_EQ(answers.size(), std::size(expected));
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const auto& a = answers[i];
        const auto& e = expected[i];
        EXPECT_EQ(a.type, e.type) << i;
        EXPECT_EQ(a.made, e.made) << i;
        EXPECT_EQ(a.price, e.price) << i;
        EXPECT_EQ(a.before, e.before) << i;
        EXPECT_EQ(a.after, e.after) << i;
        EXPECT_EQ(a.changedNothing(), e.changedNothing) << i;
        EXPECT_EQ(a.levelAfter, a.levelBefore + (e.made ? 1 : 0)) << i;
    }
    EXPECT_EQ(game->coins(), 1000.0f - 10 - 20 - 60 - 180 - 250 - 155);
}

}  // namespace

namespace {

class Merging : public ManagerTest::GameSceneFixture {
protected:
    Halvorn::Core::Enitities::MinionSpawner& At(int column, int row) {
        for (const auto& s : game->activeMinionSpawners())
            if (game->gridManager().GetGridPosition(s->transform().position()) == Engine::Vector2Int(column, row))
                return *s;
        throw std::runtime_error("no spawner there");
    }
    // Picks the spawner up, carries it to `to` (a world point) and lets go, as the pointer does.
    void Drop(Halvorn::Core::Enitities::MinionSpawner& spawner, Engine::Vector3 to) {
        spawner.OnPointerDown();
        spawner.transform().position(to);
        spawner.OnPointerUp();
        Engine::Runtime::Frame(Engine::Time::fixedDeltaTime());
    }
    Engine::Vector3 Cell(int column, int row) {
        auto& grid = const_cast<Halvorn::Core::Managers::GridManager&>(game->gridManager());
        Engine::Vector3 probe = game->activeMinionSpawners()[0]->transform().position();
        const auto from = grid.GetGridPosition(probe);
        return grid.CalculateSpawnerCoords(probe + Engine::Vector3{2.0f * (column - from.x), 0, -2.0f * (row - from.y)});
    }
};

TEST_F(Merging, EqualLevelsMergeIntoTheNextLevelAndEveryOtherDropGoesBackOrStays) {
    save().isTutorialCompleted = true;
    // values[row * 3 + column]: row 0 holds 1, 1, 3 and row 1 holds 2, 3, 0.
    save().spawnGrid = {3, 2, {1, 1, 3, 2, 3, 0}};
    Halvorn::Core::Data::Saves::GameSaver::SaveChanged();
    Launch();
    ASSERT_EQ(Spawners(), (std::vector<std::array<int, 3>>{{0, 0, 1}, {0, 1, 2}, {1, 0, 1}, {1, 1, 3}, {2, 0, 3}}));
    Drop(At(0, 0), Cell(2, 1));  // an empty cell: it stays there
    EXPECT_EQ(At(2, 1).level(), 1);
    Drop(At(2, 1), Cell(0, 1));  // a level-2 spawner: back to where it came from
    EXPECT_EQ(At(2, 1).level(), 1);
    Drop(At(1, 1), Cell(2, 0));  // two of the highest level never merge
    EXPECT_EQ(At(1, 1).level(), 3);
    Drop(At(2, 1), Cell(5, 7));  // far outside the grid: the nearest border cell, (2, 1) itself
    EXPECT_EQ(game->activeMinionSpawners().size(), 5u);
    Drop(At(2, 1), Cell(1, 0));  // two of level 1: one of level 2 on the target cell
    EXPECT_EQ(game->activeMinionSpawners().size(), 4u);
    EXPECT_EQ(At(1, 0).level(), 2);
    Drop(At(1, 0), Cell(0, 1));  // and on again: level 3
    EXPECT_EQ(Spawners(), (std::vector<std::array<int, 3>>{{1, 1, 3}, {2, 0, 3}, {0, 1, 3}}));
    EXPECT_FALSE(save().spawnGrid.values.empty());
    EXPECT_EQ(Stored()["spawnGrid"]["values"], Json::parse("[1, 1, 3, 2, 3, 0]")) << "a merge writes nothing";
}

TEST_F(Merging, TheFirstRunBuysASpawnerAndTheTutorialMergeCompletesAndWritesTheTutorialAtOnce) {
    Launch();
    const auto& tutorial = game->tutorialManager();
    ASSERT_EQ(tutorial.currentStep(), 0);
    // Coins for the first spawner end step 0 and show step 1 in the same refresh.
    save().coins = 0;
    auto* zone = game->multiplierZone();
    ASSERT_NE(zone, nullptr);
    // Each boost counts once, however often it is pressed while it runs.
    for (int i = 0; i < 3; ++i) {
        zone->OnPointerDown();
        zone->OnPointerDown();
        zone->OnApplicationFocus(true);  // ends the boost
    }
    EXPECT_EQ(tutorial.currentStep(), -1);
    EXPECT_EQ(tutorial.stepsCompleted(), 1);
    Halvorn::Core::Enitities::MinionSpawner& first = *game->activeMinionSpawners()[0];
    first.onDropPassive(5, first.transform().position());
    EXPECT_EQ(tutorial.currentStep(), 1);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    game->AddSpawner();
    EXPECT_EQ(tutorial.currentStep(), 2);
    EXPECT_EQ(game->activeMinionSpawners().size(), 2u);
    EXPECT_FALSE(Stored()["isTutorialCompleted"]);
    Halvorn::Core::Enitities::MinionSpawner& second = *game->activeMinionSpawners()[1];
    Drop(second, first.transform().position());
    EXPECT_TRUE(Stored()["isTutorialCompleted"]);
    EXPECT_EQ(tutorial.currentStep(), -1);
    EXPECT_EQ(tutorial.stepsCompleted(), 3);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Spawners().size(), 1u);
    EXPECT_EQ(Spawners()[0][2], 2);
}

}  // namespace

namespace {

using LevelFlow = ManagerTest::GameSceneFixture;

TEST_F(LevelFlow, ARoundCoinRewardReadsInPlainDecimals) {
    Write("data/Test Missions.json", R"({"type": "MissionDatabase", "fields": {"missions": [
        {"missionType": "WeaponUpgrade", "minWeaponLevel": 1, "coinReward": 100000}]}})");
    save().isTutorialCompleted = true;
    Launch();
    EXPECT_EQ(Text("HUD/Screen/MissionComplete/Reward/Text"), "<sprite name=\"Coin\">100000");
    EXPECT_EQ(game->coins(), 100000.0f);
}

TEST_F(LevelFlow, RewardsArePaidWithTheirPanelTextsAndTheLastMissionLeadsToTheNextLevelKeepingEverything) {
    Write("data/Test Missions.json", R"({"type": "MissionDatabase", "fields": {"missions": [
        {"missionType": "WeaponUpgrade", "minWeaponLevel": 1, "coinReward": 250, "weaponReward": true},
        {"missionType": "WeaponUpgrade", "minWeaponLevel": 1, "weaponReward": true},
        {"missionType": "WeaponUpgrade", "minWeaponLevel": 1, "weaponReward": true},
        {"missionType": "CoinsCollect", "requiredAmount": 2.5, "coinReward": 2.5}]}})");
    save().isTutorialCompleted = true;
    Launch();
    // The first mission's goal is met as it loads: coins and the next weapon.
    EXPECT_EQ(Text("HUD/Screen/MissionComplete/Reward/Text"), "<sprite name=\"Coin\">250");
    EXPECT_EQ(game->coins(), 250.0f);
    EXPECT_EQ(save().coinsCollected, 250.0f);
    EXPECT_EQ(game->activeWeaponSpawners().size(), 2u);
    EXPECT_TRUE(Object("HUD/Screen/MissionComplete").activeSelf());
    Play(8);  // the panel ends and the next mission loads: a weapon only
    EXPECT_EQ(Text("HUD/Screen/MissionComplete/Reward/Text"), "New Weapon");
    EXPECT_EQ(game->activeWeaponSpawners().size(), 3u);
    Play(8);  // no weapon is left to open on this level: the panel still says so
    EXPECT_EQ(Text("HUD/Screen/MissionComplete/Reward/Text"), "New Weapon");
    EXPECT_EQ(game->activeWeaponSpawners().size(), 3u);
    Play(8);
    EXPECT_EQ(Text("HUD/Screen/MissionPanel/Caption"), "MISSION 1-4");

    game->AddSpawner();  // 5 coins
    auto& spawner = *game->activeMinionSpawners()[0];
    spawner.onDrop(2.5f, spawner.transform().position());
    EXPECT_EQ(Text("HUD/Screen/MissionComplete/Reward/Text"), "<sprite name=\"Coin\">2.5");
    EXPECT_EQ(game->coins(), 250.0f);
    // The mission panel ends, the level-complete panel plays, the next level loads. Past the last
    // designed level the game goes on with the missions made from the level database's rule.
    PlayUntil([] { return save().level == 1; });
    EXPECT_EQ(save().mission, 0);
    EXPECT_EQ(Text("HUD/Screen/MissionPanel/Description"), "Collect 1.00M coins");
    EXPECT_EQ(save().coinsCollected, 0.0f);
    EXPECT_EQ(game->coins(), 250.0f) << "the coins the next level wrote were kept";
    EXPECT_EQ(Spawners().size(), 2u);
    EXPECT_EQ(save().upgrades[3], 3);
    EXPECT_EQ(Stored()["level"], 1);
}

TEST_F(LevelFlow, ALevelFinishedDuringTheTutorialKeepsTheSaveTheNextLevelWrote) {
    Write("data/Test Missions.json", R"({"type": "MissionDatabase", "fields": {"missions": [
        {"missionType": "WeaponUpgrade", "minWeaponLevel": 1}]}})");
    Launch();
    ASSERT_EQ(game->tutorialManager().currentStep(), 0);
    game->AddSpawner();  // not affordable: nothing happens
    EXPECT_EQ(game->activeMinionSpawners().size(), 1u);
    PlayUntil([] { return save().level == 1; });
    EXPECT_EQ(Stored()["level"], 1);
    EXPECT_FALSE(save().isTutorialCompleted);
    EXPECT_EQ(game->tutorialManager().currentStep(), 0) << "the tutorial goes on on the next level";
}

TEST_F(LevelFlow, LosingFocusAndQuittingWriteTheWholeStateAndRegainingFocusWritesNothing) {
    save().isTutorialCompleted = true;
    save().coins = 100;
    Launch();
    game->AddSpawner();
    game->AddSpawner();
    const Json before = Stored();
    Engine::Runtime::SendApplicationFocus(true);
    EXPECT_EQ(Stored(), before);
    Engine::Runtime::SendApplicationFocus(false);
    const Json saved = Stored();
    EXPECT_EQ(saved["spawnGrid"]["values"].size(), 6u);
    EXPECT_EQ(saved["upgrades"][1], 2);
    save().spawnGrid.values.clear();
    Engine::Runtime::SendApplicationQuit();
    EXPECT_EQ(Stored()["spawnGrid"], saved["spawnGrid"]);
}

}  // namespace

namespace {

TEST_F(ReturningPlayer,
       EachWeaponLevelFiresTheTablesNextLevelSoNoStoredLevelFiresWeakerAndTheFirstUpgradeCounts) {
    Write("data/Test Gun Data.json", R"({"type": "WeaponSpawnerData", "fields": {"levels": [
        {"shotsPerSecond": 0}, {"shotsPerSecond": 0}, {"shotsPerSecond": 0}, {"shotsPerSecond": 0}]}})");
    const auto entryOf = [](const Halvorn::Core::Enitities::WeaponSpawner& gun) {
        return static_cast<int>(gun.levelData() - gun.spawnerData()->levels.data());
    };
    // The weapon upgrade level L fires the table's level L + 1 (entry L), where it fired entry
    // L - 1 before, levels 0 and 1 both the first.
    for (const int stored : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(stored);
        Store(1000, {stored, 0, 0, 1});
        Launch();
        const int before = std::clamp(stored, 1, 4) - 1;
        const int now = entryOf(*game->activeWeaponSpawners()[0]);
        EXPECT_EQ(now, std::min(stored, 3));
        EXPECT_GE(now, before);
        Engine::SceneManager::UnloadAll();
    }
    Store(1000, {0, 0, 0, 1});
    Launch();
    game->UpgradeWeapons();
    EXPECT_EQ(entryOf(*game->activeWeaponSpawners()[0]), 1) << "the first upgrade changes the weapon";
}

TEST_F(ReturningPlayer, EveryWriteCarriesTheCurrentCoinsUpgradesAndGrid) {
    Store(1000, {0, 0, 0, 1});
    Launch();
    game->UpgradeWeapons();
    game->AddSpawner();  // a second spawner on a free cell
    const float afterPurchases = game->coins();
    ASSERT_LT(afterPurchases, 1000.0f);
    EXPECT_EQ(Stored()["upgrades"][0], 0) << "a purchase writes nothing by itself";
    auto& spawner = *game->activeMinionSpawners()[0];
    // A minion worth nothing is still an earning: the record is written all the same.
    spawner.onDrop(0.0f, spawner.transform().position());
    EXPECT_EQ(Stored()["upgrades"], Json::parse("[1, 1, 0, 1]"));
    EXPECT_EQ(Stored()["coins"], afterPurchases);
    const Json values = Stored()["spawnGrid"]["values"];
    EXPECT_EQ(std::count(values.begin(), values.end(), 1), 2)
        << "the bought spawner is stored with its upgrade";
    spawner.onDropPassive(5.0f, spawner.transform().position());
    EXPECT_EQ(Stored()["coinsCollected"], 5);
    EXPECT_EQ(Stored()["coins"], afterPurchases + 5.0f);
    // A kill writes too, and so does whatever else writes the record.
    game->AddSpawner();
    spawner.onMinionDeath(nullptr);
    const Json afterKill = Stored()["spawnGrid"]["values"];
    EXPECT_EQ(std::count(afterKill.begin(), afterKill.end(), 1), 3);
    EXPECT_EQ(Stored()["coins"], game->coins());
}

// A save that cannot be written (a full disk here; a read-only folder or a folder in the way alike)
// must not reach the income paths: an earning that threw never reset the spawner's timer, which
// then paid on every fixed step.
TEST_F(ReturningPlayer, AFailingSaveChangesNothingButTheFileAndIsSaidOnceOnTheHud) {
    Store(100, {0, 0, 0, 1});
    Launch();
    auto& spawner = *game->activeMinionSpawners()[0];
    const Engine::GameObject& notice = Object("HUD/Screen/SaveNotice");
    EXPECT_FALSE(notice.activeSelf());
    memory().full(true);
    Engine::LogCapture log;
    for (int i = 0; i < 5; ++i) EXPECT_NO_THROW(spawner.onDropPassive(5.0f, spawner.transform().position()));
    EXPECT_NO_THROW(spawner.onMinionDeath(nullptr));
    EXPECT_NO_THROW(Engine::Runtime::SendApplicationFocus(false));
    EXPECT_EQ(game->coins(), 125.0f);
    EXPECT_EQ(save().minionsKilled, 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1) << "one cause, said once";
    EXPECT_TRUE(log.Contains("Progress cannot be saved: cannot replace "));
    Engine::Runtime::Frame(0.1f);
    EXPECT_TRUE(notice.activeSelf());

    // Room again: the next change writes everything, and the notice goes.
    memory().full(false);
    spawner.onDropPassive(5.0f, spawner.transform().position());
    Engine::Runtime::Frame(0.1f);
    EXPECT_FALSE(notice.activeSelf());
    EXPECT_TRUE(log.Contains("Progress is saved again"));
    EXPECT_EQ(Stored()["coins"], 130);
    EXPECT_EQ(Stored()["minionsKilled"], 1);
}

TEST_F(ReturningPlayer, CoinsStopAtTheLargestFiniteAmountAndADraggedSpawnerIsSavedWhereItWasPickedUp) {
    Store(std::numeric_limits<float>::max() / 2, {0, 0, 0, 1}, 3, 2, {0, 1, 0, 0, 0, 0});
    Launch();
    auto& spawner = *game->activeMinionSpawners()[0];
    spawner.onDrop(std::numeric_limits<float>::max(), spawner.transform().position());
    spawner.onDrop(std::numeric_limits<float>::infinity(), spawner.transform().position());
    spawner.onDrop(std::numeric_limits<float>::quiet_NaN(), spawner.transform().position());
    EXPECT_EQ(game->coins(), std::numeric_limits<float>::max());
    EXPECT_EQ(save().coinsCollected, std::numeric_limits<float>::max());

    spawner.OnPointerDown();
    spawner.transform().position({40, 0, -40});  // under the finger, far off the grid
    game->SaveAllData();
    EXPECT_EQ(Stored()["spawnGrid"]["values"], Json::parse("[0, 1, 0, 0, 0, 0]"));
    EXPECT_TRUE(std::isfinite(Stored()["coins"].get<float>()));
}

}  // namespace

namespace {

TEST_F(GameManagerTest, TheContentCheckRefusesAGameSceneInWhichTheTutorialCannotBeFinished) {
    std::string scene = Scene();
    scene.replace(scene.find("[3, 2, 1]"), 9, "[1, 1, 1]");
    Write("scenes/TestGame.json", scene);
    EXPECT_EQ(Load(), std::vector<std::string>{
                          "content/scenes/TestGame.json: Game: the tutorial cannot be finished: the minion grid has 1 "
                          "cell: the tutorial's spawner purchase needs a second free cell"});
    // Without a boost area the tutorial never starts: nothing to refuse.
    scene = Scene(false);
    scene.replace(scene.find("[3, 2, 1]"), 9, "[1, 1, 1]");
    Write("scenes/TestGame.json", scene);
    EXPECT_EQ(Load(), std::vector<std::string>{});
}

}  // namespace
