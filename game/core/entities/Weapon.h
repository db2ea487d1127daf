#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/PoolableObject.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Halvorn::Core::Data {
class WeaponData;
}

namespace Halvorn::Core::Enitities {

// A projectile: flies straight along its own forward at its speed and damages every minion it
// touches until its hits are used up, then goes back to its pool. Its whole state is the four
// numbers Init sets, so a recycled copy carries nothing over from its last flight.
class Weapon : public PoolableObject {
public:
    void Init(const Data::WeaponData& weaponData);
    // Bound in content to the trigger contacts of the projectile's collider: damages a minion on
    // the other side and uses up one hit, minion or not.
    void DealDamage(Engine::Collider* col);

    float moveSpeed() const { return _moveSpeed; }

    bool CanBePooled() override;
    void SetAsPoolable() override;
    void SetAsActive() override;

    // The fixed-step handler; public only because the engine lists the moment by its address.
    void FixedUpdate() override;

    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodList& m) override;

protected:
    Engine::Ref<Engine::Rigidbody> _rigid;
    // A body inside the projectile that must not drift from its centre.
    Engine::Ref<Engine::Rigidbody> _colliderRigid;
    float _damage = 0.0f;
    float _moveSpeed = 0.0f;
    int _hitsToRemove = 0;
};

}  // namespace Halvorn::Core::Enitities
