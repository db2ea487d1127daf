#pragma once

#include <string>
#include <vector>

#include "game/core/data/LevelDatabase.h"
#include "game/core/data/UpgradeDatabase.h"

namespace Halvorn::Core::Managers {

// Missions that can never be completed under their level's rules, and a game that would stop after
// its last designed level. Either leaves a player waiting for good, so such content must not ship.
class MissionContentCheck {
public:
    struct Problem {
        // The data asset (its name) and the place in its file.
        std::string asset;
        std::string location;
        std::string message;

        friend bool operator==(const Problem&, const Problem&) = default;
    };

    // `lastWeapon` is the highest weapon number of the weapon spawner database. A slot mission is
    // refused when the missions before it on its level may already have taken every slot that
    // level opens beyond what the earlier levels open (weaponSlotUnlock).
    static std::vector<Problem> Problems(const Data::LevelDatabase& levels, const std::string& levelsName,
                                         const Data::UpgradeDatabase& upgrades, int lastWeapon);
};

}  // namespace Halvorn::Core::Managers
