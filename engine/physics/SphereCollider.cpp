/*
 * Turns a sphere collider's local centre and radius into a world-space Shape and lists its fields
 * after those of the base Collider.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/Shape.h"
#include "engine/reflect/Registration.h"

namespace Engine {

Shape SphereCollider::worldShape() const {
    const Transform& t = transform();
    const Vector3 s = glm::abs(t.lossyScale());
    // Scales of (1, -3, 2) turn a radius of 0.5 into 1.5.
    return Shape::Sphere(t.TransformPoint(_center), _radius * std::max(s.x, std::max(s.y, s.z)));
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("_center", _center);
    v("_radius", _radius, AtLeast(0));
}

HALVORN_COMPONENT(SphereCollider);

}  // namespace Engine
