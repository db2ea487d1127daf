#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void Graphic::color(Color value) {
    if (value == _color) return;
    _color = value;
    OnColorChanged();
}

RectTransform& Graphic::rectTransform() const {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) return *rt;
    return gameObject().AddComponent<RectTransform>();
}

// Every graphic has a rectangle; one made in code without it gets the default one.
void Graphic::Awake() {
    rectTransform();
}

void Graphic::Fields(FieldVisitor& v) {
    v("_color", _color);
    v("_raycastTarget", _raycastTarget);
}

}  // namespace Engine::UI
