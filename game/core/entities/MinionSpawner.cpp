#include "game/core/entities/MinionSpawner.h"

#include "engine/assets/ComponentRegistry.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(MinionSpawner);

}  // namespace Halvorn::Core::Enitities
