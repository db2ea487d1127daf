#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/ActiveSet.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

// Moves a camera so that a box of the world fills this rectangle of a screen-space canvas, as
// large as it fits: the HUD says where the field may show, and the field follows however the
// screen is shaped and the HUD laid out. The camera keeps its rotation and field of view and is
// only slid from where content put it; the fit is redone when the rectangle or the screen changes,
// after the canvases are laid out and before anything is drawn. A world-space element that may
// stand past the box (a button over the next free slot, beyond the last one drawn) can be named to
// be kept in view with it while it is active: the fit then takes the box and the element together.
class ViewFraming : public Component {
public:
    // The camera that sees the box; the main camera when unset.
    Camera* camera() const;
    void box(Vector3 min, Vector3 max) {
        _boxMin = min;
        _boxMax = max;
        _fitted = {};
    }
    void alsoInView(RectTransform* element) {
        _alsoInView = Ref<RectTransform>(element);
        _fitted = {};
    }
    // Fits now, if the rectangle, the screen, the camera or what is framed changed since the last fit.
    void Refit();
    static void RefitAll();

    ~ViewFraming() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    struct Box {
        Vector3 min, max;
        bool operator==(const Box&) const = default;
    };
    Box Framed() const;
    void Fit(Camera& eye, const Rect& area, const Box& box) const;

    Vector3 _boxMin{-1.0f, 0.0f, -1.0f};
    Vector3 _boxMax{1.0f, 1.0f, 1.0f};
    Ref<Camera> _camera;
    Ref<RectTransform> _alsoInView;
    Box _fittedBox{};
    // Where content put the camera: every fit starts from there, so fits never drift.
    Vector3 _home{0.0f, 0.0f, 0.0f};
    Ref<Camera> _homeOf;
    Rect _fitted{};
    ActiveSet<ViewFraming>::Slot _slot;
};

}  // namespace Engine::UI
