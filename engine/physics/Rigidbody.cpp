/*
 * Moves a body by its velocities, which are kept here while position and rotation live in the
 * transform. Integrate adds gravity first and moves by the new velocity: from rest, a dt of 0.02
 * gives -0.1962 on y and a move of -0.003924. Enabling and disabling the component adds it to and
 * removes it from the physics world. Fields visits the settings but not the velocities.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/reflect/Registration.h"

namespace Engine {

Vector3 Rigidbody::position() const {
    return transform().position();
}

void Rigidbody::position(const Vector3& value) {
    transform().position(value);
}

void Rigidbody::Integrate(float dt) {
    if (_isKinematic) return;
    _velocity += _gravity * dt;
    // A frozen axis holds its velocity at zero too, so a body released later starts from rest
    // on that axis instead of from speed gathered while it was held.
    const RigidbodyConstraints position[3] = {RigidbodyConstraints::FreezePositionX,
                                              RigidbodyConstraints::FreezePositionY,
                                              RigidbodyConstraints::FreezePositionZ};
    const RigidbodyConstraints rotation[3] = {RigidbodyConstraints::FreezeRotationX,
                                              RigidbodyConstraints::FreezeRotationY,
                                              RigidbodyConstraints::FreezeRotationZ};
    for (int axis = 0; axis < 3; ++axis) {
        if (HasAny(_constraints, position[axis])) _velocity[axis] = 0.0f;
        if (HasAny(_constraints, rotation[axis])) _angularVelocity[axis] = 0.0f;
    }
    Transform& t = transform();
    if (_velocity != Vectors::zero) t.position(t.position() + _velocity * dt);
    const float speed = glm::length(_angularVelocity);
    // The angle-axis form needs a unit axis, hence the division, and the guard keeps a zero spin
    // from dividing by zero. Multiplying on the left turns about world axes.
    if (speed > 0.0f) t.rotation(glm::angleAxis(speed * dt, _angularVelocity / speed) * t.rotation());
}

void Rigidbody::Fields(FieldVisitor& v) {
    v("_gravity", _gravity);
    v("_isKinematic", _isKinematic);
    int constraints = int(_constraints);
    v("_constraints", constraints);
    // The visitor may have written any integer, so bits outside FreezeAll are dropped.
    _constraints = RigidbodyConstraints(constraints) & RigidbodyConstraints::FreezeAll;
}

void Rigidbody::OnEnable() {
    PhysicsWorld::instance().Add(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::instance().Remove(*this);
}

HALVORN_COMPONENT(Rigidbody);

}  // namespace Engine
