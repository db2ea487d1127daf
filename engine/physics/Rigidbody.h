#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace Engine {

// A body the physics world moves on every fixed step: gravity adds to its velocity, the velocity
// moves its object, and its colliders (on its object or below it) take part in contacts as one
// moving thing. Bodies do not push one another: contacts are reported, not resolved. A kinematic
// body is moved only by whoever sets its transform; its velocity and gravity are ignored. A body
// below another body still moves by its own velocity and gravity, on top of what its parent does;
// one that should simply ride along is made kinematic.
class Rigidbody final : public Component {
public:
    Vector3 velocity() const { return _velocity; }
    void velocity(const Vector3& value) { _velocity = value; }
    // Radians per second about world axes.
    Vector3 angularVelocity() const { return _angularVelocity; }
    void angularVelocity(const Vector3& value) { _angularVelocity = value; }
    // Acceleration applied each step; zero for bodies that fly straight.
    Vector3 gravity() const { return _gravity; }
    void gravity(const Vector3& value) { _gravity = value; }
    bool isKinematic() const { return _isKinematic; }
    void isKinematic(bool value) { _isKinematic = value; }
    RigidbodyConstraints constraints() const { return _constraints; }
    void constraints(RigidbodyConstraints value) { _constraints = value; }

    Vector3 position() const;
    void position(const Vector3& value);

    // One step of motion: velocity from gravity, frozen axes cleared, then the move.
    void Integrate(float dt);

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 _velocity{0.0f};
    Vector3 _angularVelocity{0.0f};
    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
};

}  // namespace Engine
