#include "game/core/data/LevelDatabase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/FieldRule.h"
#include "engine/reflect/Registration.h"

namespace Halvorn::Core::Data {

HALVORN_ASSET(LevelDatabase);

namespace {

// Goals and rewards grow by a factor per level; a whole number reads better on the panel, and a
// factor applied too many times stops at the largest amount rather than at infinity.
float Scaled(float value, float factor, int times) {
    const double scaled =
        std::round(static_cast<double>(value) * std::pow(static_cast<double>(factor), times));
    return static_cast<float>(std::min(scaled, static_cast<double>(std::numeric_limits<float>::max())));
}

}  // namespace

void LevelDatabase::Fields(Engine::FieldVisitor& v) {
    v("levelMissions", levelMissions);
    v("missionsPastLastLevel", missionsPastLastLevel);
    v("coinGoalGrowthPerLevel", coinGoalGrowthPerLevel, Engine::AtLeast(1));
    v("killGoalGrowthPerLevel", killGoalGrowthPerLevel, Engine::AtLeast(1));
    v("rewardGrowthPerLevel", rewardGrowthPerLevel, Engine::AtLeast(1));
    v("weaponLevelsPerLevel", weaponLevelsPerLevel, Engine::AtLeast(0));
}

MissionDatabase LevelDatabase::MissionsPastLastLevel(int level, int slotsLeft, int highestWeaponGoal) const {
    MissionDatabase made;
    if (!missionsPastLastLevel) return made;
    const int past = std::max(level - designedLevels(), 0);
    for (MissionData mission : missionsPastLastLevel->missions) {
        switch (mission.missionType) {
            case MissionType::Undefined: continue;
            case MissionType::WeaponSlotBuy:
                if (slotsLeft <= 0) continue;
                --slotsLeft;
                break;
            case MissionType::WeaponUpgrade: {
                const long long goal =
                    mission.minWeaponLevel + static_cast<long long>(weaponLevelsPerLevel) * past;
                if (goal > highestWeaponGoal) continue;
                mission.minWeaponLevel = static_cast<int>(goal);
                break;
            }
            case MissionType::Destroy:
                mission.requiredAmount = Scaled(mission.requiredAmount, killGoalGrowthPerLevel, past);
                break;
            case MissionType::CoinsCollect:
                mission.requiredAmount = Scaled(mission.requiredAmount, coinGoalGrowthPerLevel, past);
                break;
        }
        // A weapon promised where no slot is left would be a reward that pays nothing.
        if (mission.weaponReward) {
            if (slotsLeft > 0)
                --slotsLeft;
            else
                mission.weaponReward = false;
        }
        mission.coinReward = Scaled(mission.coinReward, rewardGrowthPerLevel, past);
        made.missions.push_back(std::move(mission));
    }
    return made;
}

}  // namespace Halvorn::Core::Data
