#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/PointerHandler.h"

namespace Engine::UI {

class Canvas;
class Graphic;
class PointerWidget;
class RectTransform;

// The UI's part of pointer input. It is asked about a press before world picking: a press over
// any graphic that takes pointer presses, on any canvas, belongs to the UI, so the field behind
// a panel or a greyed-out button never sees it. The topmost graphic decides; if the nearest
// active widget on its object or above is interactable, that widget gets the gesture: the press,
// a drag every later frame while held, and the release.
class EventSystem final : public PointerHandler {
public:
    static EventSystem& instance();
    // Adds the UI to the pointer's handlers, once.
    static void Install();

    // Whether `screen` (pixels from the bottom-left) falls inside the rectangle as its canvas
    // shows it: screen canvases directly, world canvases through their camera.
    static bool Hit(const RectTransform& rect, const Canvas& canvas, Vector2 screen);
    // The topmost graphic under `screen` that takes presses, or nullptr.
    Graphic* Pick(Vector2 screen);

    bool OnPress(const Vector2& position) override;
    void OnDrag(const Vector2& position) override;
    void OnRelease(const Vector2& position) override;

private:
    EventSystem() = default;
    Graphic* PickIn(Canvas& canvas, Vector2 screen);

    // A canvas in picking order, with its distance from the eye measured once for the sort.
    struct Candidate {
        Canvas* canvas;
        bool screen;
        float distance;
    };

    Ref<PointerWidget> _pressed;
    std::vector<Candidate> _order;
};

}  // namespace Engine::UI
