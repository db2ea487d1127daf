#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "game/core/data/MinionSpawnerDatabase.h"
#include "game/core/data/UpgradeDatabase.h"

namespace Halvorn::Core::Managers {

// Content in which a first run cannot finish the tutorial. Two of its steps stop the game clock
// until the player buys a spawner and merges it with the first one; if the content makes either
// impossible the game stands still for good, and since an unfinished tutorial clears the saves at
// every launch, no later start gets past it either.
class TutorialContentCheck {
public:
    // One sentence per problem, for the designer; none when the tutorial can be finished.
    // `gridSize` is the minion grid's columns (x) and rows (y).
    static std::vector<std::string> Problems(Engine::Vector3Int gridSize,
                                             const Data::MinionSpawnerDatabase* spawners,
                                             const Data::UpgradeDatabase* upgrades);
};

}  // namespace Halvorn::Core::Managers
