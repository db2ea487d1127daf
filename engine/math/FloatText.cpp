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
// saves must read the same everywhere. Nine significant digits always round-trip a float, so the
// search ends by then.
std::string ShortestFloatText(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
    char buffer[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(std::fabs(value)));
        if (std::strtof(buffer, nullptr) == std::fabs(value)) break;
    }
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
