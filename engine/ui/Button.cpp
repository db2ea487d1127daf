#include "engine/ui/Button.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

bool Button::ContainsScreenPoint(Vector2 screen) const {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    return rt && canvas && EventSystem::Hit(*rt, *canvas, screen);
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

HALVORN_COMPONENT(Button);

}  // namespace Engine::UI
