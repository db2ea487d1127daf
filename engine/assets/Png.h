#pragma once

#include <string>
#include <string_view>

#include "engine/assets/Image.h"

namespace Engine {

// PNG encoding and decoding of RGBA8 pictures.
class Png {
public:
    // The PNG file bytes of `image`; throws ArgumentError for an image whose pixels do not match its size.
    static std::string Encode(const Image& image);
    // Decodes PNG bytes into `image`, which takes the picture's own size. Returns false (leaving
    // `image` as it was) when the bytes are not a PNG it can read.
    static bool Decode(std::string_view bytes, Image& image);
};

}  // namespace Engine
