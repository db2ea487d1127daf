/*
 * Tests two ways of writing a float as text: ShortestFloatText, whose result must read back as the
 * same float, and GeneralFloatText, which turns to an exponent for large and small values. Tables
 * pin the exact spelling, and random bit patterns check the round trip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

#include "engine/math/FloatText.h"

namespace {

TEST(FloatText, WritesTheShortestTextThatReadsBack) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {10.0f, "10"},
        {120.0f, "120"},
        {1.0f / 3.0f, "0.33333334"},
        {123456.79f, "123456.79"},
        {16777216.0f, "16777216"},
        {0.001f, "0.001"},
        {1e20f, "1e+20"},
        {1e-45f, "1e-45"},
        {3.4028235e38f, "3.4028235e+38"},
        {-2.5f, "-2.5"},
        {2.1267648e38f, "2.1267648e+38"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Engine::ShortestFloatText(value), text);
}

TEST(FloatText, GeneralTextIsPlainDecimalsUpToSevenIntegerDigits) {
    // 9999999 has seven integer digits and stays plain, while 1e7 has eight and becomes 1E+07. On
    // the small side 0.00001 is still plain and 1.5e-6 is not.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},          {2.5f, "2.5"},           {250.0f, "250"},        {100000.0f, "100000"},
        {500000.0f, "500000"}, {1000000.0f, "1000000"}, {9999999.0f, "9999999"}, {1e7f, "1E+07"},
        {1.5e20f, "1.5E+20"}, {0.00001f, "0.00001"},   {1.5e-6f, "1.5E-06"},   {-100000.0f, "-100000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Engine::GeneralFloatText(value), text) << value;
}

TEST(FloatText, EveryFiniteFloatReadsBackExactly) {
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t bits = random();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // Random bits can also form infinities and NaN; a NaN would not even compare equal to
        // itself.
        if (!std::isfinite(value)) continue;
        const std::string text = Engine::ShortestFloatText(value);
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
}

}  // namespace
