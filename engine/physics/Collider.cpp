/*
 * Enters a collider in the physics world while it is enabled, and derives its bounds and ray tests
 * from the shape its subclass builds.
 */
#include "engine/physics/Collider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/Shape.h"

namespace Engine {

// Climbs from the collider's own object to the root, so the nearest enabled body wins.
// PhysicsWorld caches the answer and asks again when bodies come or go.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* body = GameObject::As<Rigidbody>(c.get()); body && body->isActiveAndEnabled())
                return body;
    return nullptr;
}

Bounds Collider::bounds() const {
    return worldShape().bounds();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float distance;
    Vector3 normal;
    // A miss returns before `hit` is written, so the caller's record keeps its contents.
    if (!worldShape().Raycast(ray, maxDistance, distance, normal)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    return true;
}

void Collider::Fields(FieldVisitor& v) {
    v("_isTrigger", _isTrigger);
}

void Collider::OnEnable() {
    PhysicsWorld::instance().Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::instance().Remove(*this);
}

}  // namespace Engine
