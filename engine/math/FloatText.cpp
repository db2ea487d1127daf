#include "engine/math/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Engine {

namespace {

// A finite, non-zero float as the fewest significant digits that read back as it (no trailing
// zeros) and the decimal exponent of the first of them.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// `digits` times 10^exponent in plain decimals: "1500", "2.5", "0.001".
std::string Plain(const Digits& d) {
    if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    const auto integerDigits = static_cast<std::size_t>(d.exponent) + 1;
    if (d.digits.size() <= integerDigits) return d.digits + std::string(integerDigits - d.digits.size(), '0');
    return d.digits.substr(0, integerDigits) + "." + d.digits.substr(integerDigits);
}

// `digits` times 10^exponent in exponent form with the given letter: "1.5e+20", "1E+07".
std::string Scientific(const Digits& d, char letter) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "%c%c%02d", letter, d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return text + exponentText;
}

// Not std::to_chars: the browser build's standard library has no floating-point to_chars, and the
// saves must read the same everywhere. Nine significant digits always round-trip a float.
Digits ShortestDigits(float value) {
    // More digits never stop a text from reading back, so the fewest that do are found by halving.
    const double magnitude = std::fabs(static_cast<double>(value));
    char buffer[32];
    auto readsBack = [&](int precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, magnitude);
        return std::strtof(buffer, nullptr) == static_cast<float>(magnitude);
    };
    int low = 1;
    int high = 9;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (readsBack(middle))
            high = middle;
        else
            low = middle + 1;
    }
    readsBack(low);
    // buffer is d[.ddd]e±XX
    Digits d;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = std::atoi(p + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// NaN, the infinities and the zeros, which have no digits to write.
const char* SpecialText(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
    return nullptr;
}

}  // namespace

std::string ShortestFloatText(float value) {
    if (const char* special = SpecialText(value)) return special;
    const Digits d = ShortestDigits(value);
    const std::string plain = Plain(d);
    const std::string scientific = Scientific(d, 'e');
    // Plain decimals on a tie.
    const std::string& best = scientific.size() < plain.size() ? scientific : plain;
    return std::signbit(value) ? "-" + best : best;
}

std::string GeneralFloatText(float value) {
    if (const char* special = SpecialText(value)) return special;
    const Digits d = ShortestDigits(value);
    // A float carries seven significant decimal digits: beyond them, or far below 1, exponent form.
    const bool plain = d.exponent >= -5 && d.exponent < 7;
    const std::string text = plain ? Plain(d) : Scientific(d, 'E');
    return std::signbit(value) ? "-" + text : text;
}

}  // namespace Engine
