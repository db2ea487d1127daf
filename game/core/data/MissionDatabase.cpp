/*
 * Registers the mission list as an asset; it has no logic here.
 */
#include "game/core/data/MissionDatabase.h"

#include "engine/reflect/Registration.h"

namespace Halvorn::Core::Data {

HALVORN_ASSET(MissionDatabase);

}  // namespace Halvorn::Core::Data
