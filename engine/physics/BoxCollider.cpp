/*
 * Derives the world-space box from the object's transform on each call, storing just local values.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/Shape.h"
#include "engine/reflect/Registration.h"

namespace Engine {

Shape BoxCollider::worldShape() const {
    const Transform& t = transform();
    // The absolute value keeps half extents non-negative under a mirroring scale: size 2 at scale
    // -3 gives 3.
    return Shape::Box(t.TransformPoint(_center), t.rotation(), glm::abs(_size * t.lossyScale()) * 0.5f);
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("_center", _center);
    v("_size", _size);
}

HALVORN_COMPONENT(BoxCollider);

}  // namespace Engine
