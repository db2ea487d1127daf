#include "game/core/entities/Minion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registration.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/entities/DeathEffect.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(Minion);

namespace {

// Equal up to float rounding: a bar stays hidden on a minion that was never really hurt.
bool Approximately(float a, float b) {
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

void ShowImage(const Engine::Ref<Engine::UI::Image>& image, bool visible) {
    if (image) image->gameObject().SetActive(visible);
}

}  // namespace

Engine::Transform& Minion::OwnTransform() const {
    return _transform ? *_transform : transform();
}

bool Minion::InPlay() const {
    return gameObject().activeInHierarchy() && _hpCurrent > 0.0f;
}

void Minion::Awake() {
    Engine::ActiveSet<Minion>::Add(*this, _awakeSlot);
}

void Minion::OnDestroy() {
    Engine::ActiveSet<Minion>::Remove(_awakeSlot);
}

Minion::~Minion() {
    Engine::ActiveSet<Minion>::Remove(_awakeSlot);
}

void Minion::OnEnable() {
    _isFalling = false;
    _hpCurrent = _hp;
    if (_rigid) _rigid->constraints(_rigid->constraints() | Engine::RigidbodyConstraints::FreezePositionY);
    // The animator keeps the speed its last multiplier gave it: a copy handed out during a boost
    // walks at factor 1 but keeps its old stride until the spawner next announces a change.
    _moveSpeedMultiplier = 1.0f;
    UpdateHPBar();
}

void Minion::FixedUpdate() {
    if (_hpCurrent <= 0.0f || _isFalling) return;
    // Looked up once: the whole crowd walks on every step.
    if (Engine::Rigidbody* body = _rigid.get())
        body->velocity({0.0f, 0.0f, _moveSpeed * _moveSpeedMultiplier});
}

void Minion::UpdateHPBar() {
    const bool hurt = !Approximately(_hpCurrent, _hp);
    ShowImage(_healthBarBack, hurt);
    ShowImage(_healthBarFill, hurt);
    // A canvas with nothing to show is switched off too, so the UI does not lay out the bars of a
    // whole unhurt crowd every frame.
    if (_canvas && &_canvas->gameObject() != &gameObject()) _canvas->gameObject().SetActive(hurt);
    // A minion designed with no hit points shows an empty bar rather than dividing by zero.
    if (_healthBarFill) _healthBarFill->fillAmount(_hp > 0.0f ? _hpCurrent / _hp : 0.0f);
}

void Minion::TakeDamage(float damage) {
    if (!InPlay()) return;
    _hpCurrent -= damage;
    Engine::Transform& own = OwnTransform();
    const Engine::Vector3 position = own.position();
    onDamage(damage, position);
    UpdateHPBar();
    if (_hpCurrent > 0.0f) return;

    // The effect first, then the kill report (the kill is counted before the coins are paid),
    // then the coins, then back to the pool.
    if (PoolableObject* effect = onDeathEffect(_deathEffect.get(), position, own.rotation()))
        effect->SetAsActive();
    onDeath(this);
    onDrop(_coinsPerKill, position);
    SetAsPoolable();
}

void Minion::Fall() {
    _isFalling = true;
    // Toggled, not cleared: the first fall after an enable releases the body to gravity.
    if (_rigid) _rigid->constraints(_rigid->constraints() ^ Engine::RigidbodyConstraints::FreezePositionY);
}

void Minion::SetCamera(Engine::Camera* camera) {
    if (!_canvas || _canvas->hasWorldCamera() || !camera) return;
    _canvas->worldCamera(camera);
    _canvas->transform().rotation(camera->transform().rotation());
}

void Minion::SetSpeedMultiplier(float mulitplier) {
    _moveSpeedMultiplier = mulitplier;
    if (_animator) _animator->speed(mulitplier);
}

bool Minion::CanBePooled() {
    return !gameObject().activeSelf();
}
void Minion::SetAsPoolable() {
    gameObject().SetActive(false);
}
void Minion::SetAsActive() {
    gameObject().SetActive(true);
}
void Minion::ReturnToPool() {
    SetAsPoolable();
}

void Minion::Fields(Engine::FieldVisitor& v) {
    v("_collider", _collider);
    v("_rigid", _rigid);
    v("_transform", _transform);
    v("_animator", _animator);
    v("_canvas", _canvas);
    v("_healthBarBack", _healthBarBack);
    v("_healthBarFill", _healthBarFill);
    v("_hp", _hp, Engine::AtLeast(0));
    v("_coinsPerKill", _coinsPerKill, Engine::AtLeast(0));
    v("_moveSpeed", _moveSpeed, Engine::AtLeast(0));
    v("_deathEffect", _deathEffect);
    v("_guid", _guid);
}

}  // namespace Halvorn::Core::Enitities
