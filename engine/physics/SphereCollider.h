#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A ball around `center` (in the object's local space); the object's largest scale scales the
// radius, so a scaled sphere stays a sphere.
class SphereCollider : public Collider {
public:
    Vector3 center() const { return _center; }
    void center(const Vector3& value) { _center = value; }
    float radius() const { return _radius; }
    void radius(float value) { _radius = value; }

    Shape worldShape() const override;
    void Fields(FieldVisitor& v) override;

private:
    Vector3 _center{0.0f};
    float _radius = 0.5f;
};

}  // namespace Engine
