#include "engine/input/detail/WorldPointerPicker.h"

#include "engine/core/Guard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace Engine {

WorldPointerPicker& WorldPointerPicker::instance() {
    static WorldPointerPicker picker;
    return picker;
}

namespace {

// Only an object that listens to gestures can own one: the trigger volumes, shots and minions
// crowding the field are not in the way of the spawners and pads under them.
bool TakesPointer(const Collider& collider) {
    for (const auto& c : collider.gameObject().components())
        if (c->type().takesPointer && c->isActiveAndEnabled()) return true;
    return false;
}

}  // namespace

template <void (Component::*Moment)()>
void WorldPointerPicker::Send(const char* momentName) {
    GameObject* target = _target.get();
    if (!target) return;
    // Handlers may add, remove or destroy components; each is looked up again before its call.
    _recipients.clear();
    for (const auto& c : target->components()) _recipients.emplace_back(c.get());
    for (const Ref<Component>& ref : _recipients) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) RunGuarded(*c, momentName, [c] { (c->*Moment)(); });
    }
}

bool WorldPointerPicker::OnPress(const Vector2& position) {
    _target = nullptr;
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(position);
    // As far as the far clip plane, which lies further along a ray through the screen's edge.
    const float reach = (camera->farClipPlane() - camera->nearClipPlane()) /
                        glm::dot(ray.direction, camera->transform().forward());
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, reach, _layerMask, &TakesPointer) || !hit.collider) return false;
    _target = &hit.collider->gameObject();
    Send<&Component::OnPointerDown>("OnPointerDown");
    return true;
}

void WorldPointerPicker::OnDrag(const Vector2&) {
    Send<&Component::OnPointerDrag>("OnPointerDrag");
}

void WorldPointerPicker::OnRelease(const Vector2&) {
    Send<&Component::OnPointerUp>("OnPointerUp");
    _target = nullptr;
}

}  // namespace Engine
