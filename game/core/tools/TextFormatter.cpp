#include "game/core/tools/TextFormatter.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Halvorn::Core::Tools {

const std::array<std::pair<float, const char*>, 12> TextFormatter::suffixes{{
    {1e3f, "K"},
    {1e6f, "M"},
    {1e9f, "B"},
    {1e12f, "T"},
    {1e15f, "q"},
    {1e18f, "Q"},
    {1e21f, "s"},
    {1e24f, "S"},
    {1e27f, "O"},
    {1e30f, "N"},
    {1e33f, "D"},
    {1e36f, "U"},
}};

namespace {

// Below the first threshold: floored, as a 32-bit integer; NaN is 0 and anything below the integer
// range is its lowest value.
std::string FormatWhole(float number) {
    int whole = 0;
    if (!std::isnan(number)) {
        const float floored = std::floor(number);
        whole = floored < static_cast<float>(INT_MIN) ? INT_MIN : static_cast<int>(floored);
    }
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, whole).ptr;
    return std::string(buffer, end);
}

// `v` (at least 1) taken to 7 significant digits, then rounded half away from zero to `decimals`
// places, with at least `integerDigits` digits before the point, followed by `suffix`.
std::string FormatScaled(float v, int decimals, int integerDigits, const char* suffix) {
    // "%.6e" gives exactly 7 significant digits: d.dddddde±XX.
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.6e", static_cast<double>(v));
    long long mantissa = scientific[0] - '0';
    for (int i = 2; i <= 7; ++i) mantissa = mantissa * 10 + (scientific[i] - '0');
    const int exponent = std::atoi(scientific + 9);
    // v7 = mantissa * 10^(exponent - 6); keep `decimals` places: drop (6 - exponent - decimals) digits.
    long long divisor = 1;
    for (int i = 0; i < 6 - exponent - decimals; ++i) divisor *= 10;
    long long scaled = mantissa / divisor;
    if ((mantissa % divisor) * 2 >= divisor) ++scaled;

    // Zero-padded to the format's integer digits, then the point before the last `decimals` digits.
    char digits[24];
    const int minimum = integerDigits + decimals;
    const int length = static_cast<int>(std::to_chars(digits, digits + sizeof digits, scaled).ptr - digits);
    char out[48];
    int n = 0;
    for (int pad = length; pad < minimum; ++pad) out[n++] = '0';
    for (int i = 0; i < length; ++i) {
        if (decimals > 0 && i == length - decimals) out[n++] = '.';
        out[n++] = digits[i];
    }
    for (const char* s = suffix; *s; ++s) out[n++] = *s;
    return std::string(out, static_cast<std::size_t>(n));
}

}  // namespace

std::string TextFormatter::FormatNumber(float number) {
    const std::pair<float, const char*>* row = nullptr;
    for (const auto& candidate : suffixes) {
        if (!(number >= candidate.first)) break;
        row = &candidate;
    }
    if (!row) return FormatWhole(number);
    const float v = number / row->first;
    // Infinity passes every threshold; it has no digits to show.
    if (std::isinf(v)) return "\u221E";
    // The format follows the unrounded quotient, so 9.995 shows as "10.00", never as the next letter.
    if (v < 10.0f) return FormatScaled(v, 2, 1, row->second);
    if (v < 100.0f) return FormatScaled(v, 1, 2, row->second);
    return FormatScaled(v, 0, 3, row->second);
}

const std::string& TextFormatter::FormatNumber(std::string& text, std::string_view prefix, float number) {
    text.assign(prefix);
    // A number's own text is short enough to need no storage of its own.
    text += FormatNumber(number);
    return text;
}

}  // namespace Halvorn::Core::Tools
