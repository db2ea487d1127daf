#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"

namespace Engine {
class Collider;
class GameObject;
struct Collision;
}  // namespace Engine

// Passes the contacts of its object on to the handlers a designer binds, but only those that come
// from the chosen layers and, when a tag is given, from objects with exactly that tag. Kill volumes,
// pits and projectiles have no contact code of their own: they hear the field through this.
class ColliderEventHandler : public Engine::Component {
public:
    // Bit n lets contacts from layer n through; the empty set lets nothing through.
    std::int32_t filterByLayer = 0;
    // Empty string - no filter.
    std::string filterByTag;

    Engine::Callback<void(const Engine::Collision&)> onCollisionEnter;
    // Kept for designers' bindings; contacts are reported as they begin and end, so nothing raises it.
    Engine::Callback<void(const Engine::Collision&)> onCollisionStay;
    Engine::Callback<void(const Engine::Collision&)> onCollisionExit;
    Engine::Callback<void(Engine::Collider*)> onTriggerEnter;
    // Kept for designers' bindings; nothing raises it.
    Engine::Callback<void(Engine::Collider*)> onTriggerStay;
    Engine::Callback<void(Engine::Collider*)> onTriggerExit;

    bool CollisionFilterCheck(const Engine::GameObject& target) const;

    void OnCollisionEnter(const Engine::Collision& contact) override;
    void OnCollisionExit(const Engine::Collision& contact) override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    void Fields(Engine::FieldVisitor& v) override;
};
