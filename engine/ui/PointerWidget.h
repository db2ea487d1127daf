#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine::UI {

// A UI component that reacts to the pointer: buttons, and whatever widgets the game builds on top
// of the UI layer. A press that lands on a graphic belongs to the nearest active widget on that
// graphic's object or above it; the canvas input then hands that widget the whole gesture. While
// a widget is not interactable its graphics still cover what lies behind, but it hears nothing.
// Positions are screen pixels from the bottom-left corner.
//
// What escapes one of these calls is logged with the widget's name and the game goes on.
class PointerWidget : public Component {
public:
    virtual bool interactable() const { return true; }

    // The press that starts a gesture on this widget.
    virtual void OnWidgetPress(Vector2 /*screen*/) {}
    // A press that landed on the widget while it was not interactable: the tap the game refused.
    virtual void OnRefusedPress(Vector2 /*screen*/) {}
    // Once per frame while that gesture is held, from the frame after the press on.
    virtual void OnWidgetDrag(Vector2 /*screen*/) {}
    // The gesture's end; `over` tells whether the pointer is still on the widget's rectangle.
    virtual void OnWidgetRelease(Vector2 /*screen*/, bool /*over*/) {}

    // Multiplied into the colour of every graphic on this object and below, so a widget can show
    // its state (pressed, greyed out) without owning the pictures.
    virtual Color currentTint() const { return Color::White(); }

    // Whether `screen` lies on the widget's rectangle as its canvas shows it.
    bool ContainsScreenPoint(Vector2 screen) const;

protected:
    PointerWidget() = default;
    PointerWidget(const PointerWidget& other) = default;
};

}  // namespace Engine::UI
