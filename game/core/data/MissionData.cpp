#include "game/core/data/MissionData.h"

#include "game/core/entities/Minion.h"

namespace Halvorn::Core::Data {

void MissionData::Fields(Engine::FieldVisitor& v) {
    v("name", name);
    v("missionType", missionType);
    v("description", description);
    v("targetMinions", targetMinions);
    v("requiredAmount", requiredAmount);
    v("weaponSlot", weaponSlot);
    v("minWeaponLevel", minWeaponLevel);
    v("coinReward", coinReward);
    v("weaponReward", weaponReward);
}

}  // namespace Halvorn::Core::Data
