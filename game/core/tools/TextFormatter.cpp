#include "game/core/tools/TextFormatter.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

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

// `v` (1 <= v < 10000) rounded to 7 significant digits, half to even, exactly as "%.6e" prints
// it: the digits as one number (1000000 to 9999999) and the power of ten of the first. Worked out
// on the float's own bits: the HUD shows numbers on every coin, and printing is slow.
void SevenDigits(float v, long long& mantissa, int& exponent) {
    int binaryExponent = 0;
    const float fraction = std::frexp(v, &binaryExponent);  // v = fraction * 2^binaryExponent
    const auto bits = static_cast<unsigned long long>(std::ldexp(fraction, 24));
    const int shift = 24 - binaryExponent;  // v = bits / 2^shift, and 10 <= shift <= 23 here
    const unsigned long long half = 1ull << (shift - 1);
    exponent = v >= 1000.0f ? 3 : v >= 100.0f ? 2 : v >= 10.0f ? 1 : 0;
    for (;;) {
        unsigned long long scaled = bits;  // times 10^(6 - exponent): below 2^44
        for (int i = exponent; i < 6; ++i) scaled *= 10;
        unsigned long long digits = scaled >> shift;
        const unsigned long long rest = scaled & ((1ull << shift) - 1);
        if (rest > half || (rest == half && (digits & 1))) ++digits;
        // Rounding up to 10000000 is one more power of ten, rounded again at that place.
        if (digits < 10000000) {
            mantissa = static_cast<long long>(digits);
            return;
        }
        ++exponent;
    }
}

// `v` (at least 1) taken to 7 significant digits, then rounded half away from zero to `decimals`
// places, with at least `integerDigits` digits before the point, followed by `suffix`.
std::string FormatScaled(float v, int decimals, int integerDigits, const char* suffix) {
    long long mantissa = 0;
    int exponent = 0;
    SevenDigits(v, mantissa, exponent);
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

std::string TextFormatter::FormatScientific(float number) {
    if (std::isinf(number)) return "\u221E";
    int exponent = static_cast<int>(std::floor(std::log10(static_cast<double>(number))));
    double mantissa = static_cast<double>(number) / std::pow(10.0, exponent);
    if (mantissa < 1.0) mantissa *= 10.0, --exponent;  // log10 a hair below a power of ten
    // Seven significant digits first, then hundredths, as the letters round: 9995 is "1.00e4".
    long long hundredths = (std::llround(mantissa * 1e6) + 5000) / 10000;
    if (hundredths >= 1000) hundredths /= 10, ++exponent;
    char out[32];
    const int n = std::snprintf(out, sizeof out, "%lld.%02llde%d", hundredths / 100, hundredths % 100, exponent);
    return std::string(out, static_cast<std::size_t>(n));
}

std::string TextFormatter::FormatNumber(float number) {
    if (_notation == Notation::Scientific && number >= 1000.0f) return FormatScientific(number);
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

std::string TextFormatter::ReplaceAll(const std::string& text, std::string_view placeholder,
                                      std::string_view value) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(placeholder, from)) != std::string::npos;
         from = at + placeholder.size())
        out.append(text, from, at - from).append(value);
    return out.append(text, from, std::string::npos);
}

}  // namespace Halvorn::Core::Tools
