#include "engine/ui/Button.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Guard.h"
#include "engine/reflect/Registration.h"

namespace Engine::UI {

void Button::OnWidgetPress(Vector2 /*screen*/) {
    _pressed = _interactable;
}

void Button::OnRefusedPress(Vector2 /*screen*/) {
    onRefused.Raise(*this);
}

void Button::OnWidgetRelease(Vector2 /*screen*/, bool over) {
    bool click = _pressed && over && _interactable;
    _pressed = false;
    if (!click) return;
    // The handlers as they are now: one that edits the list changes the next click, not this one.
    onClick.Raise(*this);
}

Color Button::currentTint() const {
    if (!_interactable) return _disabledTint;
    return _pressed ? _pressedTint : Color::White();
}

void Button::Fields(FieldVisitor& v) {
    v("onClick", onClick);
    v("onRefused", onRefused);
    v("_interactable", _interactable);
    v("_disabledTint", _disabledTint);
    v("_pressedTint", _pressedTint);
}

HALVORN_COMPONENT(Button);

}  // namespace Engine::UI
