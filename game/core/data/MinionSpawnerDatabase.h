#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/core/data/MinionSpawnerLevelData.h"

namespace Halvorn::Core::Data {

// Entry i describes minion spawner level i + 1; the last entry is the highest level.
class MinionSpawnerDatabase {
public:
    // The 1-based position of `levelData` in `levels` (compared by identity); 0 when it is not there.
    int GetLevel(const MinionSpawnerLevelData* levelData) const;

    void Fields(Engine::FieldVisitor& v) { v("levels", levels); }

    std::vector<MinionSpawnerLevelData> levels;
};

}  // namespace Halvorn::Core::Data
