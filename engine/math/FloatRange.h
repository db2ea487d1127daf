#pragma once

#include <cmath>
#include <limits>
#include <optional>

namespace Engine {

// A number read as a double, narrowed to the float a field holds; none when it lies beyond the
// float range, where the plain conversion is undefined and in practice gives an infinity no one
// wrote. Values that round to the largest float still count, infinities and NaN pass through.
inline std::optional<float> NarrowToFloat(double value) {
    // Halfway between the largest float and 2^128: everything below rounds to the largest float.
    constexpr double limit = 3.4028235677973366e38;
    if (std::isfinite(value) && std::fabs(value) >= limit) return std::nullopt;
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::copysign(std::numeric_limits<float>::max(), static_cast<float>(value));
    return static_cast<float>(value);
}

}  // namespace Engine
