/*
 * Checks how placed spawners become a saved grid and come back from it. GridOf and WriteGrid put
 * each level at index y * width + x, 0 meaning an empty cell, and SpawnersOf lists the occupied
 * cells.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/data/saves/SpawnGridCells.h"

namespace {

using namespace Halvorn::Core::Data::Saves;

TEST(SpawnGridCellsTest, AGridWrittenFromSpawnersReadsBackTheSameSpawnersColumnByColumn) {
    // With width 3, cell (2, 1) lands at 1 * 3 + 2 = 5 and cell (0, 1) at index 3. The input order
    // is not kept: (2, 1) goes in first and comes back last.
    const GameSaveData::Grid grid = GridOf(3, 2, {{{2, 1}, 4}, {{0, 0}, 1}, {{0, 1}, 2}});
    EXPECT_EQ(grid.width, 3);
    EXPECT_EQ(grid.height, 2);
    EXPECT_EQ(grid.values, (std::vector<int>{1, 0, 0, 2, 0, 4}));  // row after row
    EXPECT_EQ(SpawnersOf(grid), (std::vector<StoredSpawner>{{{0, 0}, 1}, {{0, 1}, 2}, {{2, 1}, 4}}));
}

TEST(SpawnGridCellsTest, SpawnersOffTheGridAreLeftOutAndTheLaterOfTwoOnACellIsKept) {
    struct Case {
        int width, height;
        std::vector<StoredSpawner> spawners;
        std::vector<int> values;
    };
    // In turn: one column or row outside each edge, two spawners on one cell, and a negative
    // width, which must give a grid without values.
    const Case cases[] = {
        {2, 1, {{{-1, 0}, 3}, {{2, 0}, 3}, {{0, 1}, 3}, {{1, 0}, 5}}, {0, 5}},
        {2, 1, {{{0, 0}, 1}, {{0, 0}, 2}}, {2, 0}},
        {-2, 3, {{{0, 0}, 1}}, {}},
    };
    for (const Case& c : cases) {
        const GameSaveData::Grid grid = GridOf(c.width, c.height, c.spawners);
        EXPECT_EQ(grid.values, c.values) << c.width << " x " << c.height;
        EXPECT_GE(grid.width, 0);
    }
}

TEST(SpawnGridCellsTest, AGridWrittenOverAnotherKeepsNothingOfIt) {
    GameSaveData::Grid grid = GridOf(3, 2, {{{2, 1}, 4}, {{0, 0}, 1}});
    // A leftover from the larger grid would show as six values, or as the old 1 at index 0.
    WriteGrid(2, 1, {{{1, 0}, 6}}, grid);
    EXPECT_EQ(grid.width, 2);
    EXPECT_EQ(grid.height, 1);
    EXPECT_EQ(grid.values, (std::vector<int>{0, 6}));
}

TEST(SpawnGridCellsTest, AGridThatHoldsFewerValuesThanCellsReadsTheMissingOnesAsEmpty) {
    // Indexes 2 and 3, the whole second row, have no stored value and must be read as empty, not
    // past the end of the vector.
    GameSaveData::Grid grid{2, 2, {0, 3}};
    EXPECT_EQ(SpawnersOf(grid), (std::vector<StoredSpawner>{{{1, 0}, 3}}));
    EXPECT_TRUE(SpawnersOf(GameSaveData::Grid{}).empty());
}

}  // namespace
