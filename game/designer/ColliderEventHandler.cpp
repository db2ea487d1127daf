#include "game/designer/ColliderEventHandler.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

HALVORN_COMPONENT(ColliderEventHandler);

bool ColliderEventHandler::CollisionFilterCheck(const Engine::GameObject& target) const {
    const auto layers = static_cast<std::uint32_t>(filterByLayer);
    if (!(layers & (1u << target.layer()))) return false;
    return filterByTag.empty() || target.tag() == filterByTag;
}

void ColliderEventHandler::OnCollisionEnter(const Engine::Collision& contact) {
    if (contact.gameObject && CollisionFilterCheck(*contact.gameObject)) onCollisionEnter(contact);
}

void ColliderEventHandler::OnCollisionExit(const Engine::Collision& contact) {
    if (contact.gameObject && CollisionFilterCheck(*contact.gameObject)) onCollisionExit(contact);
}

void ColliderEventHandler::OnTriggerEnter(Engine::Collider& other) {
    if (CollisionFilterCheck(other.gameObject())) onTriggerEnter(&other);
}

void ColliderEventHandler::OnTriggerExit(Engine::Collider& other) {
    if (CollisionFilterCheck(other.gameObject())) onTriggerExit(&other);
}

void ColliderEventHandler::Fields(Engine::FieldVisitor& v) {
    v("filterByLayer", filterByLayer);
    v("filterByTag", filterByTag);
}
