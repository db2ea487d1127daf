#include "game/core/entities/WeaponSpawner.h"

#include "engine/assets/ComponentRegistry.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(WeaponSpawner);

}  // namespace Halvorn::Core::Enitities
