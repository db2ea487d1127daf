/*
 * Checks that mission lists which cannot be finished are caught when content loads, and that saved
 * games and levels past the designed ones cope with such missions. The tests write small JSON
 * files into the fixture's content, then either call Load and compare the errors it returns, or
 * call Launch and inspect the running game. The limits that decide the outcome are the weapon
 * slots a level can still open and the last weapon level with a price.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/managers/MissionManager.h"
#include "tests/support/GameSceneFixture.h"

namespace {

// The fixture's level 1 shows weapons 1 to 3 (two slots to open), level 2 weapons 2 to 3; weapon
// prices double from 10 until they overflow, so weapon levels end at 126 as a mission counts them.
class MissionContentCheck : public ManagerTest::GameSceneFixture {
protected:
    // Wraps a comma-separated list of mission objects into a whole database file. The list goes in
    // unchecked, so each caller has to supply valid JSON.
    static std::string Missions(const std::string& list) {
        return R"({"type": "MissionDatabase", "fields": {"missions": [)" + list + "]}}";
    }
    static constexpr const char* kCoins = R"({"missionType": "CoinsCollect", "requiredAmount": 10})";
    static constexpr const char* kSlot = R"({"missionType": "WeaponSlotBuy", "weaponSlot": 2})";
};

TEST_F(MissionContentCheck, EachKindOfMissionThatCanNeverBeCompletedIsRefusedAtItsPlace) {
    struct Case {
        std::string levelOne;
        std::string levelTwo;  // empty: the game has one designed level
        std::string levels;    // the level database's fields after levelMissions
        std::vector<std::string> errors;
    };
    const std::string rule = R"("missionsPastLastLevel": "Test Later Missions")";
    // The first mission buys one slot, the second buys another and pays a weapon that opens a
    // third. Level 1 has only two to open, so the last mission is refused at index 2 with 3
    // counted as taken.
    const std::string slotThenRewardThenSlot = std::string(kSlot) + R"(, {"missionType": "WeaponSlotBuy",
        "weaponSlot": 3, "weaponReward": true}, )" +
                                               kSlot;
    // The first case is the counterpart: two slot missions use up exactly the two slots and load
    // without an error. Likewise weapon level 126 passes in the same list in which 127 is refused.
    const std::vector<Case> cases = {
        {std::string(kCoins) + ", " + kSlot + ", " + kSlot, "", rule, {}},
        {slotThenRewardThenSlot,
         "",
         rule,
         {"content/data/Test Missions.json: /fields/missions/2: mission 1-3 can never be completed: it asks "
          "to buy "
          "a weapon slot, but level 1 opens 2 slots beyond weapon 1 and the missions before it take 3"}},
        {kCoins,
         kSlot,
         rule,
         {"content/data/Level Two.json: /fields/missions/0: mission 2-1 can never be completed: it asks to "
          "buy a "
          "weapon slot, but level 2 opens no slot beyond weapon 3, which the levels before it may have "
          "opened "
          "already (weaponSlotUnlock)"}},
        {std::string(kCoins) + R"(, {"missionType": "WeaponUpgrade", "minWeaponLevel": 126},
          {"missionType": "WeaponUpgrade", "minWeaponLevel": 127})",
         "",
         rule,
         {"content/data/Test Missions.json: /fields/missions/2: mission 1-3 can never be completed: it asks "
          "for "
          "weapon level 127, but weapon levels end at 126 (the last with a price)"}},
        {std::string(kCoins) + R"(, {"missionType": "Undefined", "requiredAmount": 1})",
         "",
         rule,
         {"content/data/Test Missions.json: /fields/missions/1: mission 1-2 can never be completed: it is of "
          "type "
          "Undefined, which nothing advances"}},
        {kCoins,
         "",
         R"("coinGoalGrowthPerLevel": 2)",
         {"content/data/Test Levels.json: /fields/missionsPastLastLevel: no missions are set for the levels "
          "past "
          "level 1: the game would stop there"}},
        {kCoins,
         "",
         R"("missionsPastLastLevel": "Level Two")",
         {"content/data/Level Two.json: /fields/missions: the missions past the last level hold no Destroy "
          "or "
          "CoinsCollect mission: each of those levels could end as soon as it starts"}},
    };
    for (const Case& c : cases) {
        Write("data/Test Missions.json", Missions(c.levelOne));
        // Level Two is written even when the level list leaves it out, since the last case names
        // it as the list for later levels. The default holds just a weapon upgrade, so that case
        // has no Destroy or CoinsCollect mission to find.
        Write("data/Level Two.json", Missions(c.levelTwo.empty() ? R"({"missionType": "WeaponUpgrade",
            "minWeaponLevel": 2})"
                                                                 : c.levelTwo));
        Write("data/Test Levels.json",
              R"({"type": "LevelDatabase", "fields": {"levelMissions": ["Test Missions")" +
                  std::string(c.levelTwo.empty() ? "" : R"(, "Level Two")") + "], " + c.levels + "}}");
        // The whole list is compared, so an additional error or a different place fails the case
        // too.
        EXPECT_EQ(Load(), c.errors) << c.levelOne << " / " << c.levelTwo << " / " << c.levels;
    }
}

TEST_F(MissionContentCheck, ARecordStandingOnAMissionThatCanNoLongerBeCompletedMovesOnWithAWarning) {
    // Every slot of level 1 was bought before this content put a slot mission first.
    Write("data/Test Missions.json", Missions(std::string(kSlot) + ", " + kSlot + ", " + kCoins));
    save().isTutorialCompleted = true;
    save().upgrades = {0, 0, 0, 3};
    // Half a point of progress on the first slot mission must be dropped with it: both slot
    // missions are skipped, which leaves index 2 and progress 0 in the file.
    save().missionProgress = 0.5f;
    Halvorn::Core::Data::Saves::GameSaver::SaveChanged();
    // Capturing starts before Launch because the skipping and its warnings happen while the game
    // starts.
    Engine::LogCapture log;
    Launch();
    EXPECT_EQ(game->missionManager().currentMission()->missionType,
              Halvorn::Core::Data::MissionType::CoinsCollect);
    EXPECT_EQ(Text("HUD/Screen/MissionPanel/Caption"), "MISSION 1-3");
    EXPECT_TRUE(log.Contains("Mission 1-1 (\"\") can never be completed on this level; it is skipped"));
    EXPECT_TRUE(log.Contains("Mission 1-2"));
    EXPECT_EQ(Stored()["mission"], 2);
    EXPECT_EQ(Stored()["missionProgress"], 0) << "the skipped mission's progress is not carried over";
}

using Halvorn::Core::Data::MissionType;

// What the level database's rule made of one mission.
struct Made {
    MissionType type;
    float amount;
    int weaponLevel;
    float reward;
    bool weapon;
    // Comparison member by member lets the test check whole lists at once, and PrintTo makes gtest
    // show a differing mission in words.
    bool operator==(const Made&) const = default;
};

void PrintTo(const Made& m, std::ostream* out) {
    *out << static_cast<int>(m.type) << " amount " << m.amount << " weapon level " << m.weaponLevel
         << " reward " << m.reward << (m.weapon ? " and a weapon" : "");
}

TEST_F(MissionContentCheck, PastTheLastDesignedLevelMissionsAreMadeByTheRuleAndOnlyWhereTheyCanBeCompleted) {
    Write("data/Test Missions.json", Missions(R"(
        {"missionType": "Destroy", "requiredAmount": 10, "coinReward": 5},
        {"missionType": "WeaponSlotBuy", "weaponSlot": 2, "weaponReward": true},
        {"missionType": "WeaponUpgrade", "minWeaponLevel": 100},
        {"missionType": "CoinsCollect", "requiredAmount": 300})"));
    Write("data/Test Levels.json", R"({"type": "LevelDatabase", "fields": {"levelMissions": ["Test Missions"],
        "missionsPastLastLevel": "Test Missions", "coinGoalGrowthPerLevel": 1.5, "killGoalGrowthPerLevel": 1.5, "rewardGrowthPerLevel": 3,
        "weaponLevelsPerLevel": 10}})");
    save().isTutorialCompleted = true;
    // Levels are stored from zero: 3 is shown as level 4 and stands two growth steps past index 1,
    // the first level after the designed one.
    save().level = 3;
    Launch();
    const auto& levels = *game->levelDatabase();
    // Growth is applied level - 1 times. At level 2 the kill goal is 10 x 1.5 = 15 and the weapon
    // goal 100 + 10. At level 4 the kill goal is 10 x 3.375 = 33.75, rounded to 34, the reward is
    // 5 x 27 = 135, and the weapon goal of 130 exceeds 126, so that mission drops out.
    const auto made = [&](int level, int slotsLeft) {
        std::vector<Made> out;
        for (const auto& m : levels.MissionsPastLastLevel(level, slotsLeft, 126).missions)
            out.push_back({m.missionType, m.requiredAmount, m.minWeaponLevel, m.coinReward, m.weaponReward});
        return out;
    };
    // The first level past the designed one plays the list as it is; each later one scales it.
    EXPECT_EQ(made(1, 2), (std::vector<Made>{{MissionType::Destroy, 10, 0, 5, false},
                                             {MissionType::WeaponSlotBuy, 0, 0, 0, true},
                                             {MissionType::WeaponUpgrade, 0, 100, 0, false},
                                             {MissionType::CoinsCollect, 300, 0, 0, false}}));
    // One slot left: the slot mission takes it, so its weapon reward would open nothing.
    EXPECT_EQ(made(2, 1), (std::vector<Made>{{MissionType::Destroy, 15, 0, 15, false},
                                             {MissionType::WeaponSlotBuy, 0, 0, 0, false},
                                             {MissionType::WeaponUpgrade, 0, 110, 0, false},
                                             {MissionType::CoinsCollect, 450, 0, 0, false}}));
    // No slot left and weapon goals past the last price: only what can be completed stays.
    EXPECT_EQ(made(4, 0), (std::vector<Made>{{MissionType::Destroy, 34, 0, 135, false},
                                             {MissionType::CoinsCollect, 1013, 0, 0, false}}));
    // The running game plays the list made for its level.
    EXPECT_EQ(Text("HUD/Screen/MissionPanel/Caption"), "MISSION 4-1");
    ASSERT_NE(game->missionManager().currentMission(), nullptr);
    // 10 x 1.5 x 1.5 is 22.5, which is rounded up to 23.
    EXPECT_EQ(game->missionManager().missionGoal(), 23.0f);
}

}  // namespace
