/*
 * Chooses the placement that suits the screen's aspect and writes it to the element's
 * RectTransform and rotation. ApplyAll visits the placements that OnEnable registered, and on each
 * object a single one decides for all its siblings. The upright rectangle has to be captured
 * before the first Place, which overwrites it.
 */
#include "engine/ui/ShapePlacement.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void ShapePlacement::ApplyAll() {
    // A height of zero is raised to 1 to avoid dividing by it.
    const float aspect =
        static_cast<float>(Screen::width()) / static_cast<float>(std::max(Screen::height(), 1));
    for (ShapePlacement* p : ActiveSet<ShapePlacement>::items()) p->Apply(aspect);
}

void ShapePlacement::Apply(float aspect) {
    if (!gameObject().GetComponent<RectTransform>()) return;
    if (gameObject().GetComponent<ShapePlacement>() != this) return;
    // Every canvas frame passes here: the element's placements are read where they sit, not copied.
    const ShapePlacement* chosen = nullptr;
    for (const auto& component : gameObject().components()) {
        ShapePlacement* p = GameObject::As<ShapePlacement>(component.get());
        if (!p) continue;
        p->CaptureUpright();
        // With placements at 1.0 and 1.6, an aspect of 1.78 picks 1.6, 1.3 picks 1.0, and exactly
        // 1.0 picks none, leaving the element upright. Between equal thresholds the earlier
        // component wins.
        if (p->enabled() && aspect > p->_minAspect && (!chosen || p->_minAspect > chosen->_minAspect))
            chosen = p;
    }
    // A null `_applied` can mean upright or nothing yet; `_placedOnce` tells them apart.
    if (_placedOnce && chosen == _applied) return;
    Place(chosen ? chosen->_placement : _upright);
    _applied = chosen;
    _placedOnce = true;
}

void ShapePlacement::CaptureUpright() {
    if (_capturedUpright) return;
    const auto& rt = *gameObject().GetComponent<RectTransform>();
    _upright = {rt.anchorMin(),        rt.anchorMax(), rt.pivot(),
                rt.anchoredPosition(), rt.sizeDelta(), Rotation::EulerAngles(transform().localRotation()).z};
    _capturedUpright = true;
}

void ShapePlacement::Place(const Placement& p) {
    auto& rt = *gameObject().GetComponent<RectTransform>();
    rt.anchors(p.anchorMin, p.anchorMax);
    rt.pivot(p.pivot);
    rt.sizeDelta(p.sizeDelta);
    // Comes after the anchors and pivot, because the setter measures from the reference point they
    // define.
    rt.anchoredPosition(p.anchoredPosition);
    transform().localRotation(Rotation::Euler(0.0f, 0.0f, p.rotation));
}

ShapePlacement::~ShapePlacement() {
    // The active set holds plain pointers, so a destroyed placement must not stay in it.
    ActiveSet<ShapePlacement>::Remove(_slot);
}

void ShapePlacement::OnEnable() {
    ActiveSet<ShapePlacement>::Add(*this, _slot);
}

void ShapePlacement::OnDisable() {
    ActiveSet<ShapePlacement>::Remove(_slot);
}

void ShapePlacement::Fields(FieldVisitor& v) {
    v("_minAspect", _minAspect, AtLeast(0));
    v("_anchorMin", _placement.anchorMin);
    v("_anchorMax", _placement.anchorMax);
    v("_pivot", _placement.pivot);
    v("_anchoredPosition", _placement.anchoredPosition);
    v("_sizeDelta", _placement.sizeDelta);
    v("_rotation", _placement.rotation);
}

HALVORN_COMPONENT(ShapePlacement);

}  // namespace Engine::UI
