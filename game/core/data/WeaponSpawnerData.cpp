/*
 * Registers the weapon spawner's levels as an asset and looks them up by number; the pointer
 * returned refers into `levels`, so changing that vector can invalidate it.
 */
#include "game/core/data/WeaponSpawnerData.h"
#include "engine/reflect/Registration.h"

namespace Halvorn::Core::Data {

HALVORN_ASSET(WeaponSpawnerData);

const WeaponSpawnerLevelData* WeaponSpawnerData::GetLevel(int level) const {
    if (levels.empty()) return nullptr;
    if (level <= 0) return &levels.front();
    if (level > static_cast<int>(levels.size())) return &levels.back();
    return &levels[static_cast<std::size_t>(level - 1)];
}

}  // namespace Halvorn::Core::Data
