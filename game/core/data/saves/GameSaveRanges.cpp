/*
 * Brings a loaded save record into the range the game can compute with. Repair creates one Repairs
 * object and passes the counts, the amounts and finally the spawner grid through it. Each
 * correction is reported through Warn, which also sets the flag that Repair returns. The scene's
 * limits matter only to the grid, which is cut down to the cells the scene has.
 */
#include "game/core/data/saves/GameSaveRanges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/FloatText.h"

namespace Halvorn::Core::Data::Saves {

namespace {

class Repairs {
public:
    // Logging and marking belong together: a correction made without this call would leave Repair
    // returning false for a changed record.
    void Warn(const std::string& what) {
        Engine::Log::Warning("Save record: " + what);
        changed = true;
    }

    // Clamps to the nearer bound, both bounds being allowed: -5 becomes 0 and 2000000000 becomes
    // 1000000000.
    void Count(const std::string& field, int& value) {
        if (value >= 0 && value <= GameSaveRanges::largestCount) return;
        const int kept = value < 0 ? 0 : GameSaveRanges::largestCount;
        Warn(field + " " + std::to_string(value) + " is out of range; it counts as " + std::to_string(kept));
        value = kept;
    }

    // Amounts are never negative and always finite; whatever is not counts as nothing.
    void Amount(const std::string& field, float& value) {
        // The finite test is needed for positive infinity, which would pass the comparison. There
        // is no upper limit, so a huge finite amount stays.
        if (std::isfinite(value) && value >= 0.0f) return;
        Warn(field + " " + Engine::GeneralFloatText(value) + " is not an amount; it counts as 0");
        value = 0.0f;
    }

    void Grid(GameSaveData::Grid& grid, const SceneLimits& scene);

    bool changed = false;
};

void Repairs::Grid(GameSaveData::Grid& grid, const SceneLimits& scene) {
    // No values means no layout has been saved, which is a normal state and gets no warning.
    if (grid.values.empty()) return;
    // Has to precede the conversions to std::size_t below, where a negative size would wrap to a
    // huge one.
    if (grid.width < 0 || grid.height < 0) {
        Warn("the spawnGrid's size " + std::to_string(grid.width) + " x " + std::to_string(grid.height) +
             " is not a grid; the spawners start over");
        grid = {};
        return;
    }
    // Only the cells the scene has are read: a stored grid of any size costs at most the scene's.
    const int width = std::min(grid.width, std::max(scene.gridWidth, 0));
    const int height = std::min(grid.height, std::max(scene.gridHeight, 0));
    // Multiplied as std::size_t because the product of two large stored sizes could overflow an
    // int.
    const std::size_t cells = static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height);
    if (grid.values.size() != cells)
        Warn("the spawnGrid holds " + std::to_string(grid.values.size()) + " values for " +
             std::to_string(cells) + " cells; the missing cells are empty, the extra values are dropped");
    // Starts as all empty cells, so a cell that the stored list does not reach needs no further
    // handling.
    std::vector<int> kept(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    std::size_t spawnersInScene = 0;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            // Reads with the stored width but writes with the kept one. With 4 stored columns and
            // 3 in the scene, column 1 of row 2 moves from index 9 to index 7.
            const std::size_t from = static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.width) +
                                     static_cast<std::size_t>(column);
            if (from >= grid.values.size()) continue;
            int value = grid.values[from];
            // Counted before the level check, so that a spawner removed for its level is not
            // reported again below as lying outside the scene.
            if (value != 0) ++spawnersInScene;
            if (value < 0 || value > scene.spawnerLevels) {
                Warn("a spawner of level " + std::to_string(value) + " in the spawnGrid is not one of the " +
                     std::to_string(scene.spawnerLevels) + " levels; its cell starts empty");
                value = 0;
            }
            kept[static_cast<std::size_t>(row * width + column)] = value;
        }
    if (width < grid.width || height < grid.height) {
        // Every non-zero value, less those met in the loop, gives the number dropped: 12 stored
        // and 9 in the scene report 3. The loop visits each value at most once, so the subtraction
        // cannot go below zero.
        const auto stored = static_cast<std::size_t>(
            std::count_if(grid.values.begin(), grid.values.end(), [](int value) { return value != 0; }));
        Warn("the spawnGrid of " + std::to_string(grid.width) + " x " + std::to_string(grid.height) +
             " cells is larger than the scene's " + std::to_string(scene.gridWidth) + " x " +
             std::to_string(scene.gridHeight) + "; the " + std::to_string(stored - spawnersInScene) +
             " spawners outside it are dropped");
    }
    // Size and values change together to keep one value per cell. For a grid that needed no repair
    // this writes back equal contents.
    grid.width = width;
    grid.height = height;
    grid.values = std::move(kept);
}

}  // namespace

bool GameSaveRanges::Repair(GameSaveData& save, const SceneLimits& scene) {
    Repairs repairs;
    if (save.upgrades.size() < 4) {
        repairs.Warn("fewer than four upgrades; the missing ones start at 0");
        // Adds zeros at the end and keeps the levels already there; entries beyond the fourth stay
        // too and are checked like the rest.
        save.upgrades.resize(4, 0);
    }
    for (std::size_t i = 0; i < save.upgrades.size(); ++i)
        repairs.Count("upgrades[" + std::to_string(i) + "]", save.upgrades[i]);
    repairs.Count("level", save.level);
    repairs.Count("mission", save.mission);
    repairs.Count("minionsKilled", save.minionsKilled);
    repairs.Count("rebirths", save.rebirths);
    repairs.Amount("coins", save.coins);
    repairs.Amount("coinsCollected", save.coinsCollected);
    repairs.Amount("missionProgress", save.missionProgress);
    repairs.Grid(save.spawnGrid, scene);
    return repairs.changed;
}

}  // namespace Halvorn::Core::Data::Saves
