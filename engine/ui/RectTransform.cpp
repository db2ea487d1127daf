/*
 * Works out UI rectangles from anchors and keeps each object's Transform in step with them. rect()
 * climbs through parentRect() and caches its answer against the global change counts. The first
 * placement uses the stored `_anchoredPosition`; after that the position is read back from the
 * Transform, and Relayout only shifts it by how far the anchors' reference point has moved.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {

Rect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return {};
    // A parent found without a RectTransform is asked again each time, so one added later is
    // noticed.
    if (parent != _lookedUpParent || !_parentRect) {
        _lookedUpParent = parent;
        _parentRect = parent->gameObject().GetComponent<RectTransform>();
    }
    return _parentRect ? _parentRect->rect() : Rect{};
}

Rect RectTransform::rect() const {
    const Changes now = CurrentChanges();
    // `s_changes` starts at 1, so the zeroed `_rectAt` of a new element never matches and its
    // first call measures.
    if (_rectAt != now) {
        _rect = RectIn(parentRect());
        _rectAt = now;
    }
    return _rect;
}

RectTransform::Changes RectTransform::CurrentChanges() {
    return {s_changes, Transform::hierarchyChanges()};
}

Rect RectTransform::RectIn(const Rect& parent) const {
    // With a parent 400 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 220; a
    // pivot of 0.5 then puts the left edge at -110.
    Vector2 size = parent.size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& parent) const {
    Vector2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return parent.min() + parent.size() * anchor;
}

Vector2 RectTransform::anchoredPosition() const {
    // Not laid out yet: the object has no position of its own, only the one it was given.
    if (!_placed) return _anchoredPosition;
    Vector3 local = transform().localPosition();
    return Vector2{local.x, local.y} - (_placed ? _placedReference : AnchorReference());
}

void RectTransform::anchoredPosition(Vector2 value) {
    _anchoredPosition = value;
    PlaceAt(AnchorReference());
}

void RectTransform::PlaceAt(Vector2 reference) {
    _placedReference = reference;
    _placed = true;
    Vector3 local = transform().localPosition();
    transform().localPosition({reference + _anchoredPosition, local.z});
}

void RectTransform::SetSize(Vector2 size) {
    Rect parent = parentRect();
    // RectIn solved for the size delta: 220 wanted under the same 400-wide parent gives 220 - 200
    // = 20.
    Change(_sizeDelta, size - parent.size() * (_anchorMax - _anchorMin));
}

void RectTransform::Relayout(const Rect& parent) {
    Vector2 reference = AnchorReferenceIn(parent);
    if (!_placed) {
        PlaceAt(reference);
        return;
    }
    if (reference == _placedReference) return;
    Vector3 local = transform().localPosition();
    // Adding just the difference keeps whatever offset a tween has given: when the reference goes
    // from 100 to 150, an object at 130 goes to 180.
    Vector2 moved = Vector2{local.x, local.y} + (reference - _placedReference);
    transform().localPosition({moved, local.z});
    _placedReference = reference;
}

void RectTransform::OnEnable() {
    if (_placed) {
        Relayout(parentRect());
        return;
    }
    // Never placed: the canvas above places it, from the position it was given, at its next
    // layout. A canvas's own rectangle is fitted by the canvas instead, and pooled canvases come
    // and go many times a second.
    if (!gameObject().GetComponent<Canvas>()) ++s_changes;
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    Rect r = rect();
    const auto& t = transform();
    corners[0] = t.TransformPoint({r.x, r.y, 0});
    corners[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

void RectTransform::Fields(FieldVisitor& v) {
    v("_anchorMin", _anchorMin);
    v("_anchorMax", _anchorMax);
    v("_pivot", _pivot);
    v("_sizeDelta", _sizeDelta);
    v("_anchoredPosition", _anchoredPosition);
    // Loaded fields bypass Change(), so the count is raised here to drop cached rectangles.
    ++s_changes;
}

HALVORN_COMPONENT(RectTransform);

}  // namespace Engine::UI
