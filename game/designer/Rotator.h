#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

// Spins its object at a constant speed about its own axes, on the fixed step, so the turn is the
// same whatever the frame rate.
class Rotator : public Engine::Component {
public:
    // Degrees per second about the object's own x, y and z axes.
    Engine::Vector3 rotateSpeed{0.0f};

    Rotator() = default;
    // A copy caches its own transform, not the original's.
    Rotator(const Rotator& other) : Component(other), rotateSpeed(other.rotateSpeed) {}

    void FixedUpdate() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Transform> _transform;
};
