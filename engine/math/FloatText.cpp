#include "engine/math/FloatText.h"

#include <cmath>
#include <cstdlib>

#include "engine/math/detail/FloatDigits.h"

namespace Engine {

namespace {

// Room for the longest text of any float: a sign, "0.", 44 zeros and nine digits.
constexpr std::size_t textRoom = 64;

char* Repeat(char* out, char c, int count) {
    for (int i = 0; i < count; ++i) *out++ = c;
    return out;
}

char* Copy(char* out, const char* from, int count) {
    for (int i = 0; i < count; ++i) *out++ = from[i];
    return out;
}

// The digits times 10^exponent in plain decimals: "1500", "2.5", "0.001".
char* WritePlain(const FloatDigits& d, char* out) {
    if (d.exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        out = Repeat(out, '0', -d.exponent - 1);
        return Copy(out, d.digits, d.count);
    }
    const int integerDigits = d.exponent + 1;
    if (d.count <= integerDigits) return Repeat(Copy(out, d.digits, d.count), '0', integerDigits - d.count);
    out = Copy(out, d.digits, integerDigits);
    *out++ = '.';
    return Copy(out, d.digits + integerDigits, d.count - integerDigits);
}

// The digits times 10^exponent in exponent form with the given letter and at least two exponent
// digits: "1.5e+20", "1E+07".
char* WriteScientific(const FloatDigits& d, char letter, char* out) {
    *out++ = d.digits[0];
    if (d.count > 1) {
        *out++ = '.';
        out = Copy(out, d.digits + 1, d.count - 1);
    }
    *out++ = letter;
    *out++ = d.exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(d.exponent);
    if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
}

// NaN, the infinities and the zeros, which have no digits to write.
const char* SpecialText(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
    return nullptr;
}

void AppendSign(float value, std::string& text) {
    if (std::signbit(value)) text += '-';
}

}  // namespace

void AppendShortestFloatText(float value, std::string& text) {
    if (const char* special = SpecialText(value)) {
        text += special;
        return;
    }
    const FloatDigits d = ShortestFloatDigits(value);
    char plain[textRoom];
    char scientific[textRoom];
    const auto plainSize = static_cast<std::size_t>(WritePlain(d, plain) - plain);
    const auto scientificSize = static_cast<std::size_t>(WriteScientific(d, 'e', scientific) - scientific);
    AppendSign(value, text);
    // Plain decimals on a tie.
    if (scientificSize < plainSize)
        text.append(scientific, scientificSize);
    else
        text.append(plain, plainSize);
}

std::string ShortestFloatText(float value) {
    std::string text;
    AppendShortestFloatText(value, text);
    return text;
}

std::string GeneralFloatText(float value) {
    if (const char* special = SpecialText(value)) return special;
    const FloatDigits d = ShortestFloatDigits(value);
    // A float carries seven significant decimal digits: beyond them, or far below 1, exponent form.
    const bool plain = d.exponent >= -5 && d.exponent < 7;
    char buffer[textRoom];
    const char* end = plain ? WritePlain(d, buffer) : WriteScientific(d, 'E', buffer);
    std::string text;
    AppendSign(value, text);
    text.append(buffer, static_cast<std::size_t>(end - buffer));
    return text;
}

}  // namespace Engine
