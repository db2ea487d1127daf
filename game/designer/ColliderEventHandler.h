#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ContentEvent.h"
#include "engine/core/LayerMask.h"

namespace Engine {
class Collider;
class GameObject;
struct Collision;
}  // namespace Engine

// Passes the contacts of its object on to the methods a designer binds in content, but only those
// that come from the chosen layers and, when a tag is given, from objects with exactly that tag.
// Kill volumes, pits and projectiles have no contact code of their own: they hear the field
// through this. Every event passes the collider on the other side: for a solid contact that is
// the collider of the contact record (content events carry objects, not records).
class ColliderEventHandler : public Engine::Component {
public:
    // Contacts from layers outside the set are ignored; the empty set ignores every contact.
    Engine::LayerMask filterByLayer;
    // Empty string - no filter.
    std::string filterByTag;

    Engine::ContentEvent<Engine::Collider&> onCollisionEnter{"onCollisionEnter"};
    // Kept for designers' bindings; contacts are reported as they begin and end, so nothing raises it.
    Engine::ContentEvent<Engine::Collider&> onCollisionStay{"onCollisionStay"};
    Engine::ContentEvent<Engine::Collider&> onCollisionExit{"onCollisionExit"};
    Engine::ContentEvent<Engine::Collider&> onTriggerEnter{"onTriggerEnter"};
    // Kept for designers' bindings; nothing raises it.
    Engine::ContentEvent<Engine::Collider&> onTriggerStay{"onTriggerStay"};
    Engine::ContentEvent<Engine::Collider&> onTriggerExit{"onTriggerExit"};

    bool CollisionFilterCheck(const Engine::GameObject& target) const;

    void OnCollisionEnter(const Engine::Collision& contact) override;
    void OnCollisionExit(const Engine::Collision& contact) override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    void Fields(Engine::FieldVisitor& v) override;

private:
    void Relay(const Engine::ContentEvent<Engine::Collider&>& event, Engine::Collider& other) const;
};
