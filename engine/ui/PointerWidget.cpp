/*
 * Tests a screen point against the widget's rectangle through EventSystem::Hit; without a
 * RectTransform or a canvas to be found, the answer is false.
 */
#include "engine/ui/PointerWidget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/EventSystem.h"

namespace Engine::UI {

bool PointerWidget::ContainsScreenPoint(Vector2 screen) const {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    return rt && canvas && EventSystem::Hit(*rt, *canvas, screen);
}

}  // namespace Engine::UI
