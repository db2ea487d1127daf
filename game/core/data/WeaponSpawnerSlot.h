#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"

namespace Halvorn::Core::Enitities {
class WeaponSpawner;
}

namespace Halvorn::Core::Data {

// One weapon number: the weapon spawner that stands in a slot holding it.
class WeaponSpawnerSlot {
public:
    void Fields(Engine::FieldVisitor& v);

    std::string name;
    // A WeaponSpawner or MortarWeaponSpawner template; its icon is the weapon's picture.
    Engine::Ref<Enitities::WeaponSpawner> weaponSpawner;
};

}  // namespace Halvorn::Core::Data
