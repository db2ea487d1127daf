#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/core/data/MissionType.h"

namespace Halvorn::Core::Enitities {
class Minion;
}

namespace Halvorn::Core::Data {

// One mission of a level, as the designer enters it.
class MissionData {
public:
    void Fields(Engine::FieldVisitor& v);

    // A label for designers; the game never reads it.
    std::string name;
    MissionType missionType = MissionType::Undefined;
    // Shown to the player; "{0}" receives the mission's goal.
    std::string description;
    // For Destroy: the kinds of minion whose deaths count, by their GUID. Empty - All minions.
    std::vector<Engine::Ref<Enitities::Minion>> targetMinions;
    float requiredAmount = 0.0f;
    int weaponSlot = 0;
    int minWeaponLevel = 0;
    float coinReward = 0.0f;
    bool weaponReward = false;
};

}  // namespace Halvorn::Core::Data
