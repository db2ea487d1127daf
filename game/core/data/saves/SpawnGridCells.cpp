/*
 * Converts between a saved grid's flat array of levels, where 0 marks an empty cell, and a list of
 * spawners with their cells. Reading copes with an array shorter than the grid, while writing
 * rebuilds the whole array, so nothing of the grid's earlier contents survives.
 */
#include "game/core/data/saves/SpawnGridCells.h"

#include <algorithm>
#include <cstddef>

namespace Halvorn::Core::Data::Saves {

namespace {

// Cells lie row after row: in a grid 5 wide, cell (2, 3) is at 3 * 5 + 2 = 17.
std::size_t IndexOf(const GameSaveData::Grid& grid, Engine::Vector2Int cell) {
    return static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(grid.width) +
           static_cast<std::size_t>(cell.x);
}

}  // namespace

std::vector<StoredSpawner> SpawnersOf(const GameSaveData::Grid& grid) {
    std::vector<StoredSpawner> spawners;
    for (int column = 0; column < grid.width; ++column)
        for (int row = 0; row < grid.height; ++row) {
            const std::size_t at = IndexOf(grid, {column, row});
            // A grid that holds fewer values than cells has been read from an edited file: the
            // missing cells are empty.
            if (at < grid.values.size() && grid.values[at] > 0)
                spawners.push_back({{column, row}, grid.values[at]});
        }
    return spawners;
}

GameSaveData::Grid GridOf(int width, int height, const std::vector<StoredSpawner>& spawners) {
    GameSaveData::Grid grid;
    WriteGrid(width, height, spawners, grid);
    return grid;
}

void WriteGrid(int width, int height, const std::vector<StoredSpawner>& spawners, GameSaveData::Grid& grid) {
    grid.width = std::max(width, 0);
    grid.height = std::max(height, 0);
    grid.values.assign(static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height), 0);
    for (const StoredSpawner& spawner : spawners) {
        const Engine::Vector2Int cell = spawner.cell;
        // Must come before the index is taken: in a grid 5 wide, x = 5 on row 0 would otherwise
        // overwrite cell (0, 1).
        if (cell.x < 0 || cell.x >= grid.width || cell.y < 0 || cell.y >= grid.height) continue;
        grid.values[IndexOf(grid, cell)] = spawner.level;
    }
}

}  // namespace Halvorn::Core::Data::Saves
