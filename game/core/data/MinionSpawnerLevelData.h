#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/core/data/MinionSpawnData.h"

namespace Halvorn::Core::Enitities {
class MinionSpawner;
}

namespace Halvorn::Core::Data {

// One minion spawner level: its template, its passive income and what it spawns.
class MinionSpawnerLevelData {
public:
    void Fields(Engine::FieldVisitor& v);

    std::string name;
    // The spawner of this level; its GUID identifies the level.
    Engine::Ref<Enitities::MinionSpawner> spawnerPrefab;
    // Coins per period; 0 or less pays nothing.
    float passiveIncome = 0.0f;
    float passiveIncomeTime = 0.0f;
    std::vector<MinionSpawnData> spawnedMinions;
};

}  // namespace Halvorn::Core::Data
