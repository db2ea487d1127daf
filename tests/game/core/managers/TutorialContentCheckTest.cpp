/*
 * Checks the list of problems that TutorialContentCheck::Problems returns for a minion grid, a
 * spawner database and an upgrade database. Two helpers build small databases in memory, and the
 * tests compare the returned messages word for word. An empty list means that the tutorial can be
 * finished with this content.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/core/managers/TutorialContentCheck.h"

using namespace Halvorn::Core;
using Managers::TutorialContentCheck;

namespace {

// The entries keep their default values, since the tests vary just the number of levels.
Data::MinionSpawnerDatabase Spawners(int levels) {
    Data::MinionSpawnerDatabase database;
    database.levels.resize(static_cast<std::size_t>(levels));
    return database;
}

// The cost tables are derived from the fields above, so DeriveCostTables has to come after them.
// An infinite firstPrice passes through it and yields a first spawner without a usable price.
Data::UpgradeDatabase Upgrades(std::vector<int> minionLevelUnlock, float firstPrice = 10) {
    Data::UpgradeDatabase database;
    database.minionUpgradeCostBase = firstPrice;
    database.minionUpgradeCostMult = 1.5f;
    database.minionLevelUnlock = std::move(minionLevelUnlock);
    database.DeriveCostTables();
    return database;
}

TEST(TutorialContentCheck, ContentInWhichTheTutorialCanBeFinishedPasses) {
    const auto spawners = Spawners(2);
    const auto upgrades = Upgrades({5, 12});
    // This sits on the lower limits: two cells and two levels are just enough to buy a second
    // spawner and merge it.
    EXPECT_EQ(TutorialContentCheck::Problems({2, 1, 1}, &spawners, &upgrades), std::vector<std::string>{});
    // An unlock value of 2 first raises the level at the second purchase, so the first one is
    // still of level 1. The value 1 in the next test raises it one purchase earlier and blocks the
    // merge.
    const auto fromSecondPurchase = Upgrades({2});
    EXPECT_TRUE(TutorialContentCheck::Problems({4, 3, 1}, &spawners, &fromSecondPurchase).empty());
}

TEST(TutorialContentCheck, EachWayOfLockingTheFirstRunIsNamed) {
    const auto oneLevel = Spawners(1);
    const auto twoLevels = Spawners(2);
    const auto fine = Upgrades({});
    const auto firstBoughtIsLevelTwo = Upgrades({1, 8});
    const auto priceless = Upgrades({}, std::numeric_limits<float>::infinity());
    // Holds plain pointers to the databases declared above, which outlive the table. A null
    // pointer stands for a database that is not set.
    struct Case {
        Engine::Vector3Int grid;
        const Data::MinionSpawnerDatabase* spawners;
        const Data::UpgradeDatabase* upgrades;
        std::vector<std::string> problems;
    };
    // The grid of -2 by -3 must count as 0 cells, although the plain product would be 6 and pass.
    // The last case shows that the checks do not stop at the first problem: both absent databases
    // are named, the spawners first.
    const std::vector<Case> cases = {
        {{1, 1, 1},
         &twoLevels,
         &fine,
         {"the minion grid has 1 cell: the tutorial's spawner purchase needs a second free cell"}},
        {{0, 5, 1},
         &twoLevels,
         &fine,
         {"the minion grid has 0 cells: the tutorial's spawner purchase needs a second free cell"}},
        {{-2, -3, 1},
         &twoLevels,
         &fine,
         {"the minion grid has 0 cells: the tutorial's spawner purchase needs a second free cell"}},
        {{3, 3, 1},
         &oneLevel,
         &fine,
         {"the minion spawner database has 1 level: the tutorial's merge needs a level to merge into"}},
        {{3, 3, 1},
         &twoLevels,
         &firstBoughtIsLevelTwo,
         {"the first minion spawner bought is of level 2 (minionLevelUnlock): the tutorial merges it with "
          "the "
          "first-level spawner a new run starts with, so it must be of level 1"}},
        {{3, 3, 1},
         &twoLevels,
         &priceless,
         {"the first minion spawner has no price: the tutorial's purchase can never be made"}},
        {{3, 3, 1},
         nullptr,
         nullptr,
         {"no minion spawner database is set: the tutorial has no spawner to merge",
          "no upgrade database is set: the tutorial's spawner purchase has no price"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TutorialContentCheck::Problems(c.grid, c.spawners, c.upgrades), c.problems);
}

}  // namespace
