/*
 * Turns contacts with the pit's two volumes into a fall and then a return to the pool, ignoring
 * colliders without a minion.
 */
#include "game/core/entities/PitTrap.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registration.h"
#include "game/core/entities/Minion.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(PitTrap);

namespace {
// Looks only on the collider's own object, so the Minion component has to sit beside the collider.
Minion* MinionOf(Engine::Collider* col) {
    return col ? col->gameObject().GetComponent<Minion>() : nullptr;
}
}  // namespace

void PitTrap::OnPitStarted(Engine::Collider* col) {
    if (Minion* minion = MinionOf(col)) minion->Fall();
}

void PitTrap::OnPitEnd(Engine::Collider* col) {
    if (Minion* minion = MinionOf(col)) minion->ReturnToPool();
}

void PitTrap::Methods(Engine::MethodList& m) {
    m("OnPitStarted", &PitTrap::OnPitStarted);
    m("OnPitEnd", &PitTrap::OnPitEnd);
}

}  // namespace Halvorn::Core::Enitities
