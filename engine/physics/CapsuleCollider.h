#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A capsule around `center` along the local axis `direction` (0 x, 1 y, 2 z); `height` counts
// both rounded ends, so a height below twice the radius leaves a sphere.
class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return _center; }
    void center(const Vector3& value) { _center = value; }
    float radius() const { return _radius; }
    void radius(float value) { _radius = value; }
    float height() const { return _height; }
    void height(float value) { _height = value; }
    int direction() const { return _direction; }
    void direction(int axis);

    Shape worldShape() const override;
    void Fields(FieldVisitor& v) override;

private:
    Vector3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace Engine
