#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/math/detail/FloatDigits.h"

namespace {

using Engine::FloatDigits;

std::string Describe(const FloatDigits& d) {
    return std::string(d.digits, static_cast<std::size_t>(d.count)) + "e" + std::to_string(d.exponent);
}

float FromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint32_t BitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A value and the few floats on either side of it, where rounding decides the digits.
void AddWithNeighbours(std::vector<float>& values, float centre) {
    const std::uint32_t bits = BitsOf(std::fabs(centre));
    for (std::uint32_t offset = 0; offset <= 3; ++offset) {
        if (bits > offset) values.push_back(FromBits(bits - offset));
        if (bits + offset < 0x7F800000u) values.push_back(FromBits(bits + offset));
    }
}

TEST(FloatDigits, TheFastDigitsAreTheSearchedDigits) {
    std::vector<float> values;
    // Whole numbers, the coins and counters of a save.
    for (int n = 1; n <= 40000; ++n) values.push_back(static_cast<float>(n));
    for (int n = 16777216 - 2000; n <= 16777216 + 2000; ++n) values.push_back(static_cast<float>(n));
    // Amounts with cents and progress fractions.
    for (int n = 1; n <= 40000; ++n) values.push_back(static_cast<float>(n) / 100.0f);
    for (int n = 1; n <= 4000; ++n) values.push_back(static_cast<float>(n) / 4096.0f);
    // Every power of two and of ten: the powers of two have a nearer float below than above, and
    // the powers of ten are where the digit count changes.
    for (int e = -149; e <= 127; ++e) AddWithNeighbours(values, std::ldexp(1.0f, e));
    for (int e = -45; e <= 38; ++e)
        AddWithNeighbours(values, std::strtof(("1e" + std::to_string(e)).c_str(), nullptr));
    // Where the integer arithmetic hands over to the search, and the ends of the range.
    AddWithNeighbours(values, std::ldexp(1.0f, -20));
    AddWithNeighbours(values, std::ldexp(1.0f, -21));
    AddWithNeighbours(values, std::numeric_limits<float>::max());
    AddWithNeighbours(values, std::numeric_limits<float>::min());
    AddWithNeighbours(values, std::numeric_limits<float>::denorm_min());
    AddWithNeighbours(values, 18446744073709551616.0f);  // 2^64, where 64-bit arithmetic ends
    // Anything at all.
    std::mt19937 random(11);
    for (int i = 0; i < 60000; ++i) {
        const float value = FromBits(random() & 0x7FFFFFFFu);
        if (std::isfinite(value) && value != 0.0f) values.push_back(value);
    }

    for (const float value : values) {
        const FloatDigits fast = Engine::ShortestFloatDigits(value);
        const FloatDigits searched = Engine::SearchedFloatDigits(value);
        ASSERT_EQ(Describe(fast), Describe(searched)) << "bits " << std::hex << BitsOf(value);
    }
}

TEST(FloatDigits, AreFewAndExact) {
    const std::pair<float, const char*> cases[] = {
        {1500.0f, "15e3"},
        {0.001f, "1e-3"},
        {16777215.0f, "16777215e7"},
        {0.1f, "1e-1"},
        {1.0f / 3.0f, "33333334e-1"},
        {3.4028235e38f, "34028235e38"},
        {1e20f, "1e20"},
        {1e-45f, "1e-45"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Describe(Engine::ShortestFloatDigits(value)), text) << value;
}

}  // namespace
