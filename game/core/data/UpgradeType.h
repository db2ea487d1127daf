#pragma once

#include "engine/core/FieldVisitor.h"

namespace Halvorn::Core::Data {

// The four purchases; also the index into the upgrade levels and the choice of price list.
enum class UpgradeType : int { Weapon = 0, Minion = 1, Income = 2, WeaponSlot = 3 };

}  // namespace Halvorn::Core::Data

template <>
inline const char* const* Engine::FieldVisitor::EnumNames<Halvorn::Core::Data::UpgradeType>() {
    static const char* const names[] = {"Weapon", "Minion", "Income", "WeaponSlot", nullptr};
    return names;
}
