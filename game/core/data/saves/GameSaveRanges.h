#pragma once

#include "game/core/data/saves/GameSaveData.h"

namespace Halvorn::Core::Data::Saves {

// What the running scene can hold of a stored record.
struct SceneLimits {
    // The entries of the minion spawner database: a stored spawner's level is 1 to this.
    int spawnerLevels = 0;
    // The minion grid's columns and rows.
    int gridWidth = 0;
    int gridHeight = 0;
};

// The save file is outside input: anyone can edit it. Before start-up computes with what it read,
// every value is brought into the range the game can work with, each change with a warning that
// names the field. A record of in-range values is left exactly as it is.
class GameSaveRanges {
public:
    // Counts (upgrade levels, the level, the mission, kills) stop here: beyond any real game, and
    // far enough below the integer limit that the game's additions to them cannot overflow.
    static constexpr int largestCount = 1'000'000'000;

    // True when anything had to change.
    static bool Repair(GameSaveData& save, const SceneLimits& scene);
};

}  // namespace Halvorn::Core::Data::Saves
