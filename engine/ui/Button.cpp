#include "engine/ui/Button.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

bool Button::ContainsScreenPoint(Vector2 screen) const {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!rt || !canvas) return false;
    glm::mat4 toLocal = glm::inverse(transform().localToWorldMatrix());
    Vector3 local;
    if (canvas->renderMode() == Canvas::RenderMode::ScreenSpace) {
        local = Vector3(toLocal * glm::vec4(screen, 0.0f, 1.0f));
    } else {
        // Through the canvas's camera onto the button's plane.
        Camera* camera = canvas->worldCamera();
        if (!camera) return false;
        Ray ray = camera->ScreenPointToRay(screen);
        Vector3 origin = Vector3(toLocal * glm::vec4(ray.origin, 1.0f));
        Vector3 direction = Vector3(toLocal * glm::vec4(ray.direction, 0.0f));
        if (std::abs(direction.z) < 1e-8f) return false;
        float t = -origin.z / direction.z;
        if (t < 0.0f) return false;
        local = origin + direction * t;
    }
    return rt->rect().Contains({local.x, local.y});
}

void Button::PointerDown() {
    _pressed = _interactable;
}

void Button::PointerUp(bool over) {
    bool click = _pressed && over && _interactable;
    _pressed = false;
    if (click) onClick();
}

Color Button::currentTint() const {
    if (!_interactable) return _disabledTint;
    return _pressed ? _pressedTint : Color::White();
}

void Button::Fields(FieldVisitor& v) {
    v("_interactable", _interactable);
    v("_disabledTint", _disabledTint);
    v("_pressedTint", _pressedTint);
}

}  // namespace Engine::UI
