#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "game/core/data/saves/GameSaveData.h"

namespace Halvorn::Core::Data::Saves {

// A minion spawner as the stored grid holds it: its cell and its level (1 and up).
struct StoredSpawner {
    Engine::Vector2Int cell;
    int level = 0;

    bool operator==(const StoredSpawner&) const = default;
};

// The spawners a grid holds, column by column and, within a column, row by row: the order start-up
// places them in.
std::vector<StoredSpawner> SpawnersOf(const GameSaveData::Grid& grid);

// The grid of `width` x `height` cells (a negative size counts as 0) that holds `spawners`; one
// outside it is left out, and of two on one cell the later one is kept.
GameSaveData::Grid GridOf(int width, int height, const std::vector<StoredSpawner>& spawners);
// The same written over `grid`, in the room it has.
void WriteGrid(int width, int height, const std::vector<StoredSpawner>& spawners, GameSaveData::Grid& grid);

}  // namespace Halvorn::Core::Data::Saves
