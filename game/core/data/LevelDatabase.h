#pragma once

#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/FieldVisitor.h"
#include "game/core/data/MissionDatabase.h"

namespace Halvorn::Core::Data {

// Entry i holds the missions of level i, i being the save record's 0-based `level`. Past the last
// designed level the game goes on with `missionsPastLastLevel`, made harder level by level.
class LevelDatabase {
public:
    void Fields(Engine::FieldVisitor& v);

    std::vector<Engine::AssetRef<MissionDatabase>> levelMissions;
    // The missions of the first level past the designed ones; later levels scale them.
    Engine::AssetRef<MissionDatabase> missionsPastLastLevel;
    // Factors per level on the goals of CoinsCollect and of Destroy missions past the designed
    // levels: kills are bounded by how fast a full grid spawns, coins are not.
    float coinGoalGrowthPerLevel = 1.0f;
    float killGoalGrowthPerLevel = 1.0f;
    // Factor per level on the coin rewards past the designed levels.
    float rewardGrowthPerLevel = 1.0f;
    // Weapon levels added per level to the goals of WeaponUpgrade missions past the designed levels.
    int weaponLevelsPerLevel = 0;

    int designedLevels() const { return static_cast<int>(levelMissions.size()); }
    // The missions of `level` (0-based, at or past designedLevels()), made from
    // missionsPastLastLevel: only what can be completed there is kept. A slot mission, or a weapon
    // reward, each takes one of the `slotsLeft` slots the level can still open; a slot mission
    // without a slot left is dropped, and so is a weapon reward; a weapon goal above `highestWeaponGoal` is
    // dropped; an Undefined mission, which nothing advances, is dropped.
    MissionDatabase MissionsPastLastLevel(int level, int slotsLeft, int highestWeaponGoal) const;
};

}  // namespace Halvorn::Core::Data
