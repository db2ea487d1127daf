#pragma once

#include "engine/math/Vector.h"

namespace Engine {

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
