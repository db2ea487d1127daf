#include "game/designer/Rotator.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Registration.h"

using namespace Engine;

HALVORN_COMPONENT(Rotator);

void Rotator::Fields(FieldVisitor& v) {
    v("rotateSpeed", rotateSpeed);
}

// The increment multiplies on the right, so the object turns about its own axes. The engine's
// Euler angles are in degrees already, so the speed scales by the step alone.
void Rotator::FixedUpdate() {
    if (!_transform) _transform = Ref<Transform>(transform());
    Transform& t = *_transform;
    t.rotation(glm::normalize(t.rotation() * Rotation::Euler(rotateSpeed * Time::fixedDeltaTime())));
}
