/*
 * Hands the fields of a mission to a visitor. Slot and weapon level have a lower bound of 1, the
 * required amount and the coin reward one of 0.
 */
#include "game/core/data/MissionData.h"

#include "game/core/entities/Minion.h"

namespace Halvorn::Core::Data {

void MissionData::Fields(Engine::FieldVisitor& v) {
    v("name", name);
    v("missionType", missionType);
    v("description", description);
    v("targetMinions", targetMinions);
    v("requiredAmount", requiredAmount, Engine::AtLeast(0));
    v("weaponSlot", weaponSlot, Engine::AtLeast(1));
    v("minWeaponLevel", minWeaponLevel, Engine::AtLeast(1));
    v("coinReward", coinReward, Engine::AtLeast(0));
    v("weaponReward", weaponReward);
}

}  // namespace Halvorn::Core::Data
