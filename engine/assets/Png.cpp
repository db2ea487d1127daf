/*
 * Converts between RGBA images in memory and PNG file bytes through stb. Encoding gathers stb's
 * output in a string through an append callback; decoding copies stb's buffer into the image, then
 * frees it. Encode throws when it fails, while Decode returns false.
 */
#include "engine/assets/Png.h"

#include <climits>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/core/Errors.h"

namespace Engine {

namespace {
void AppendToString(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}
}  // namespace

std::string Png::Encode(const Image& image) {
    // The cast widens the width before multiplying, so the count is worked out in size_t; a 2x3
    // picture must hold exactly 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        throw ArgumentError("Png::Encode: pixel data does not match a " + std::to_string(image.width) + "x" +
                            std::to_string(image.height) + " RGBA picture");
    std::string bytes;
    const int ok = stbi_write_png_to_func(&AppendToString, &bytes, image.width, image.height, 4,
                                          image.pixels.data(), image.width * 4);
    if (!ok) throw ArgumentError("Png::Encode: the encoder refused the picture");
    return bytes;
}

bool Png::Decode(std::string_view bytes, Image& image) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the copy below counts 4 bytes a pixel
    // and not `channels`.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) return false;
    image.width = width;
    image.height = height;
    image.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace Engine
