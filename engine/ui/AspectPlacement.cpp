/*
 * Switches a RectTransform between its authored layout and alternatives picked by the screen's
 * width-to-height ratio. An object may carry several of these components: the first one acts for
 * the group, chooses a winner and writes its layout. ApplyAll drives this for the components that
 * OnEnable registered.
 */
#include "engine/ui/AspectPlacement.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void AspectPlacement::ApplyAll() {
    const float aspect =
        static_cast<float>(Screen::width()) / static_cast<float>(std::max(Screen::height(), 1));
    for (AspectPlacement* p : ActiveSet<AspectPlacement>::items()) p->Apply(aspect);
}

void AspectPlacement::Apply(float aspect) {
    if (!gameObject().GetComponent<RectTransform>()) return;
    const std::vector<AspectPlacement*> all = gameObject().GetComponents<AspectPlacement>();
    // The first component keeps _applied and _placedOnce for the whole group, so the others stop
    // here.
    if (all.front() != this) return;
    for (AspectPlacement* p : all) p->CaptureUpright();
    // The highest minimum strictly below the aspect wins; a tie goes to the earlier component.
    // With minimums 1.0 and 1.6, 1920x1080 (1.78) picks 1.6, 1024x768 (1.33) picks 1.0 and
    // 1080x1920 (0.56) picks none, meaning upright.
    const AspectPlacement* chosen = nullptr;
    for (const AspectPlacement* p : all)
        if (p->enabled() && aspect > p->_minAspect && (!chosen || p->_minAspect > chosen->_minAspect))
            chosen = p;
    // Null is a valid choice, so _placedOnce marks the first pass. Later writes happen only when
    // the choice changes.
    if (_placedOnce && chosen == _applied) return;
    Place(chosen ? chosen->_placement : _upright);
    _applied = chosen;
    _placedOnce = true;
}

// Must run before the first Place, which overwrites these values. Only the z angle is kept; Place
// sets x and y to zero.
void AspectPlacement::CaptureUpright() {
    if (_capturedUpright) return;
    const auto& rt = *gameObject().GetComponent<RectTransform>();
    _upright = {rt.anchorMin(),        rt.anchorMax(), rt.pivot(),
                rt.anchoredPosition(), rt.sizeDelta(), Rotation::EulerAngles(transform().localRotation()).z};
    _capturedUpright = true;
}

void AspectPlacement::Place(const Placement& p) {
    auto& rt = *gameObject().GetComponent<RectTransform>();
    rt.anchors(p.anchorMin, p.anchorMax);
    rt.pivot(p.pivot);
    rt.sizeDelta(p.sizeDelta);
    rt.anchoredPosition(p.anchoredPosition);
    transform().localRotation(Rotation::Euler(0.0f, 0.0f, p.rotation));
}

AspectPlacement::~AspectPlacement() {
    ActiveSet<AspectPlacement>::Remove(_slot);
}

void AspectPlacement::OnEnable() {
    ActiveSet<AspectPlacement>::Add(*this, _slot);
}

void AspectPlacement::OnDisable() {
    ActiveSet<AspectPlacement>::Remove(_slot);
}

void AspectPlacement::Fields(FieldVisitor& v) {
    v("_minAspect", _minAspect, AtLeast(0));
    v("_anchorMin", _placement.anchorMin);
    v("_anchorMax", _placement.anchorMax);
    v("_pivot", _placement.pivot);
    v("_anchoredPosition", _placement.anchoredPosition);
    v("_sizeDelta", _placement.sizeDelta);
    v("_rotation", _placement.rotation);
}

HALVORN_COMPONENT(AspectPlacement);

}  // namespace Engine::UI
