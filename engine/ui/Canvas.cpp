/*
 * Lays out a canvas's tree of rectangles and turns its graphics into one list of vertices.
 * UpdateAllLayouts fits each active canvas to the screen, or turns it to the camera, and then
 * walks its children only if rectangles have changed since the last walk. Collect makes a separate
 * depth-first pass that gathers vertices, passing tints down and clipping children on the way back
 * up.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/reflect/Registration.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerWidget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePlacement.h"
#include "engine/ui/detail/ClipToRect.h"
#include "engine/ui/detail/EventSystem.h"
#include "engine/ui/detail/UIRenderSource.h"

namespace Engine::UI {

namespace {

// `rect` is t's own rectangle, empty when t has none: each child is measured from it, so the walk
// computes every rectangle once instead of again up the whole chain of parents.
void RelayoutTree(Transform& t, const Rect& rect) {
    for (int i = 0; i < t.childCount(); ++i) {
        Transform* child = &t.GetChild(i);
        // Inactive children are skipped with everything below them.
        if (!child->gameObject().activeSelf()) continue;
        if (auto* rt = child->gameObject().GetComponent<RectTransform>()) {
            rt->Relayout(rect);
            RelayoutTree(*child, rt->RectIn(rect));
        } else {
            // A child without a RectTransform breaks the chain: its own children are measured from
            // an empty rectangle, not from the grandparent's.
            RelayoutTree(*child, Rect{});
        }
    }
}

// Parents are added before their children, and later siblings after earlier ones. `tint` is a
// copy, so a widget's tint multiplies down its own subtree without reaching siblings: 0.8 inside
// 0.6 gives 0.48.
void CollectTree(const GameObject& object, std::vector<UIVertex>& out, Color tint) {
    if (!object.activeInHierarchy()) return;
    if (const auto* widget = object.GetComponent<PointerWidget>(); widget && widget->enabled()) {
        Color t = widget->currentTint();
        tint = {tint.r * t.r, tint.g * t.g, tint.b * t.b, tint.a * t.a};
    }
    // The matrix is worked out only for objects with an enabled graphic. A clip comes from such a
    // graphic, so toWorld is already set when ClipToRect uses it.
    bool haveMatrix = false;
    glm::mat4 toWorld{1.0f};
    const Image* clip = nullptr;
    for (const auto& c : object.components()) {
        auto* graphic = Graphic::Of(*c);
        if (!graphic || !graphic->enabled()) continue;
        if (!haveMatrix) {
            toWorld = object.transform().localToWorldMatrix();
            haveMatrix = true;
        }
        graphic->Populate(out, toWorld, tint);
        if (const auto* image = GameObject::As<Image>(graphic); image && image->clipChildren()) clip = image;
    }
    // Taken after the object's own graphics, so the clipping image itself is not cut, only what
    // its descendants add.
    const std::size_t childrenStart = out.size();
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) CollectTree(t.GetChild(i).gameObject(), out, tint);
    // Inner clips have finished by now, because the recursion has returned. That is why one
    // scratch buffer serves every depth, and why nested clips add up.
    if (clip) {
        static std::vector<UIVertex> scratch;  // one UI thread; kept so that frames reuse its room
        ClipToRect(out, childrenStart, toWorld, clip->VisibleRect(clip->rectTransform().rect()), scratch);
    }
}

}  // namespace

// Can still be null when no camera is set and there is no main one; callers must check.
Camera* Canvas::worldCamera() const {
    return _worldCamera ? _worldCamera.get() : Camera::main();
}

void Canvas::worldCamera(Camera* camera) {
    _worldCamera = Ref<Camera>(camera);
}

// Blends the two ratios by their logarithms, so that doubling and halving cancel out: a width
// ratio of 2 and a height ratio of 0.5 at match 0.5 give 1, where a plain average would give 1.25.
// Match 0 follows the width alone, 1 the height alone.
float Canvas::scaleFactor() const {
    float w = static_cast<float>(Screen::width()) / std::max(_referenceResolution.x, 1.0f);
    float h = static_cast<float>(Screen::height()) / std::max(_referenceResolution.y, 1.0f);
    return std::exp(std::log(w) * (1.0f - _match) + std::log(h) * _match);
}

void Canvas::UpdateLayout() {
    // The root is sized in canvas units and scaled back up: a 1920x1080 screen at scale 2 gives a
    // 960x540 rectangle that covers the full screen. With a centred pivot, it has to sit at half
    // the screen size.
    if (_renderMode == RenderMode::ScreenSpace) {
        auto& rt = *gameObject().GetComponent<RectTransform>();
        float scale = scaleFactor();
        auto screen = Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        rt.anchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt.pivot({0.5f, 0.5f});
        rt.sizeDelta(screen / scale);
        transform().localPosition({screen * 0.5f, 0.0f});
        transform().localRotation(Rotation::identity);
        transform().localScale({scale, scale, scale});
    } else if (_faceCamera) {
        // Copies the camera's rotation instead of aiming at its position, so the canvas stays
        // parallel to the view plane.
        if (Camera* camera = worldCamera()) transform().rotation(camera->transform().rotation());
    }
    // Placing moves elements but changes no rectangle: the counts after the walk are those it saw.
    const RectTransform::Changes now = RectTransform::CurrentChanges();
    if (now == _laidOutAt) return;
    RelayoutTree(transform(), gameObject().GetComponent<RectTransform>()->rect());
    _laidOutAt = now;
}

// Shape placements go first, so rectangles they change are laid out in the same pass.
void Canvas::UpdateAllLayouts() {
    ShapePlacement::ApplyAll();
    for (Canvas* c : active()) c->UpdateLayout();
}

void Canvas::Collect(std::vector<UIVertex>& out) {
    CollectTree(gameObject(), out, Color::White());
}

Canvas::~Canvas() {
    ActiveSet<Canvas>::Remove(_slot);
}

void Canvas::OnEnable() {
    // Clears the remembered counts, so that a canvas enabled again does not rely on a walk from
    // before it was disabled.
    _laidOutAt = {};
    // UpdateLayout dereferences this component without a check, so it must exist before the canvas
    // joins the active set.
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    UIRenderSource::Install();
    EventSystem::Install();
    ActiveSet<Canvas>::Add(*this, _slot);
}

void Canvas::OnDisable() {
    ActiveSet<Canvas>::Remove(_slot);
}

void Canvas::Fields(FieldVisitor& v) {
    v("_renderMode", _renderMode);
    v("_referenceResolution", _referenceResolution);
    // The key differs from the member's name; content refers to the key.
    v("_matchWidthOrHeight", _match);
    v("_sortingOrder", _sortingOrder);
    v("_worldCamera", _worldCamera);
    v("_faceCamera", _faceCamera);
    v("_drawOnTop", _drawOnTop);
}

HALVORN_COMPONENT(Canvas);

}  // namespace Engine::UI
