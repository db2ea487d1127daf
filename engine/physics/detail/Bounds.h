#pragma once

#include "engine/math/Vector.h"

namespace Engine {

// An axis-aligned box in world space, kept as its two corners. A box whose min exceeds its max
// on any axis is empty and overlaps nothing.
struct Bounds {
    Vector3 min{1.0f};
    Vector3 max{-1.0f};

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    bool empty() const { return !(min.x <= max.x && min.y <= max.y && min.z <= max.z); }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    bool Contains(const Vector3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
};

}  // namespace Engine
