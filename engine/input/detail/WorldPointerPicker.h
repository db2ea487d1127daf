#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandler.h"

namespace Engine {

// Gives pointer gestures to scene objects: a press takes the nearest collider under the pointer
// along the main camera's ray whose object has a component that overrides a pointer moment
// (colliders of objects that do not listen let the ray through), and that collider's object then gets
// OnPointerDown, an OnPointerDrag every later frame while the pointer is held (wherever it has moved to), and
// OnPointerUp. Each goes to those of the object's components that are active and enabled at that
// moment; once the object is destroyed the gesture goes nowhere. The Pointer asks it at
// Pointer::worldOrder, after any UI.
class WorldPointerPicker final : public PointerHandler {
public:
    static WorldPointerPicker& instance();

    // Layers a press can pick; all of them unless narrowed.
    int layerMask() const { return _layerMask; }
    void layerMask(int mask) { _layerMask = mask; }
    // The object of the running gesture; null when there is none or it is gone.
    GameObject* target() const { return _target.get(); }

    bool OnPress(const Vector2& position) override;
    void OnDrag(const Vector2& position) override;
    void OnRelease(const Vector2& position) override;

private:
    WorldPointerPicker() = default;
    template <void (Component::*Moment)()>
    void Send(const char* momentName);

    Ref<GameObject> _target;
    std::vector<Ref<Component>> _recipients;
    int _layerMask = ~0;
};

}  // namespace Engine
