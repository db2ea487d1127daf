#pragma once

#include <cstdint>

namespace Engine {

// A set of layers, bit n for layer n, as a field content can set: a list of layer names
// (["Minion", "Zone"]), or a whole number holding the bits.
struct LayerMask {
    std::uint32_t bits = 0;

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

}  // namespace Engine
