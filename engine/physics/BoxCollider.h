#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A box of `size` around `center`, in the object's local space: it turns and scales with the
// object.
class BoxCollider : public Collider {
public:
    Vector3 center() const { return _center; }
    void center(const Vector3& value) { _center = value; }
    Vector3 size() const { return _size; }
    void size(const Vector3& value) { _size = value; }

    Shape worldShape() const override;
    void Fields(FieldVisitor& v) override;

private:
    Vector3 _center{0.0f};
    Vector3 _size{1.0f};
};

}  // namespace Engine
