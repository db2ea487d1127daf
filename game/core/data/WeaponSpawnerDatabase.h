#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/core/data/WeaponSpawnerSlot.h"

namespace Halvorn::Core::Data {

// Entry n is weapon number n, indexed by the weapon-slot upgrade level and the slot unlock table.
class WeaponSpawnerDatabase {
public:
    void Fields(Engine::FieldVisitor& v) { v("weaponSpawnerSlots", weaponSpawnerSlots); }

    std::vector<WeaponSpawnerSlot> weaponSpawnerSlots;
};

}  // namespace Halvorn::Core::Data
