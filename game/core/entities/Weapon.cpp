#include "game/core/entities/Weapon.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/data/WeaponData.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(Weapon);

void Weapon::Init(const Data::WeaponData& weaponData) {
    _damage = weaponData.damage;
    _moveSpeed = weaponData.speed;
    _hitsToRemove = weaponData.hitsToRemove;
}

void Weapon::DealDamage(Engine::Collider& col) {
    (void)col;
    _hitsToRemove -= 1;
    if (_hitsToRemove <= 0) {
        onDeath(this);
        SetAsPoolable();
    }
}

bool Weapon::CanBePooled() {
    return !gameObject().activeSelf();
}

void Weapon::SetAsPoolable() {
    gameObject().SetActive(false);
}

void Weapon::SetAsActive() {
    gameObject().SetActive(true);
}

void Weapon::FixedUpdate() {
    if (_rigid) _rigid->velocity(_rigid->transform().forward() * _moveSpeed);
    if (_colliderRigid) _colliderRigid->transform().localPosition(Engine::Vectors::zero);
}

void Weapon::Fields(Engine::FieldVisitor& v) {
    v("_rigid", _rigid);
    v("_colliderRigid", _colliderRigid);
}

}  // namespace Halvorn::Core::Enitities
