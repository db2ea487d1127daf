#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "game/core/entities/PooledObjectFactory.h"
#include "game/core/ui/FlyingResourceSprite.h"

namespace Halvorn::Core::UI {

// A burst of coins on the HUD: activating the object scatters pooled coin sprites around it,
// flies them to the target (the coin counter) where they fade, and deactivates it again. The
// sprites move on the fixed step, all of them in one loop, rather than by a tween each.
class FlyingResource : public Engine::Component {
public:
    Enitities::PooledObjectFactory onEmit;
    // Raised on every fixed step for every sprite that sits on the target.
    Engine::Callback<void(FlyingResource*)> onParticleCollision;

    // How far of the way to its goal a sprite moves on a step, `time` into a phase of `endTime`
    // seconds: accelerating, and at most the whole way. A phase of no length (a move delay of 0)
    // goes the whole way at once instead of dividing 0 by 0.
    static float StepFraction(float time, float endTime);
    // One step of a sprite's fade on the target: 40% of the way to transparent white in whole bytes.
    static Engine::Color FadeTowards(Engine::Color color, const unsigned char (&fade)[4]);

    void OnEnable() override;
    void Fields(Engine::FieldVisitor& v) override;

    const std::vector<Engine::Ref<FlyingResourceSprite>>& particles() const { return _particles; }

private:
    Engine::Routine Burst();
    void Emit();

    Engine::Ref<FlyingResourceSprite> _particle;
    float _raduis = 120.0f;
    float _moveDelay = 0.35f;
    int _amount = 12;
    Engine::Ref<Engine::Transform> _target;
    // Refs: a sprite destroyed by something else mid-burst is skipped, never touched.
    std::vector<Engine::Ref<FlyingResourceSprite>> _particles;
    std::vector<Engine::Vector3> _circlePositions;
};

}  // namespace Halvorn::Core::UI
