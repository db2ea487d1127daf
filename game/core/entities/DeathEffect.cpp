/*
 * Being enabled starts a countdown that ends by deactivating the object, and that inactive state
 * is itself what marks the effect as free for reuse.
 */
#include "game/core/entities/DeathEffect.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registration.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(DeathEffect);

void DeathEffect::OnEnable() {
    StartRoutine(Expire());
}

Engine::Routine DeathEffect::Expire() {
    co_await Engine::WaitForSeconds(_lifeTime);
    SetAsPoolable();
}

// Reads the object's own flag, so hiding a parent does not free the effect.
bool DeathEffect::CanBePooled() {
    return !gameObject().activeSelf();
}
void DeathEffect::SetAsPoolable() {
    gameObject().SetActive(false);
}
void DeathEffect::SetAsActive() {
    gameObject().SetActive(true);
}
void DeathEffect::ReturnToPool() {
    SetAsPoolable();
}

void DeathEffect::Fields(Engine::FieldVisitor& v) {
    v("_lifeTime", _lifeTime);
}

}  // namespace Halvorn::Core::Enitities
