#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"

namespace Halvorn::Core::Enitities {

// The base of everything the field recycles: minions, projectiles, shells, effects, floating texts,
// flying coins. A pooled object is free exactly while its scene object is inactive, so giving it
// back means deactivating it; subclasses say how in the four operations below.
class PoolableObject : public Engine::Component {
public:
    // True when the object may be handed out.
    virtual bool CanBePooled() { return false; }
    // Puts the object into its free state.
    virtual void SetAsPoolable() {}
    // Puts a handed-out object into play.
    virtual void SetAsActive() {}
    // Gives the object back on behalf of another component.
    virtual void ReturnToPool() {}

    // Raised by a subclass when the object ends its life by its own rules, with the object itself.
    // An empty callback raises as a no-op, so no do-nothing entry is needed to make raising safe.
    Engine::Callback<void(PoolableObject*)> onDeath;

protected:
    PoolableObject() = default;
    PoolableObject(const PoolableObject&) = default;
};

}  // namespace Halvorn::Core::Enitities
