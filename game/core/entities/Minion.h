#pragma once

#include "game/core/entities/PoolableObject.h"

namespace Halvorn::Core::Enitities {

class Minion : public PoolableObject {
public:
};

}  // namespace Halvorn::Core::Enitities
