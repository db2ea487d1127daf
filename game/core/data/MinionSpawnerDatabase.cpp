/*
 * Registers the list of minion spawner levels as an asset and turns a pointer to an entry back
 * into its level number.
 */
#include "game/core/data/MinionSpawnerDatabase.h"
#include "engine/reflect/Registration.h"

namespace Halvorn::Core::Data {

HALVORN_ASSET(MinionSpawnerDatabase);

int MinionSpawnerDatabase::GetLevel(const MinionSpawnerLevelData* levelData) const {
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (&levels[i] == levelData) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace Halvorn::Core::Data
