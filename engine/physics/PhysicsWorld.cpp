#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PairDiff.h"

namespace Engine {

PhysicsWorld& PhysicsWorld::instance() {
    // Never destroyed: colliders of scenes torn down at exit still sign off from it.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

void PhysicsWorld::EnsureHooks() {
    if (!Runtime::HasHook(_stepHook))
        _stepHook = Runtime::AddHook(Phase::FixedStep, 0, [this] { Step(Time::fixedDeltaTime()); });
    if (!Runtime::HasHook(_settleHook))
        _settleHook = Runtime::AddHook(Phase::Settle, 0, [this] { Deliver(); });
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider._worldId >= 0) return;
    EnsureHooks();
    int id;
    if (!_freeIds.empty()) {
        // The lowest free id: pairs are handed out in id order, so a scene built the same way
        // hears its events in the same order, whatever came and went before it.
        std::pop_heap(_freeIds.begin(), _freeIds.end(), std::greater<>());
        id = _freeIds.back();
        _freeIds.pop_back();
    } else {
        id = int(_colliders.size());
        _colliders.push_back(nullptr);
        _bodyOf.push_back(nullptr);
        _shapes.emplace_back();
        _bounds.emplace_back();
        _layers.emplace_back();
    }
    collider._worldId = id;
    _colliders[std::size_t(id)] = &collider;
    _bodyOf[std::size_t(id)] = collider.attachedRigidbody();
}

void PhysicsWorld::Remove(Collider& collider) {
    const int id = collider._worldId;
    if (id < 0) return;
    // Its running contacts end now, while both sides can still be named; the others hear of it with
    // the buffered events (if a handler switched it off during delivery) or when the step or frame
    // settles, never from inside the call that switched it off.
    std::size_t kept = 0;
    for (const Contact& c : _contacts) {
        if (BroadPhase::First(c.key) == id || BroadPhase::Second(c.key) == id)
            _events.push_back(MakeEvent(false, c));
        else
            _contacts[kept++] = c;
    }
    _contacts.resize(kept);
    _colliders[std::size_t(id)] = nullptr;
    _bodyOf[std::size_t(id)] = nullptr;
    _bounds[std::size_t(id)] = Bounds{};
    _freeIds.push_back(id);
    std::push_heap(_freeIds.begin(), _freeIds.end(), std::greater<>());
    collider._worldId = -1;
}

void PhysicsWorld::Add(Rigidbody& body) {
    EnsureHooks();
    _bodies.push_back(&body);
    _bodiesCome.push_back(body.handle());
}

void PhysicsWorld::Remove(Rigidbody& body) {
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), &body), _bodies.end());
    _bodiesGone.push_back(&body);
}

void PhysicsWorld::Reset() {
    _contacts.clear();
    _events.clear();
    _bodiesGone.clear();
    _bodiesCome.clear();
}

void PhysicsWorld::Step(float dt) {
    for (Rigidbody* body : _bodies) body->Integrate(dt);
    UpdateShapes();
    FindContacts();
    Deliver();
}

void PhysicsWorld::SettleAttachments() {
    if (!_bodiesGone.empty()) {
        for (std::size_t id = 0; id < _colliders.size(); ++id)
            if (_colliders[id] && std::find(_bodiesGone.begin(), _bodiesGone.end(), _bodyOf[id]) != _bodiesGone.end())
                _bodyOf[id] = _colliders[id]->attachedRigidbody();
        _bodiesGone.clear();
    }
    for (ObjectHandle handle : _bodiesCome)
        if (auto* body = dynamic_cast<Rigidbody*>(ObjectRegistry::Resolve(handle)); body && body->isActiveAndEnabled())
            LookUpBodiesBelow(body->transform());
    _bodiesCome.clear();
}

void PhysicsWorld::LookUpBodiesBelow(const Transform& top) {
    for (const auto& component : top.gameObject().components())
        if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->_worldId >= 0)
            _bodyOf[std::size_t(collider->_worldId)] = collider->attachedRigidbody();
    for (int i = 0; i < top.childCount(); ++i) LookUpBodiesBelow(top.GetChild(i));
}

