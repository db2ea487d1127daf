#pragma once

namespace Halvorn::Core::Data {

// What a mission counts; the goal and the text each kind shows are the mission manager's.
enum class MissionType : int { Undefined = 0, Destroy = 1, CoinsCollect = 2, WeaponSlotBuy = 3, WeaponUpgrade = 4 };

inline const char* const* EnumNames(MissionType) {
    static const char* const names[] = {"Undefined", "Destroy", "CoinsCollect", "WeaponSlotBuy", "WeaponUpgrade",
                                        nullptr};
    return names;
}

}  // namespace Halvorn::Core::Data
