#include "game/core/entities/Killbox.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registration.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(Killbox);

void Killbox::RemoveObject(Engine::Collider* col) {
    // A projectile's collider may sit on a child of the pooled object: the nearest one above counts.
    PoolableObject* poolable = col ? col->gameObject().GetComponentInParent<PoolableObject>() : nullptr;
    onCollision(poolable);
}

void Killbox::Methods(Engine::MethodList& m) {
    m("RemoveObject", &Killbox::RemoveObject);
}

}  // namespace Halvorn::Core::Enitities
