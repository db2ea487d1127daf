#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {

// One corner of a UI triangle, already in its canvas's world space. `sdf` is 1 for glyphs, whose
// atlas alpha holds a distance field, and 0 for pictures.
struct UIVertex {
    Vector3 position{0.0f};
    Vector2 uv{0.0f};
    std::uint32_t color = 0xFFFFFFFFu;  // RGBA, red in the lowest byte
    float sdf = 0.0f;

    static std::uint32_t Pack(const Color& c) {
        auto channel = [](float v) {
            v = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
            return static_cast<std::uint32_t>(v * 255.0f + 0.5f);
        };
        return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (channel(c.a) << 24);
    }
};

}  // namespace Engine
