#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

namespace Halvorn::Core::Enitities {

// A minion's shambling walk, drawn from its animator's clock: each play of the clip is two steps,
// the body bobbing up on each and rocking from side to side, the arms (or legs) swinging in turn.
// Because it follows the animator, the boost that speeds the animator up speeds the stride too,
// and a minion whose animator stops stands still.
class WalkCycle : public Engine::Component {
public:
    void Awake() override;
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Animator> _animator;
    // What bobs and rocks: the model under the minion's collider.
    Engine::Ref<Engine::Transform> _body;
    Engine::Ref<Engine::Transform> _leftLimb;
    Engine::Ref<Engine::Transform> _rightLimb;
    // World units the body rises at the top of a step.
    float _bobHeight = 0.08f;
    // Degrees the body rocks to each side.
    float _swayAngle = 6.0f;
    // Degrees the limbs swing forward and back about their own x axis.
    float _swingAngle = 25.0f;

    Engine::Vector3 _bodyRest{0.0f};
    Engine::Quaternion _bodyRestRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Quaternion _leftRest{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Quaternion _rightRest{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Halvorn::Core::Enitities
