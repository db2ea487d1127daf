/*
 * Filters contacts by layer and tag and raises the matching content event. The four contact
 * overrides go through Relay, which asks CollisionFilterCheck about the object on the other side
 * before it raises anything.
 */
#include "game/designer/ColliderEventHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Registration.h"

HALVORN_COMPONENT(ColliderEventHandler);

// Both filters have to pass, so a matching tag does not help an object on a layer outside the set.
// Tags compare whole: a filter of "Enemy" does not let "EnemyBoss" through.
bool ColliderEventHandler::CollisionFilterCheck(const Engine::GameObject& target) const {
    if (!filterByLayer.Contains(target.layer())) return false;
    return filterByTag.empty() || target.tag() == filterByTag;
}

void ColliderEventHandler::Relay(const Engine::ContentEvent<Engine::Collider&>& event,
                                 Engine::Collider& other) const {
    if (CollisionFilterCheck(other.gameObject())) event.Raise(*this, other);
}

// A record without a collider is dropped, since Relay needs a reference to pass on.
void ColliderEventHandler::OnCollisionEnter(const Engine::Collision& contact) {
    if (contact.collider) Relay(onCollisionEnter, *contact.collider);
}

void ColliderEventHandler::OnCollisionExit(const Engine::Collision& contact) {
    if (contact.collider) Relay(onCollisionExit, *contact.collider);
}

void ColliderEventHandler::OnTriggerEnter(Engine::Collider& other) {
    Relay(onTriggerEnter, other);
}

void ColliderEventHandler::OnTriggerExit(Engine::Collider& other) {
    Relay(onTriggerExit, other);
}

void ColliderEventHandler::Fields(Engine::FieldVisitor& v) {
    v("filterByLayer", filterByLayer);
    v("filterByTag", filterByTag);
    v("onCollisionEnter", onCollisionEnter);
    v("onCollisionStay", onCollisionStay);
    v("onCollisionExit", onCollisionExit);
    v("onTriggerEnter", onTriggerEnter);
    v("onTriggerStay", onTriggerStay);
    v("onTriggerExit", onTriggerExit);
}
