/*
 * Hands the fields of a spawn timer to a visitor, with a lower bound of 0 on the three numbers.
 */
#include "game/core/data/MinionSpawnData.h"

#include "game/core/entities/Minion.h"

namespace Halvorn::Core::Data {

void MinionSpawnData::Fields(Engine::FieldVisitor& v) {
    v("name", name);
    v("minion", minion);
    v("amountPerSpawn", amountPerSpawn, Engine::AtLeast(0));
    v("timeToSpawn", timeToSpawn, Engine::AtLeast(0));
    v("spawnRange", spawnRange, Engine::AtLeast(0));
}

}  // namespace Halvorn::Core::Data
