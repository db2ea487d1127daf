/*
 * Moves its object along z each fixed step, then announces arrival and deactivates the object.
 */
#include "tests/support/demo/Walker.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registration.h"

namespace Demo {

void Walker::FixedUpdate() {
    transform().Translate({0.0f, 0.0f, _speed * Engine::Time::deltaTime()});
    // A step can overshoot, so the reported z may exceed _goal.
    if (transform().position().z >= _goal) {
        onArrived.Raise(*this, *this);
        gameObject().SetActive(false);
    }
}

void Walker::Fields(Engine::FieldVisitor& v) {
    v("_speed", _speed, Engine::AtLeast(0));
    v("_goal", _goal);
    v("onArrived", onArrived);
}

HALVORN_COMPONENT(Walker);

}  // namespace Demo
