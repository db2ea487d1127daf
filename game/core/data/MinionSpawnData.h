#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"

namespace Halvorn::Core::Enitities {
class Minion;
}

namespace Halvorn::Core::Data {

// One spawn timer of a minion spawner level: which minion, how many, how often, how scattered.
class MinionSpawnData {
public:
    void Fields(Engine::FieldVisitor& v);

    std::string name;
    // Empty means the entry never spawns.
    Engine::Ref<Enitities::Minion> minion;
    int amountPerSpawn = 0;
    // Seconds between releases; 0 means never.
    float timeToSpawn = 0.0f;
    // Radius of the random offset in the horizontal plane around the spawn point.
    float spawnRange = 0.25f;
};

}  // namespace Halvorn::Core::Data
