#pragma once

#include "engine/core/Component.h"

namespace Halvorn::Core::Enitities {

class MinionSpawner : public Engine::Component {
public:
};

}  // namespace Halvorn::Core::Enitities
