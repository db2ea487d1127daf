#include "game/core/entities/Minion.h"

#include "engine/assets/ComponentRegistry.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(Minion);

}  // namespace Halvorn::Core::Enitities
