#pragma once

#include "engine/core/ContentEvent.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerWidget.h"

namespace Engine::UI {

// A push button over its object's rectangle. A press that lands on an interactable button of a
// canvas is the button's: it does not reach the world objects behind it.
class Button : public PointerWidget {
public:
    // Raised on release over the button after a press that started on it: first the methods
    // content binds in the field "onClick", then the handlers code adds. Each runs on its own:
    // one that throws is logged and the rest still run.
    ContentEvent<> onClick{"onClick"};
    // Raised on a press while the button is not interactable (an upgrade the player cannot afford).
    ContentEvent<> onRefused{"onRefused"};

    bool interactable() const override { return _interactable; }
    void interactable(bool value) { _interactable = value; }
    // Tint applied to the button's graphics while it is not interactable.
    Color disabledTint() const { return _disabledTint; }
    void disabledTint(Color value) { _disabledTint = value; }
    // Tint while pressed.
    Color pressedTint() const { return _pressedTint; }

    void OnWidgetPress(Vector2 screen) override;
    void OnRefusedPress(Vector2 screen) override;
    void OnWidgetRelease(Vector2 screen, bool over) override;
    bool pressed() const { return _pressed; }
    // The tint the button's graphics are drawn with now.
    Color currentTint() const override;

    void OnDisable() override { _pressed = false; }
    void Fields(FieldVisitor& v) override;

private:
    bool _interactable = true;
    bool _pressed = false;
    Color _disabledTint{0.6f, 0.6f, 0.6f, 1.0f};
    Color _pressedTint{0.8f, 0.8f, 0.8f, 1.0f};
};

}  // namespace Engine::UI
