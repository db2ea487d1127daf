#include "game/core/entities/Minion.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace Halvorn::Core::Enitities {

void Minion::Fields(Engine::FieldVisitor& v) {
    v("_guid", _guid);
}

HALVORN_COMPONENT(Minion);

}  // namespace Halvorn::Core::Enitities
