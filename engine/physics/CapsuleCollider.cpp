/*
 * Turns the stored centre, radius, height and axis into a world-space segment with a radius, read
 * from the transform afresh on each call.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/Shape.h"
#include "engine/reflect/Registration.h"

namespace Engine {

void CapsuleCollider::direction(int axis) {
    if (axis < 0 || axis > 2)
        throw ArgumentError("capsule direction must be 0, 1 or 2, not " + std::to_string(axis));
    _direction = axis;
}

Shape CapsuleCollider::worldShape() const {
    const Transform& t = transform();
    const Vector3 s = glm::abs(t.lossyScale());
    const int i = _direction, j = (i + 1) % 3, k = (i + 2) % 3;
    // The cross-section stays round, so the larger of the two cross scales wins: scales 1 and 3
    // triple the radius.
    const float radius = _radius * std::max(s[j], s[k]);
    // Half the distance between the cap centres: at scale 1 and radius 0.5, height 2 gives 0.5,
    // while height 0.8 gives -0.1, clamped to 0.
    const float half = std::max(0.0f, _height * s[i] * 0.5f - radius);
    Vector3 axis{0.0f};
    axis[i] = 1.0f;
    const Vector3 centre = t.TransformPoint(_center);
    const Vector3 along = t.rotation() * axis * half;
    return Shape::Capsule(centre - along, centre + along, radius);
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("_center", _center);
    v("_radius", _radius, AtLeast(0));
    v("_height", _height, AtLeast(0));
    v("_direction", _direction, Between(0, 2));
    // worldShape indexes vectors with this, so it must stay within 0 to 2.
    _direction = std::clamp(_direction, 0, 2);
}

HALVORN_COMPONENT(CapsuleCollider);

}  // namespace Engine
