#pragma once

#include "engine/core/Routine.h"
#include "game/core/entities/PoolableObject.h"

namespace Halvorn::Core::Enitities {

// A one-shot effect (a minion's death, a shell's explosion) that goes back to its pool by itself
// `_lifeTime` seconds of game time after it was put into play.
class DeathEffect : public PoolableObject {
public:
    bool CanBePooled() override;
    void SetAsPoolable() override;
    void SetAsActive() override;
    void ReturnToPool() override;

    float lifeTime() const { return _lifeTime; }

    void Fields(Engine::FieldVisitor& v) override;
    // Each activation starts its own countdown; deactivating the effect early ends it.
    void OnEnable() override;

private:
    Engine::Routine Expire();

    float _lifeTime = 0.0f;
};

}  // namespace Halvorn::Core::Enitities
