#pragma once

#include "engine/math/Vector.h"

namespace Engine {

// Something that can take a pointer gesture: a UI canvas, the picking of world objects. Positions
// are screen pixels from the bottom-left corner.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // Return true to own the gesture this press starts; handlers later in the order then never see it.
    virtual bool OnPress(const Vector2& position) = 0;
    // Once per frame while the owned gesture is held, from the frame after the press on.
    virtual void OnDrag(const Vector2& /*position*/) {}
    virtual void OnRelease(const Vector2& /*position*/) {}
};

}  // namespace Engine
