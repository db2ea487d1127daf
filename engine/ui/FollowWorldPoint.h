#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/ActiveSet.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Engine::UI {

// Keeps an element of a screen-space canvas over a point of the world, as the camera sees it, so a
// hint that points at something on the field stays on it whatever the screen's shape and however the
// camera was framed. Runs after the canvases' layout and the camera's framing, before drawing.
class FollowWorldPoint : public Component {
public:
    // Puts the element over its target now; nothing happens without a target or a camera.
    void Follow();
    static void FollowAll();

    void target(Transform* value);

    ~FollowWorldPoint() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    Ref<Transform> _target;
    // From the target's screen point to the element's, in the canvas's units.
    Vector2 _offset{0.0f, 0.0f};
    // The camera that sees the target; the main camera when unset.
    Ref<Camera> _camera;
    ActiveSet<FollowWorldPoint>::Slot _slot;
};

}  // namespace Engine::UI
