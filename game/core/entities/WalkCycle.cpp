#include "game/core/entities/WalkCycle.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registration.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(WalkCycle);

namespace {
constexpr float kTau = 6.28318530718f;
constexpr float kDegreesToRadians = 0.017453292f;
}  // namespace

void WalkCycle::Awake() {
    // The pose the model was built in is the pose the walk swings around.
    if (_body) {
        _bodyRest = _body->localPosition();
        _bodyRestRotation = _body->localRotation();
    }
    if (_leftLimb) _leftRest = _leftLimb->localRotation();
    if (_rightLimb) _rightRest = _rightLimb->localRotation();
}

void WalkCycle::Update() {
    // Each reference is looked up once: a walk runs for every minion on every frame.
    const Engine::Animator* animator = _animator.get();
    if (!animator) return;
    const float cycle = animator->normalizedTime();
    const float swing = std::sin((cycle - std::floor(cycle)) * kTau);
    // Turns about one local axis, built directly.
    const float halfSway = 0.5f * kDegreesToRadians * _swayAngle * swing;
    const float halfSwing = 0.5f * kDegreesToRadians * _swingAngle * swing;
    if (Engine::Transform* body = _body.get()) {
        body->localPosition(_bodyRest + Engine::Vector3{0.0f, _bobHeight * std::fabs(swing), 0.0f});
        body->localRotation(_bodyRestRotation *
                            Engine::Quaternion(std::cos(halfSway), 0.0f, 0.0f, std::sin(halfSway)));
    }
    const float c = std::cos(halfSwing), s = std::sin(halfSwing);
    if (Engine::Transform* left = _leftLimb.get())
        left->localRotation(_leftRest * Engine::Quaternion(c, s, 0.0f, 0.0f));
    if (Engine::Transform* right = _rightLimb.get())
        right->localRotation(_rightRest * Engine::Quaternion(c, -s, 0.0f, 0.0f));
}

void WalkCycle::Fields(Engine::FieldVisitor& v) {
    v("_animator", _animator);
    v("_body", _body);
    v("_leftLimb", _leftLimb);
    v("_rightLimb", _rightLimb);
    v("_bobHeight", _bobHeight);
    v("_swayAngle", _swayAngle);
    v("_swingAngle", _swingAngle);
}

}  // namespace Halvorn::Core::Enitities
