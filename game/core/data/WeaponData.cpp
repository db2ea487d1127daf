/*
 * Hands the fields of a projectile entry to a visitor. The bounds ask for at least one projectile
 * per shot and one hit, and keep the spread within 0 to 180 degrees.
 */
#include "game/core/data/WeaponData.h"

#include "game/core/entities/Weapon.h"

namespace Halvorn::Core::Data {

void WeaponData::Fields(Engine::FieldVisitor& v) {
    v("weaponPrefab", weaponPrefab);
    v("damage", damage, Engine::AtLeast(0));
    v("amountPerShot", amountPerShot, Engine::AtLeast(1));
    v("speed", speed, Engine::AtLeast(0));
    v("hitsToRemove", hitsToRemove, Engine::AtLeast(1));
    v("spread", spread, Engine::Between(0, 180));
    v("spawnRange", spawnRange, Engine::AtLeast(0));
}

}  // namespace Halvorn::Core::Data
