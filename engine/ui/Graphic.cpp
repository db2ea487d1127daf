#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

RectTransform& Graphic::rectTransform() const {
    if (_rect) return *_rect;
    _rect = gameObject().GetComponent<RectTransform>();
    if (!_rect) _rect = &gameObject().AddComponent<RectTransform>();
    return *_rect;
}

Graphic* Graphic::Of(Component& component) {
    const ComponentType* type = &component.type();
    if (type == &ComponentType::Of<Transform>() || type == &ComponentType::Of<RectTransform>())
        return nullptr;
    return GameObject::As<Graphic>(&component);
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
