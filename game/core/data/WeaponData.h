#pragma once

#include "engine/core/FieldVisitor.h"

namespace Halvorn::Core::Enitities {
class Weapon;
}

namespace Halvorn::Core::Data {

// One kind of projectile released on every shot, and how it is aimed.
class WeaponData {
public:
    void Fields(Engine::FieldVisitor& v);

    // A Weapon or MortarWeapon template; empty means the entry is skipped.
    Engine::Ref<Enitities::Weapon> weaponPrefab;
    float damage = 0.0f;
    int amountPerShot = 0;
    float speed = 0.0f;
    int hitsToRemove = 0;
    // Full width in degrees of the random turn about the vertical axis.
    float spread = 0.0f;
    // Full width in world units of the random shift along the spawn point's right axis.
    float spawnRange = 0.0f;
};

}  // namespace Halvorn::Core::Data
