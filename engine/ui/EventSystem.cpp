#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Pointer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {

// Depth-first in drawing order, so the last hit is the one drawn on top.
void PickTree(const GameObject& object, const Canvas& canvas, Vector2 screen, Graphic*& top) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->enabled() && g->raycastTarget() && EventSystem::Hit(g->rectTransform(), canvas, screen)) top = g;
    }
    for (Transform* child : object.transform().children()) PickTree(child->gameObject(), canvas, screen, top);
}

}  // namespace

EventSystem& EventSystem::instance() {
    static EventSystem system;
    return system;
}

void EventSystem::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Pointer::AddHandler(instance(), Pointer::uiOrder);
}

bool EventSystem::Hit(const RectTransform& rect, const Canvas& canvas, Vector2 screen) {
    glm::mat4 toLocal = glm::inverse(rect.transform().localToWorldMatrix());
    Vector3 local;
    if (canvas.renderMode() == Canvas::RenderMode::ScreenSpace) {
        local = Vector3(toLocal * glm::vec4(screen, 0.0f, 1.0f));
    } else {
        Camera* camera = canvas.worldCamera();
        if (!camera) return false;
        Ray ray = camera->ScreenPointToRay(screen);
        Vector3 origin = Vector3(toLocal * glm::vec4(ray.origin, 1.0f));
        Vector3 direction = Vector3(toLocal * glm::vec4(ray.direction, 0.0f));
        if (std::abs(direction.z) < 1e-8f) return false;
        float t = -origin.z / direction.z;
        if (t < 0.0f) return false;
        local = origin + direction * t;
    }
    return rect.rect().Contains({local.x, local.y});
}

Graphic* EventSystem::PickIn(Canvas& canvas, Vector2 screen) {
    Graphic* top = nullptr;
    PickTree(canvas.gameObject(), canvas, screen, top);
    return top;
}

Graphic* EventSystem::Pick(Vector2 screen) {
    // Screen canvases are drawn over everything, the highest sorting order last; then world
    // canvases, the nearest in front.
    _order.assign(Canvas::active().begin(), Canvas::active().end());
    const Camera* camera = Camera::main();
    Vector3 eye = camera ? camera->transform().position() : Vector3{0.0f};
    std::sort(_order.begin(), _order.end(), [&](Canvas* a, Canvas* b) {
        bool aScreen = a->renderMode() == Canvas::RenderMode::ScreenSpace;
        bool bScreen = b->renderMode() == Canvas::RenderMode::ScreenSpace;
        if (aScreen != bScreen) return aScreen;
        if (aScreen) return Canvas::DrawsBefore(*b, *a);
        return glm::length(a->transform().position() - eye) < glm::length(b->transform().position() - eye);
    });
    for (Canvas* canvas : _order) {
        canvas->UpdateLayout();
        if (Graphic* g = PickIn(*canvas, screen)) return g;
    }
    return nullptr;
}

bool EventSystem::OnPress(const Vector2& position) {
    _pressed = nullptr;
    Graphic* top = Pick(position);
    if (!top) return false;
    if (Button* button = top->gameObject().GetComponentInParent<Button>();
        button && button->isActiveAndEnabled() && button->interactable()) {
        button->PointerDown();
        _pressed = button;
    }
    return true;
}

void EventSystem::OnRelease(const Vector2& position) {
    Button* button = _pressed.get();
    _pressed = nullptr;
    if (!button) return;
    const Canvas* canvas = button->gameObject().GetComponentInParent<Canvas>();
    const auto* rect = button->gameObject().GetComponent<RectTransform>();
    button->PointerUp(canvas && rect && Hit(*rect, *canvas, position));
}

}  // namespace Engine::UI
