/*
 * Stores a new surface size, checking both sides first, so a refused size changes nothing and
 * aspect() never divides by zero.
 */
#include "engine/core/Screen.h"

#include <string>

#include "engine/core/Errors.h"

namespace Engine {

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1)
        throw ArgumentError("screen size must be at least 1x1 pixels, got " + std::to_string(width) + "x" +
                            std::to_string(height));
    _width = width;
    _height = height;
}

}  // namespace Engine
