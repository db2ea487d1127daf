#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/detail/BroadPhase.h"
#include "engine/physics/detail/Shape.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The one physics world. It joins the frame with its first collider or body, as a fixed-step hook:
// after the fixed-step moments (which set velocities) and before the routines that wait for a
// fixed step. Each step moves the bodies, finds the contacts and only then hands out the enter and
// exit events, so handlers may deactivate, destroy or move things freely. Contacts that end
// because a collider is switched off or destroyed are handed out at the end of the step or frame
// (the Settle phase), before anything destroyed is freed; see docs/lifecycle.md.
class PhysicsWorld {
public:
    static PhysicsWorld& instance();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    void Step(float dt);
    // Forgets running contacts and undelivered events (part of the engine's reset between tests,
    // once every collider has left).
    void Reset();

    // Every collider in the world, in no particular order.
    template <class F>
    void ForEachCollider(F&& fn) const {
        for (Collider* c : _colliders)
            if (c) fn(*c);
    }
    std::size_t contactCount() const { return _contacts.size(); }

private:
    struct Contact {
        std::uint64_t key;
        bool trigger;
        Vector3 point;
        Vector3 normal;  // from the pair's first collider towards its second
        bool operator<(const Contact& o) const { return key != o.key ? key < o.key : trigger < o.trigger; }
    };
    struct Event {
        bool enter;
        bool trigger;
        ObjectHandle first;
        ObjectHandle second;
        Vector3 point;
        Vector3 normal;
    };

    PhysicsWorld() = default;
    void EnsureHooks();
    void SettleAttachments();
    void LookUpBodiesBelow(const Transform& top);
    void UpdateShapes();
    void FindContacts();
    Event MakeEvent(bool enter, const Contact& c) const;
    void Deliver();
    void Send(const Event& e, Collider& receiver, Collider& other, const Vector3& normal);
    void SendTo(GameObject& object, const Event& e, Collider& other, const Vector3& normal);

    std::vector<Collider*> _colliders;  // by world id; null where an id is free
    std::vector<Rigidbody*> _bodyOf;    // by world id
    std::vector<Shape> _shapes;         // by world id
    std::vector<Bounds> _bounds;        // by world id; empty where an id is free
    std::vector<std::uint8_t> _layers;  // by world id, as the step began
    std::uint32_t _layerMasks[32] = {};
    std::vector<int> _freeIds;
    std::vector<Rigidbody*> _bodies;
    // Bodies that left or joined since the last step: only the colliders they carried, or that sit
    // below them, look up their body again. Pooled things switch bodies on and off nearly every step,
    // so looking up every collider whenever any body changed would cost more than the contacts.
    std::vector<const Rigidbody*> _bodiesGone;  // compared, never followed: they may be freed
    std::vector<ObjectHandle> _bodiesCome;

    BroadPhase _broadPhase;
    std::vector<std::uint64_t> _candidates;
    std::vector<Contact> _contacts;  // ascending, as the broadphase hands pairs out
    std::vector<Contact> _found;
    std::vector<Event> _events;
    std::vector<Event> _enters;
    bool _delivering = false;
    int _stepHook = 0;
    int _settleHook = 0;
};

}  // namespace Engine
