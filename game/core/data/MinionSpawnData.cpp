#include "game/core/data/MinionSpawnData.h"

#include "game/core/entities/Minion.h"

namespace Halvorn::Core::Data {

void MinionSpawnData::Fields(Engine::FieldVisitor& v) {
    v("name", name);
    v("minion", minion);
    v("amountPerSpawn", amountPerSpawn);
    v("timeToSpawn", timeToSpawn);
    v("spawnRange", spawnRange);
}

}  // namespace Halvorn::Core::Data
