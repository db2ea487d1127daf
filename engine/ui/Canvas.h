#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/ActiveSet.h"
#include "engine/render/UIVertex.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

// The root of a UI tree. A screen-space canvas covers the screen, scaled from a reference
// resolution so the HUD reads the same on a phone and a desktop window; its world space is screen
// pixels from the bottom-left corner. A world-space canvas is an ordinary object in the scene,
// seen through its camera, and may turn to face it every frame.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };

    RenderMode renderMode() const { return _renderMode; }
    void renderMode(RenderMode value) { _renderMode = value; }
    Vector2 referenceResolution() const { return _referenceResolution; }
    void referenceResolution(Vector2 value) { _referenceResolution = value; }
    // 0 scales with the width, 1 with the height, in between a blend (in log space).
    float matchWidthOrHeight() const { return _match; }
    void matchWidthOrHeight(float value) { _match = value; }
    int sortingOrder() const { return _sortingOrder; }
    void sortingOrder(int value) { _sortingOrder = value; }
    // The camera of a world-space canvas; the main camera when unset.
    Camera* worldCamera() const;
    void worldCamera(Camera* camera);
    // Whether a camera was given (in content or by code), rather than the main camera standing in.
    bool hasWorldCamera() const { return static_cast<bool>(_worldCamera); }
    bool faceCamera() const { return _faceCamera; }
    void faceCamera(bool value) { _faceCamera = value; }
    // A world-space canvas drawn over the scene, whatever stands in front of it: a label the player
    // must read through a crowd.
    bool drawOnTop() const { return _drawOnTop; }
    void drawOnTop(bool value) { _drawOnTop = value; }

    // Drawing order of screen-space canvases: by sorting order, ties in a fixed order.
    static bool DrawsBefore(const Canvas& a, const Canvas& b) {
        if (a._sortingOrder != b._sortingOrder) return a._sortingOrder < b._sortingOrder;
        return a.handle().index < b.handle().index;
    }

    // Screen pixels per canvas unit for a screen-space canvas on the current screen.
    float scaleFactor() const;

    // Fits a screen-space canvas to the screen, turns a facing canvas to its camera and
    // re-anchors the tree below when a rectangle or the hierarchy changed since it last did.
    void UpdateLayout();
    // UpdateLayout on every active canvas; the UI runs it once per frame before drawing.
    static void UpdateAllLayouts();
    // Appends the triangles of every active graphic below the canvas, parents before children.
    void Collect(std::vector<UIVertex>& out);

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

    // Canvases active and enabled, in no particular order.
    static const std::vector<Canvas*>& active() { return ActiveSet<Canvas>::items(); }

private:
    RenderMode _renderMode = RenderMode::ScreenSpace;
    Vector2 _referenceResolution{1080.0f, 1920.0f};
    float _match = 0.5f;
    int _sortingOrder = 0;
    Ref<Camera> _worldCamera;
    bool _faceCamera = false;
    bool _drawOnTop = false;
    ActiveSet<Canvas>::Slot _slot;
    RectTransform::Changes _laidOutAt;
};

}  // namespace Engine::UI

namespace Engine::UI {
// Names for the field loader (found beside the enumeration).
inline const char* const* EnumNames(Canvas::RenderMode) {
    static const char* const names[] = {"ScreenSpace", "WorldSpace", nullptr};
    return names;
}
}  // namespace Engine::UI