void PhysicsWorld::UpdateShapes() {
    SettleAttachments();
    // A crowd's colliders, their objects and transforms lie scattered in memory, and each is read
    // once a step: asking for the collider eight ahead and its object four ahead lets those reads
    // overlap with the work on the one at hand.
    constexpr std::size_t kColliderAhead = 8, kObjectAhead = 4;
    const std::size_t count = _colliders.size();
    for (std::size_t id = 0; id < count; ++id) {
        if (id + kColliderAhead < count)
            if (const Collider* ahead = _colliders[id + kColliderAhead]) __builtin_prefetch(ahead);
        if (id + kObjectAhead < count)
            if (const Collider* ahead = _colliders[id + kObjectAhead]) {
                __builtin_prefetch(&ahead->gameObject());
                __builtin_prefetch(&ahead->transform());
            }
        Collider* c = _colliders[id];
        if (!c) continue;
        _shapes[id] = c->worldShape();
        _bounds[id] = _shapes[id].bounds();
        _layers[id] = std::uint8_t(c->gameObject().layer());
    }
}

void PhysicsWorld::FindContacts() {
    for (int layer = 0; layer < 32; ++layer) _layerMasks[layer] = Physics::GetLayerCollisionMask(layer);
    const BroadPhase::Groups byLayer{_layers.data(), _layerMasks};
    _broadPhase.FindPairs(_bounds, _candidates, &byLayer);
    _found.clear();
    for (std::uint64_t key : _candidates) {
        const auto a = std::size_t(BroadPhase::First(key)), b = std::size_t(BroadPhase::Second(key));
        Rigidbody* bodyA = _bodyOf[a];
        Rigidbody* bodyB = _bodyOf[b];
        // Still things never meet, and parts of one body do not touch each other.
        if (bodyA == bodyB) continue;
        Contact contact{key, _colliders[a]->isTrigger() || _colliders[b]->isTrigger(), {}, {}};
        if (_shapes[a].Overlaps(_shapes[b], contact.point, contact.normal)) _found.push_back(contact);
    }
    // Exits go out before enters, so that moving from one volume into the next never shows
    // both at once.
    _enters.clear();
    DiffSortedPairs(
        _contacts, _found, [&](const Contact& c) { _enters.push_back(MakeEvent(true, c)); },
        [&](const Contact& c) { _events.push_back(MakeEvent(false, c)); });
    _events.insert(_events.end(), _enters.begin(), _enters.end());
    _contacts.swap(_found);
}

PhysicsWorld::Event PhysicsWorld::MakeEvent(bool enter, const Contact& c) const {
    return {enter,
            c.trigger,
            _colliders[std::size_t(BroadPhase::First(c.key))]->handle(),
            _colliders[std::size_t(BroadPhase::Second(c.key))]->handle(),
            c.point,
            c.normal};
}

void PhysicsWorld::Deliver() {
    // Events raised by handlers (a collider switched off in the middle of delivery) join the
    // end of the queue that is being worked through.
    if (_delivering) return;
    _delivering = true;
    for (std::size_t i = 0; i < _events.size(); ++i) {
        const Event e = _events[i];
        auto* first = dynamic_cast<Collider*>(ObjectRegistry::Resolve(e.first));
        auto* second = dynamic_cast<Collider*>(ObjectRegistry::Resolve(e.second));
        if (!first || !second) continue;
        Send(e, *first, *second, e.normal);
        Send(e, *second, *first, -e.normal);
    }
    _events.clear();
    _delivering = false;
}

void PhysicsWorld::Send(const Event& e, Collider& receiver, Collider& other, const Vector3& normal) {
    GameObject& own = receiver.gameObject();
    SendTo(own, e, other, normal);
    // A collider on a child also speaks for the body that carries it.
    if (Rigidbody* body = receiver.attachedRigidbody(); body && &body->gameObject() != &own)
        SendTo(body->gameObject(), e, other, normal);
}

void PhysicsWorld::SendTo(GameObject& object, const Event& e, Collider& other, const Vector3& normal) {
    // Triggers hear only the other collider: the record and its body look-up are for solid contacts.
    const Collision record = e.trigger ? Collision{}
                                       : Collision{&other, &other.gameObject(), other.attachedRigidbody(), e.point, normal};
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        // A handler may deactivate or destroy its own object: the rest of it hears nothing more.
        if (!object.activeInHierarchy() || object.destroyed()) return;
        Component& c = *components[i];
        if (!c.isActiveAndEnabled()) continue;
        if (e.trigger && e.enter)
            RunGuarded(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
        else if (e.trigger)
            RunGuarded(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
        else if (e.enter)
            RunGuarded(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(record); });
        else
            RunGuarded(c, "OnCollisionExit", [&] { c.OnCollisionExit(record); });
    }
}

}  // namespace Engine
