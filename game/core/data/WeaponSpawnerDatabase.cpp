/*
 * Registers the numbered list of weapon spawner slots as an asset.
 */
#include "game/core/data/WeaponSpawnerDatabase.h"

#include "engine/reflect/Registration.h"

namespace Halvorn::Core::Data {

HALVORN_ASSET(WeaponSpawnerDatabase);

}  // namespace Halvorn::Core::Data
