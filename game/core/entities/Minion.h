#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/ActiveSet.h"
#include "game/core/entities/PoolableObject.h"
#include "game/core/entities/PooledObjectFactory.h"

namespace Engine {
class Animator;
class Camera;
class Collider;
class Rigidbody;
class Transform;
namespace UI {
class Canvas;
class Image;
}  // namespace UI
}  // namespace Engine

namespace Halvorn::Core::Enitities {

class DeathEffect;

// The walking enemy. It walks along world +z until a weapon kills it (effect, kill report, coins,
// back to its pool), a pit drops it or the kill volume frees it (neither pays). A health bar above
// it shows once it has been hurt.
class Minion final : public PoolableObject {
public:
    // Raised once at death with the coins it is worth and where it died.
    Engine::Callback<void(float coins, Engine::Vector3 position)> onDrop;
    // Raised on every hit with the damage taken and where.
    Engine::Callback<void(float damage, Engine::Vector3 position)> onDamage;
    // Asked for a copy of the death effect where the minion dies.
    PooledObjectFactory onDeathEffect;

    float coinsPerKill() const { return _coinsPerKill; }
    float moveSpeed() const { return _moveSpeed; }
    const std::string& GUID() const { return _guid; }
    // Set once this copy listens to a spawner's speed changes; kept through pooling, so a copy is
    // attached to one spawner (or whatever that one merges into) for its whole life.
    bool subscribedForMultiplierEvent() const { return _subscribedForMultiplierEvent; }
    void subscribedForMultiplierEvent(bool value) { _subscribedForMultiplierEvent = value; }

    // A hit. Only a minion in play can be hurt: a second projectile in the step that killed it,
    // or one landing after it went back to its pool, changes nothing and pays nothing.
    void TakeDamage(float damage);
    // Drops the minion into a pit: the fixed step stops driving it and gravity takes it.
    void Fall();
    // Turns the health bar's canvas to the camera, once per copy.
    void SetCamera(Engine::Camera* camera);
    void SetSpeedMultiplier(float mulitplier);

    bool CanBePooled() override;
    void SetAsPoolable() override;
    void SetAsActive() override;
    void ReturnToPool() override;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Fields(Engine::FieldVisitor& v) override;
    ~Minion() override;

    // Every minion that has woken and is not destroyed, in no particular order: the few objects
    // a count of the field walks, instead of the whole scene.
    static const std::vector<Minion*>& awake() { return Engine::ActiveSet<Minion>::items(); }

private:
    void UpdateHPBar();
    Engine::Transform& OwnTransform() const;
    bool InPlay() const;

    // Components
    Engine::Ref<Engine::Collider> _collider;
    Engine::Ref<Engine::Rigidbody> _rigid;
    Engine::Ref<Engine::Transform> _transform;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::UI::Canvas> _canvas;
    Engine::Ref<Engine::UI::Image> _healthBarBack;
    Engine::Ref<Engine::UI::Image> _healthBarFill;
    // Data
    float _hp = 0.0f;
    float _coinsPerKill = 0.0f;
    float _moveSpeed = 0.0f;
    Engine::Ref<DeathEffect> _deathEffect;
    std::string _guid;

    float _hpCurrent = 0.0f;
    bool _isFalling = false;
    float _moveSpeedMultiplier = 1.0f;
    bool _subscribedForMultiplierEvent = false;
    Engine::ActiveSet<Minion>::Slot _awakeSlot;
};

}  // namespace Halvorn::Core::Enitities
