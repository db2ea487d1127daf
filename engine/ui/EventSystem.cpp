/*
 * Turns pointer presses, drags and releases into calls on UI widgets. A press searches the active
 * canvases from the front one back for the top graphic under the point, then climbs from its
 * object to the nearest enabled widget. If that widget is interactable it is remembered and
 * receives the drags and the release that follow, wherever the pointer has moved. Install has to
 * run first, since it connects the single instance to the pointer.
 */
#include "engine/ui/detail/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/input/Pointer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerWidget.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {

// Depth-first in drawing order, so the last hit is the one drawn on top.
void PickTree(const GameObject& object, const Canvas& canvas, Vector2 screen, Graphic*& top) {
    // An inactive object hides its whole subtree, while a disabled graphic is only skipped itself
    // and its children are still tested.
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components()) {
        auto* g = Graphic::Of(*c);
        if (g && g->enabled() && g->raycastTarget() && EventSystem::Hit(g->rectTransform(), canvas, screen))
            top = g;
    }
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) PickTree(t.GetChild(i).gameObject(), canvas, screen, top);
}

}  // namespace

EventSystem& EventSystem::instance() {
    static EventSystem system;
    return system;
}

void EventSystem::Install() {
    // Asks the pointer instead of keeping a flag, so repeated calls add nothing while the handler
    // is there and put it back once it is gone.
    if (!Pointer::HasHandler(instance())) Pointer::AddHandler(instance(), Pointer::uiOrder);
}

bool EventSystem::Hit(const RectTransform& rect, const Canvas& canvas, Vector2 screen) {
    glm::mat4 toLocal = glm::inverse(rect.transform().localToWorldMatrix());
    Vector3 local;
    if (canvas.renderMode() == Canvas::RenderMode::ScreenSpace) {
        // Such a canvas's world space is screen pixels, so the point itself can be mapped, at z =
        // 0.
        local = Vector3(toLocal * glm::vec4(screen, 0.0f, 1.0f));
    } else {
        Camera* camera = canvas.worldCamera();
        if (!camera) return false;
        Ray ray = camera->ScreenPointToRay(screen);
        Vector3 origin = Vector3(toLocal * glm::vec4(ray.origin, 1.0f));
        // A w of 0 keeps the matrix's translation out of the direction; the origin above needs it
        // and has a w of 1.
        Vector3 direction = Vector3(toLocal * glm::vec4(ray.direction, 0.0f));
        // A ray running along the rectangle's plane never crosses it, and the division below would
        // blow up.
        if (std::abs(direction.z) < 1e-8f) return false;
        // The rectangle lies in its local plane z = 0: from z = -10 with a direction z of 2 the
        // ray meets it at t = 5. A negative t is a plane behind the ray's start.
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
    const Camera* camera = Camera::main();
    Vector3 eye = camera ? camera->transform().position() : Vector3{0.0f};
    _order.clear();
    for (Canvas* c : Canvas::active()) {
        const bool screen = c->renderMode() == Canvas::RenderMode::ScreenSpace;
        _order.push_back({c, screen, screen ? 0.0f : glm::length(c->transform().position() - eye)});
    }
    std::sort(_order.begin(), _order.end(), [](const Candidate& a, const Candidate& b) {
        if (a.screen != b.screen) return a.screen;
        // The arguments are swapped to reverse the drawing order: the canvas drawn last is tried
        // first, so sorting order 10 comes before 0.
        if (a.screen) return Canvas::DrawsBefore(*b.canvas, *a.canvas);
        return a.distance < b.distance;
    });
    for (const Candidate& candidate : _order) {
        Canvas* canvas = candidate.canvas;
        // Brings the rectangles up to date before they are tested, as they may have changed since
        // the last layout.
        canvas->UpdateLayout();
        if (Graphic* g = PickIn(*canvas, screen)) return g;
    }
    return nullptr;
}

namespace {

// The nearest enabled widget on the object or above it; a disabled one lets the press through to
// its parents' widgets, as if it were not there.
PointerWidget* WidgetOver(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* w = dynamic_cast<PointerWidget*>(c.get()); w && w->isActiveAndEnabled()) return w;
    return nullptr;
}

}  // namespace

bool EventSystem::OnPress(const Vector2& position) {
    // Cleared before anything can return, so a press that finds no widget leaves no earlier one to
    // receive its drags.
    _pressed = nullptr;
    Graphic* top = Pick(position);
    if (!top) return false;
    PointerWidget* widget = WidgetOver(top->gameObject());
    if (widget && widget->interactable()) {
        _pressed = widget;
        RunGuarded(*widget, "OnWidgetPress", [&] { widget->OnWidgetPress(position); });
    } else if (widget) {
        // The search ends at a widget that is not interactable: it hears of the refusal, and no
        // parent's widget gets the press instead.
        RunGuarded(*widget, "OnRefusedPress", [&] { widget->OnRefusedPress(position); });
    }
    // Any graphic hit counts, even one with no widget, so a plain panel also stops the press.
    return true;
}

void EventSystem::OnDrag(const Vector2& position) {
    if (PointerWidget* widget = _pressed.get())
        RunGuarded(*widget, "OnWidgetDrag", [&] { widget->OnWidgetDrag(position); });
}

void EventSystem::OnRelease(const Vector2& position) {
    PointerWidget* widget = _pressed.get();
    // Forgotten before the callback runs, so the widget's code already finds the press finished.
    _pressed = nullptr;
    if (!widget) return;
    bool over = widget->ContainsScreenPoint(position);
    RunGuarded(*widget, "OnWidgetRelease", [&] { widget->OnWidgetRelease(position, over); });
}

}  // namespace Engine::UI
