/*
 * Hands the two fields of a weapon number to a visitor under their keys.
 */
#include "game/core/data/WeaponSpawnerSlot.h"

#include "game/core/entities/WeaponSpawner.h"

namespace Halvorn::Core::Data {

void WeaponSpawnerSlot::Fields(Engine::FieldVisitor& v) {
    v("name", name);
    v("weaponSpawner", weaponSpawner);
}

}  // namespace Halvorn::Core::Data
