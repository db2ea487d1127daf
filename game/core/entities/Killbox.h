#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/MethodList.h"
#include "game/core/entities/PoolableObject.h"

namespace Engine {
class Collider;
}

namespace Halvorn::Core::Enitities {

// A volume at the edge of the field that hands everything pooled entering it back to its owner
// (the pool manager's ReturnToPool), without a kill or coins. Its contacts come through the
// collision relay on the volume.
class Killbox : public Engine::Component {
public:
    // Raised with the pooled object that touched the volume, or null when there was none.
    Engine::Callback<void(PoolableObject*)> onCollision;

    // Bound to the relay's trigger contact.
    void RemoveObject(Engine::Collider* col);

    void Methods(Engine::MethodList& m) override;
};

}  // namespace Halvorn::Core::Enitities
