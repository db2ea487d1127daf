#include "game/core/data/saves/GameSaveData.h"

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

}  // namespace Halvorn::Core::Data::Saves
