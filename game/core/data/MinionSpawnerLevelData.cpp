/*
 * Hands the fields of a spawner level to a visitor; the two income numbers carry no bound, so zero
 * and negative values are allowed for.
 */
#include "game/core/data/MinionSpawnerLevelData.h"

#include "game/core/entities/MinionSpawner.h"

namespace Halvorn::Core::Data {

void MinionSpawnerLevelData::Fields(Engine::FieldVisitor& v) {
    v("name", name);
    v("spawnerPrefab", spawnerPrefab);
    v("passiveIncome", passiveIncome);
    v("passiveIncomeTime", passiveIncomeTime);
    v("spawnedMinions", spawnedMinions);
}

}  // namespace Halvorn::Core::Data
