#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/core/data/WeaponSpawnerLevelData.h"

namespace Halvorn::Core::Data {

// The levels of one kind of weapon spawner; level 1 is the first entry.
class WeaponSpawnerData {
public:
    // The record of a 1-based level, clamped to the list: levels 0 and below give the first, levels
    // past the end the last. Null when there are no levels.
    const WeaponSpawnerLevelData* GetLevel(int level) const;

    void Fields(Engine::FieldVisitor& v) { v("levels", levels); }

    std::vector<WeaponSpawnerLevelData> levels;
};

}  // namespace Halvorn::Core::Data
