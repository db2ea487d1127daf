/*
 * Names the keys under which the player's record is stored and settles what an unreadable tutorial
 * flag counts as. OnUnreadFields derives the flag from ShowsProgress, so the upgrades, coins,
 * grid, level and mission must already be loaded when it runs.
 */
#include "game/core/data/saves/GameSaveData.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Halvorn::Core::Data::Saves {

void GameSaveData::Grid::Fields(Engine::FieldVisitor& v) {
    v("width", width);
    v("height", height);
    v("values", values);
}

void GameSaveData::Fields(Engine::FieldVisitor& v) {
    v("upgrades", upgrades);
    v("coins", coins);
    v("spawnGrid", spawnGrid);
    v("level", level);
    v("mission", mission);
    v("missionProgress", missionProgress);
    v("coinsCollected", coinsCollected);
    v("minionsKilled", minionsKilled);
    v("isTutorialCompleted", isTutorialCompleted);
    v("lastPlayedAt", lastPlayedAt);
    v("rebirths", rebirths);
}

bool GameSaveData::ShowsProgress() const {
    // Strictly above zero, so a negative number in an edited record does not pass for progress.
    const auto above0 = [](int value) { return value > 0; };
    return std::any_of(upgrades.begin(), upgrades.end(), above0) || coins > 0.0f ||
           std::any_of(spawnGrid.values.begin(), spawnGrid.values.end(), above0) || level > 0 || mission > 0;
}

void GameSaveData::OnUnreadFields(const std::vector<std::string>& paths) {
    // Other unread fields are ignored here; only the exact path of the flag triggers the
    // replacement.
    if (std::find(paths.begin(), paths.end(), "isTutorialCompleted") == paths.end()) return;
    isTutorialCompleted = ShowsProgress();
    Engine::Log::Warning(
        isTutorialCompleted
            ? "Save record: isTutorialCompleted counts as true, since the record shows progress"
            : "Save record: isTutorialCompleted counts as false, since the record shows no progress");
}

}  // namespace Halvorn::Core::Data::Saves
