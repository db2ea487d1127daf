#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// A picture in memory: rows from the top, four bytes (red, green, blue, alpha) per pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
};

}  // namespace Engine
