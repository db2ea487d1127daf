#include "game/core/data/WeaponData.h"

#include "game/core/entities/Weapon.h"

namespace Halvorn::Core::Data {

void WeaponData::Fields(Engine::FieldVisitor& v) {
    v("weaponPrefab", weaponPrefab);
    v("damage", damage);
    v("amountPerShot", amountPerShot);
    v("speed", speed);
    v("hitsToRemove", hitsToRemove);
    v("spread", spread);
    v("spawnRange", spawnRange);
}

}  // namespace Halvorn::Core::Data
