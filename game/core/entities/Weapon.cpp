/*
 * Moves a pooled projectile and spends its hits on contact. Init loads the numbers while the copy
 * is inactive, SetAsActive puts it into play, and DealDamage takes it out again. Being free is
 * simply being inactive, which is what the pool checks.
 */
#include "game/core/entities/Weapon.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registration.h"
#include "game/core/data/WeaponData.h"
#include "game/core/entities/Minion.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(Weapon);

void Weapon::Init(const Data::WeaponData& weaponData) {
    _damage = weaponData.damage;
    _moveSpeed = weaponData.speed;
    _hitsToRemove = weaponData.hitsToRemove;
}

void Weapon::DealDamage(Engine::Collider* col) {
    if (Minion* minion = col ? col->gameObject().GetComponent<Minion>() : nullptr)
        minion->TakeDamage(_damage);
    _hitsToRemove -= 1;
    if (_hitsToRemove <= 0) {
        // Listeners run before the deactivation, so they still find the projectile active and in
        // place.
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
    // Set anew each step, so collisions cannot slow the projectile or turn it off its forward
    // line.
    if (_rigid) _rigid->velocity(_rigid->transform().forward() * _moveSpeed);
    if (_colliderRigid) _colliderRigid->transform().localPosition(Engine::Vectors::zero);
}

void Weapon::Fields(Engine::FieldVisitor& v) {
    v("_rigid", _rigid);
    v("_colliderRigid", _colliderRigid);
}

void Weapon::Methods(Engine::MethodList& m) {
    m("DealDamage", &Weapon::DealDamage);
}

}  // namespace Halvorn::Core::Enitities
