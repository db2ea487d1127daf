#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/ActiveSet.h"

namespace Engine::UI {

// Where a UI element goes once the screen is wider than `_minAspect` (width over height). The
// element's own rectangle, as content gives it, is its upright placement; an element may carry
// several of these for ever wider screens, and the widest one the screen reaches places it. The
// canvases apply every placement before they lay out, so a panel or a button follows the screen's
// shape by carrying this component, never by code that moves it.
class ShapePlacement : public Component {
public:
    // Places this element for a screen of `aspect`; does nothing while the choice stays the same,
    // so tweens that move the element in the meantime are left alone.
    void Apply(float aspect);
    // Apply on every active placement, for the current screen.
    static void ApplyAll();

    float minAspect() const { return _minAspect; }

    ~ShapePlacement() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    struct Placement {
        Vector2 anchorMin{0.5f, 0.5f};
        Vector2 anchorMax{0.5f, 0.5f};
        Vector2 pivot{0.5f, 0.5f};
        Vector2 anchoredPosition{0.0f, 0.0f};
        Vector2 sizeDelta{100.0f, 100.0f};
        float rotation = 0.0f;  // degrees about the screen's normal
    };
    // Remembers the element's upright placement, before any placement has moved it.
    void CaptureUpright();
    void Place(const Placement& p);

    float _minAspect = 1.0f;
    Placement _placement;
    Placement _upright;
    bool _capturedUpright = false;
    // Kept by the element's first placement, which acts for all of them: the one applied last
    // (null: upright), and whether anything was applied yet.
    const ShapePlacement* _applied = nullptr;
    bool _placedOnce = false;
    ActiveSet<ShapePlacement>::Slot _slot;
};

}  // namespace Engine::UI
