#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"

namespace Engine {

class Rigidbody;
struct Bounds;
struct Shape;

// A volume that takes part in contacts and raycasts while it is enabled and its object active.
// A trigger reports overlaps (OnTriggerEnter/Exit) to both sides; two solid colliders report
// OnCollisionEnter/Exit with a Collision record. Either way nothing is pushed apart. A collider
// moves with the first body found on its object or above it; a pair is only tested when at
// least one side has a body, its layers touch in the collision matrix, and the two sides are
// not on the same body.
//
// When a collider leaves the world (switched off, its object deactivated or destroyed) while it
// touches others, each of those contacts ends at once with an exit, so a count kept from enters
// and exits always returns to zero. An event reaches only components that are active and
// enabled on an object that is active and not being destroyed: so the other side always hears
// the exit, and the leaving side only when just the collider was switched off. An object that is
// deactivated or destroyed, even by a handler in the middle of delivery, hears nothing more.
// Exits raised inside the delivery of a step queue behind the events already waiting, so the
// other side of a pair always hears its enter before its exit.
class Collider : public Component {
public:
    bool isTrigger() const { return _isTrigger; }
    void isTrigger(bool value) { _isTrigger = value; }

    // The body that carries this collider: the first enabled one on its object or an ancestor.
    Rigidbody* attachedRigidbody() const;
    // The volume where the transforms put it now.
    virtual Shape worldShape() const = 0;
    Bounds bounds() const;
    bool Raycast(const Ray& ray, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity()) const;

    void Fields(FieldVisitor& v) override;

protected:
    Collider() = default;
    Collider(const Collider& other) : Component(other), _isTrigger(other._isTrigger) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    int _worldId = -1;
};

}  // namespace Engine
