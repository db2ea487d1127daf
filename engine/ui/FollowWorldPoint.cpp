/*
 * Moves UI elements so that each stays over the screen point of its target. Enabling a component
 * puts it in the active set and makes sure the shared render hook exists; the hook calls Follow on
 * the whole set, and disabling or destroying a component takes it out.
 */
#include "engine/ui/FollowWorldPoint.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Registration.h"
#include "engine/render/Camera.h"

namespace Engine::UI {

namespace {
void InstallHook() {
    static int hook = 0;
    // After the camera's framing (-5), before the renderer (0).
    if (!Runtime::HasHook(hook)) hook = Runtime::AddHook(Phase::Render, -4, &FollowWorldPoint::FollowAll);
}
}  // namespace

void FollowWorldPoint::FollowAll() {
    for (FollowWorldPoint* f : ActiveSet<FollowWorldPoint>::items()) f->Follow();
}

void FollowWorldPoint::Follow() {
    Camera* eye = _camera ? _camera.get() : Camera::main();
    if (!_target || !eye) return;
    const Vector3 p = eye->WorldToScreenPoint(_target->position());
    // With no positive depth there is no usable screen point, so the element keeps its last
    // position.
    if (p.z <= 0.0f) return;
    // Turns the offset from canvas units into pixels: an offset of 10 under a parent scale of 2
    // moves the element by 20.
    const Vector3 scale =
        transform().parent() ? transform().parent()->lossyScale() : Vector3{1.0f, 1.0f, 1.0f};
    transform().position({p.x + _offset.x * scale.x, p.y + _offset.y * scale.y, transform().position().z});
}

void FollowWorldPoint::target(Transform* value) {
    _target = value;
}

FollowWorldPoint::~FollowWorldPoint() {
    ActiveSet<FollowWorldPoint>::Remove(_slot);
}

void FollowWorldPoint::OnEnable() {
    InstallHook();
    ActiveSet<FollowWorldPoint>::Add(*this, _slot);
}

void FollowWorldPoint::OnDisable() {
    ActiveSet<FollowWorldPoint>::Remove(_slot);
}

void FollowWorldPoint::Fields(FieldVisitor& v) {
    v("_target", _target);
    v("_offset", _offset);
    v("_camera", _camera);
}

HALVORN_COMPONENT(FollowWorldPoint);

}  // namespace Engine::UI
