#include "engine/math/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Engine {

namespace {

// `digits` (no trailing zeros) times 10^exponent, written as plain decimals or in exponent form,
// whichever is shorter; plain decimals on a tie.
std::string Shorter(bool negative, const std::string& digits, int exponent) {
    std::string plain;
    if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            plain = digits + std::string(integerDigits - digits.size(), '0');
        } else {
            plain = digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
        }
    } else {
        plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exponentText;
    const std::string& best = scientific.size() < plain.size() ? scientific : plain;
    return negative ? "-" + best : best;
}

}  // namespace

// Not std::to_chars: the browser build's standard library has no floating-point to_chars, and the
// saves must read the same everywhere. Nine significant digits always round-trip a float.
std::string ShortestFloatText(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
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
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return Shorter(std::signbit(value), digits, exponent);
}

}  // namespace Engine
