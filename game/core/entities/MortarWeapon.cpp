/*
 * Moves a shell along an arc worked out from elapsed time, then turns its collider on for one
 * physics step as the blast. StartFlight sets up the flight, FixedUpdate advances it and calls
 * Boom on arrival, and the next FixedUpdate deactivates the shell. Disabling it at any point
 * clears both phases.
 */
#include "game/core/entities/MortarWeapon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registration.h"
#include "engine/tween/Tween.h"
#include "game/core/entities/DeathEffect.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(MortarWeapon);

// The offset's x is the distance along the heading and its y the height of the arc: at speed 10, a
// distance of 20 takes 2 seconds.
void MortarWeapon::StartFlight(Engine::Vector2 offset) {
    _collider->enabled(false);
    const Engine::Vector3 start = transform().position();
    const Engine::Vector3 heading = _rigid->transform().forward();
    _flight = {start, start + heading * offset.x, offset.y, offset.x / _moveSpeed, 0.0f};
    _flying = true;
    _landed = false;

    const float pitch = std::atan2(offset.y, offset.x) * 57.29578f;
    Engine::Tween::LocalRotate(_model->transform(), Engine::Vector3{pitch, 0.0f, 0.0f}, _flight.seconds)
        .SetEase(Engine::Ease::Linear)
        .From(Engine::Rotation::Euler(-pitch, 0.0f, 0.0f));
}

void MortarWeapon::Boom() {
    _collider->enabled(true);
    if (!onDeathEffect.empty()) {
        if (PoolableObject* explosion =
                onDeathEffect(_explosion.get(), transform().position(), transform().rotation()))
            explosion->SetAsActive();
    }
    _landed = true;
}

// The flight and the blast go by fixed steps, as the hits they make do: where a shell lands and
// whom its blast meets are the same at any frame rate.
void MortarWeapon::FixedUpdate() {
    if (_colliderRigid) _colliderRigid->transform().localPosition(Engine::Vectors::zero);
    if (_landed) {
        // The blast has had its one physics step.
        _landed = false;
        SetAsPoolable();
        return;
    }
    if (!_flying) return;
    _flight.elapsed += Engine::Time::fixedDeltaTime();
    // A flight of no duration lands on its first step instead of dividing by zero, and the cap
    // stops a late step from overshooting the target.
    const float k = _flight.seconds > 0.0f ? std::min(_flight.elapsed / _flight.seconds, 1.0f) : 1.0f;
    Engine::Vector3 at = _flight.from + (_flight.to - _flight.from) * k;
    // The factor is 0 at both ends and 1 halfway: with a height of 3 the shell is raised 2.25 at k
    // = 0.25 and 3 at k = 0.5.
    at.y += 4.0f * k * (1.0f - k) * _flight.height;
    transform().position(at);
    if (k < 1.0f) return;
    _flying = false;
    Boom();
}

void MortarWeapon::OnDisable() {
    _flying = false;
    _landed = false;
    if (_model) Engine::Tween::Kill(_model->transform());
}

void MortarWeapon::Fields(Engine::FieldVisitor& v) {
    Weapon::Fields(v);
    v("_collider", _collider);
    v("_model", _model);
    v("_explosion", _explosion);
}

}  // namespace Halvorn::Core::Enitities
