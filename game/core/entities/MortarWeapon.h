#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/entities/PooledObjectFactory.h"
#include "game/core/entities/Weapon.h"

namespace Engine {
class Collider;
class GameObject;
}  // namespace Engine

namespace Halvorn::Core::Enitities {

class DeathEffect;

// A mortar shell: hops in one arc, a fixed step at a time, with its damaging collider off and its
// model pitching over, then explodes where it lands. The collider is on for one fixed step after the landing,
// and the minions it touches then take the shell's damage.
class MortarWeapon : public Weapon {
public:
    // Launches the shell from where it stands: offset.x world units along its forward, in one hop
    // offset.y high, at its move speed.
    void StartFlight(Engine::Vector2 offset);

    // Asked for the explosion when the shell lands; the spawner sets it on every hand-out.
    PooledObjectFactory onDeathEffect;

    // The fixed-step handler; public only because the engine lists the moment by its address.
    void FixedUpdate() override;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    // A shell taken off the field mid-flight (a kill volume, its hits used up) must not land
    // later on: its flight ends with it.
    void OnDisable() override;

private:
    void Boom();

    struct Flight {
        Engine::Vector3 from, to;
        float height = 0.0f;
        float seconds = 0.0f;
        float elapsed = 0.0f;
    };
    Flight _flight;
    bool _flying = false;
    bool _landed = false;  // the blast is on for the step under way

    Engine::Ref<Engine::Collider> _collider;
    Engine::Ref<Engine::GameObject> _model;
    Engine::Ref<DeathEffect> _explosion;
};

}  // namespace Halvorn::Core::Enitities
