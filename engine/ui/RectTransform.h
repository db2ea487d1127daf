#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Engine::UI {

// An axis-aligned rectangle in its parent rectangle's space.
struct Rect {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom
    float width = 0.0f;
    float height = 0.0f;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The rectangle of a UI element: anchors in the parent's rectangle (0..1 on each axis), a pivot
// in its own, and a size. The object's Transform stays the one true position, so tweens and the
// hierarchy move UI like anything else; the anchors only decide where that position is measured
// from and how the size follows the parent's.
class RectTransform final : public Component {
public:
    RectTransform() { ++s_changes; }
    // A copy looks up its own parent's rectangle.
    RectTransform(const RectTransform& other)
        : Component(other),
          _anchorMin(other._anchorMin),
          _anchorMax(other._anchorMax),
          _pivot(other._pivot),
          _sizeDelta(other._sizeDelta),
          _anchoredPosition(other._anchoredPosition),
          _placedReference(other._placedReference),
          _placed(other._placed) {
        ++s_changes;
    }

    Vector2 anchorMin() const { return _anchorMin; }
    void anchorMin(Vector2 value) { Change(_anchorMin, value); }
    Vector2 anchorMax() const { return _anchorMax; }
    void anchorMax(Vector2 value) { Change(_anchorMax, value); }
    void anchors(Vector2 min, Vector2 max) {
        Change(_anchorMin, min);
        Change(_anchorMax, max);
    }
    Vector2 pivot() const { return _pivot; }
    void pivot(Vector2 value) { Change(_pivot, value); }
    // Size beyond what the anchors span: the whole size when both anchors coincide.
    Vector2 sizeDelta() const { return _sizeDelta; }
    void sizeDelta(Vector2 value) { Change(_sizeDelta, value); }
    // Position of the pivot relative to the anchors' reference point.
    Vector2 anchoredPosition() const;
    void anchoredPosition(Vector2 value);
    // Sets the size, whatever the anchors span.
    void SetSize(Vector2 size);

    // The rectangle in this object's local space (the pivot at the origin). Kept until a
    // rectangle's anchors, pivot or size or the hierarchy changes anywhere: every graphic asks for
    // its own on every frame, and each answer would otherwise climb to the canvas.
    Rect rect() const;
    // The same, given the parent rectangle (a walk down the tree knows it already).
    Rect RectIn(const Rect& parent) const;
    // The parent rectangle, or an empty one at the root.
    Rect parentRect() const;
    // World-space corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // Re-measures the position from the anchors after the parent's size changed (a window
    // resize), keeping the anchored position. Canvases call it down their tree after a change
    // (Changes), handing each object its parent's rectangle.
    void Relayout(const Rect& parent);

    // What a canvas's layout depends on, as counts that only grow: the rectangles' anchors,
    // pivots and sizes, elements still to be placed, and the hierarchy. A canvas whose tree was
    // laid out at the current counts has nothing to move.
    struct Changes {
        std::uint64_t rects = 0;
        std::uint64_t hierarchy = 0;
        friend bool operator==(const Changes&, const Changes&) = default;
    };
    static Changes CurrentChanges();

    // An element shown again is measured against its parent as it is now: the parent may have
    // been resized while it was hidden, and a canvas with no change of its own lays nothing out.
    void OnEnable() override;
    void Fields(FieldVisitor& v) override;

private:
    static void Change(Vector2& field, Vector2 value) {
        if (field == value) return;
        field = value;
        ++s_changes;
    }
    static inline std::uint64_t s_changes = 1;

    Vector2 AnchorReference() const { return AnchorReferenceIn(parentRect()); }
    Vector2 AnchorReferenceIn(const Rect& parent) const;
    // Puts the object at the anchored position measured from `reference`.
    void PlaceAt(Vector2 reference);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _placedReference{0.0f, 0.0f};
    bool _placed = false;
    // The parent's rectangle component, found again only when the parent changes.
    mutable const Transform* _lookedUpParent = nullptr;
    mutable const RectTransform* _parentRect = nullptr;
    mutable Rect _rect;
    mutable Changes _rectAt;  // zero: not measured yet
};

}  // namespace Engine::UI
