/*
 * Encodes a picture and decodes it again, then feeds both directions bad input. Decode answers
 * that with false, Encode with an ArgumentError.
 */
#include <gtest/gtest.h>

#include "engine/assets/Png.h"
#include "engine/core/Errors.h"

namespace {

TEST(Png, EncodedPicturesDecodeToTheSamePixels) {
    // Unequal sides, so swapped width and height would be noticed.
    Engine::Image picture(5, 3);
    // The cast keeps the low eight bits: index 20 gives 261, stored as 5.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = static_cast<std::uint8_t>(i * 13 + 1);
    const std::string bytes = Engine::Png::Encode(picture);
    EXPECT_EQ(bytes.substr(0, 4), "\x89PNG");
    Engine::Image decoded;
    ASSERT_TRUE(Engine::Png::Decode(bytes, decoded));
    EXPECT_EQ(decoded.width, 5);
    EXPECT_EQ(decoded.height, 3);
    EXPECT_EQ(decoded.pixels, picture.pixels);
}

TEST(Png, BadInputIsRefused) {
    Engine::Image untouched(2, 2);
    EXPECT_FALSE(Engine::Png::Decode("", untouched));
    // The signature is right but no valid chunk follows it.
    EXPECT_FALSE(Engine::Png::Decode("\x89PNG\r\n\x1A\n truncated", untouched));
    EXPECT_EQ(untouched.width, 2);
    Engine::Image inconsistent(2, 2);
    // One byte fewer than the size calls for.
    inconsistent.pixels.pop_back();
    EXPECT_THROW(Engine::Png::Encode(inconsistent), Engine::ArgumentError);
    EXPECT_THROW(Engine::Png::Encode(Engine::Image()), Engine::ArgumentError);
}

}  // namespace
