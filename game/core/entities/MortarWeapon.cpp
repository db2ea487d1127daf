#include "game/core/entities/MortarWeapon.h"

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

void MortarWeapon::StartFlight(Engine::Vector2 offset) {
    _collider->enabled(false);
    Engine::Tween::Complete(transform(), false);

    const Engine::Vector3 start = transform().position();
    const Engine::Vector3 heading = _rigid->transform().forward();
    const float flightTime = offset.x / _moveSpeed;
    Engine::Tween::Jump(transform(), start + heading * offset.x, offset.y, 1, flightTime)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([this] { Boom(); });

    const float pitch = std::atan2(offset.y, offset.x) * 57.29578f;
    Engine::Tween::LocalRotate(_model->transform(), Engine::Vector3{pitch, 0.0f, 0.0f}, flightTime)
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
    Invoke([this] { SetAsPoolable(); }, Engine::Time::fixedDeltaTime());
}

void MortarWeapon::FixedUpdate() {
    if (_colliderRigid) _colliderRigid->transform().localPosition(Engine::Vectors::zero);
}

void MortarWeapon::OnDisable() {
    Engine::Tween::Kill(transform());
    if (_model) Engine::Tween::Kill(_model->transform());
}

void MortarWeapon::Fields(Engine::FieldVisitor& v) {
    Weapon::Fields(v);
    v("_collider", _collider);
    v("_model", _model);
    v("_explosion", _explosion);
}

}  // namespace Halvorn::Core::Enitities
