/*
 * Checks two opposite lookups, from a level number to its record and from a record back to its
 * number, both counting levels from one.
 */
#include <gtest/gtest.h>

#include "game/core/data/MinionSpawnerDatabase.h"
#include "game/core/data/WeaponSpawnerData.h"

using namespace Halvorn::Core::Data;

TEST(WeaponSpawnerDataTest, LevelsAreOneBasedAndClampedToTheList) {
    WeaponSpawnerData data;
    data.levels.resize(3);
    const struct {
        int level;
        std::size_t entry;
    } cases[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 2}, {7, 2}};
    // Comparing addresses shows that the list's own entry is returned, not a copy.
    for (const auto& c : cases) EXPECT_EQ(data.GetLevel(c.level), &data.levels[c.entry]) << "level " << c.level;

    const WeaponSpawnerData empty;
    for (int level : {-1, 0, 1, 5}) EXPECT_EQ(empty.GetLevel(level), nullptr) << "level " << level;
}

TEST(MinionSpawnerDatabaseTest, ALevelIsTheRecordsPositionByIdentity) {
    MinionSpawnerDatabase database;
    database.levels.resize(3);
    EXPECT_EQ(database.GetLevel(&database.levels[1]), 2);
    const MinionSpawnerLevelData stranger = database.levels[1];
    // An equal copy is still a stranger, because only the address counts. Zero means not found.
    EXPECT_EQ(database.GetLevel(&stranger), 0);
    EXPECT_EQ(database.GetLevel(nullptr), 0);
}
