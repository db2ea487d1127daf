#include "game/core/entities/Weapon.h"

#include "engine/assets/ComponentRegistry.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(Weapon);

}  // namespace Halvorn::Core::Enitities
