#pragma once

#include "engine/core/Callback.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/core/entities/PoolableObject.h"

namespace Halvorn::Core::Enitities {

// How every part of the field obtains a pooled copy of a template at a pose: the pool manager's
// GetNext, handed to each user as a callback. The copy comes back still inactive (the caller sets
// it up, then calls SetAsActive), or null when there is nothing to give.
using PooledObjectFactory =
    Engine::Callback<PoolableObject*(PoolableObject* poolable, Engine::Vector3 position, Engine::Quaternion rotation)>;

}  // namespace Halvorn::Core::Enitities
