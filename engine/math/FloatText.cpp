#include "engine/math/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Engine {

// Not std::to_chars: the browser build's standard library has no floating-point to_chars, and the
// saves must read the same everywhere. Nine significant digits always round-trip a float, so the
// loop ends by then.
std::string ShortestFloatText(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

}  // namespace Engine
