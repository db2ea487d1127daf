#include "engine/math/detail/FloatDigits.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Engine {

namespace {

__extension__ typedef unsigned __int128 UInt128;

constexpr int maxDigits = 9;

// More digits never stop a text from reading back, or so the search assumes: the fewest that do
// are found by halving. Both ways of finding digits halve through the same precisions, so they
// agree even on a float where that assumption might fail.
template <class ReadsBack>
int FewestDigits(ReadsBack&& readsBack) {
    int low = 1;
    int high = maxDigits;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (readsBack(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void StripTrailingZeros(FloatDigits& d) {
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
}

template <class UInt>
constexpr UInt PowerOf(unsigned base, int exponent) {
    UInt power = 1;
    for (int i = 0; i < exponent; ++i) power *= base;
    return power;
}

template <class UInt, int Count>
struct PowersOf {
    constexpr PowersOf(unsigned base) : values() {
        for (int i = 0; i < Count; ++i) values[i] = PowerOf<UInt>(base, i);
    }
    UInt values[Count];
};

// 10^38 is the largest power of ten below 2^128, 10^19 below 2^64.
template <class UInt>
constexpr int powersOfTen = sizeof(UInt) == 16 ? 39 : 20;
template <class UInt>
constexpr PowersOf<UInt, powersOfTen<UInt>> tens(10);

// Floats down to 2^-43 times their integer mantissa are exact integers once multiplied by 10^43;
// 4 * mantissa * 5^43 still fits in 128 bits, which the rounding test below needs.
constexpr int maxShift = 43;
constexpr PowersOf<UInt128, maxShift + 1> fives(5);

// A float's magnitude exactly: `scaled` / 10^shift. `ulp` is the distance to the next float up in
// the same units; the next float down is as far, or half as far when the float is a power of two.
template <class UInt>
struct ExactFloat {
    UInt scaled = 0;
    UInt ulp = 0;
    bool narrowBelow = false;
    bool evenMantissa = false;
    int shift = 0;
    int digitCount = 0;
};

template <class UInt>
int DigitCount(UInt value) {
    int count = 1;
    while (count < powersOfTen<UInt> && value >= tens<UInt>.values[count]) ++count;
    return count;
}

// `x` rounded to `precision` significant digits the way printf rounds (to nearest, ties to even),
// and whether that text reads back as x (what strtof does: to nearest, a tie to the even mantissa).
template <class UInt>
struct Rounded {
    std::uint64_t leading = 0;  // the digits as an integer; 10^precision after a carry
    bool readsBack = false;
};

template <class UInt>
Rounded<UInt> RoundTo(const ExactFloat<UInt>& x, int precision) {
    if (precision >= x.digitCount) return {static_cast<std::uint64_t>(x.scaled), true};
    const UInt unit = tens<UInt>.values[x.digitCount - precision];
    const UInt kept = x.scaled / unit;
    const UInt rest = x.scaled - kept * unit;
    const UInt restUp = unit - rest;
    const bool up = rest > restUp || (rest == restUp && (kept & 1) != 0);
    const UInt distance = up ? restUp : rest;
    Rounded<UInt> result{static_cast<std::uint64_t>(kept) + (up ? 1 : 0), false};
    // The halfway points to the neighbouring floats, all times 4 to stay whole: distance is at most
    // ulp here, so nothing overflows.
    if (distance > x.ulp) return result;
    const UInt distance4 = distance * 4;
    const UInt halfway4 = (!up && x.narrowBelow) ? x.ulp : x.ulp * 2;
    result.readsBack = distance4 < halfway4 || (distance4 == halfway4 && x.evenMantissa);
    return result;
}

template <class UInt>
FloatDigits DigitsOf(const ExactFloat<UInt>& x) {
    const int precision = FewestDigits([&](int p) { return RoundTo(x, p).readsBack; });
    const Rounded<UInt> rounded = RoundTo(x, precision);
    FloatDigits d;
    d.count = precision < x.digitCount ? precision : x.digitCount;
    d.exponent = x.digitCount - 1 - x.shift;
    std::uint64_t leading = rounded.leading;
    if (leading == tens<std::uint64_t>.values[d.count]) {
        leading /= 10;
        ++d.exponent;
    }
    for (int i = d.count - 1; i >= 0; --i) {
        d.digits[i] = static_cast<char>('0' + leading % 10);
        leading /= 10;
    }
    StripTrailingZeros(d);
    return d;
}

template <class UInt>
ExactFloat<UInt> Narrowed(const ExactFloat<UInt128>& x) {
    ExactFloat<UInt> narrow;
    narrow.scaled = static_cast<UInt>(x.scaled);
    narrow.ulp = static_cast<UInt>(x.ulp);
    narrow.narrowBelow = x.narrowBelow;
    narrow.evenMantissa = x.evenMantissa;
    narrow.shift = x.shift;
    narrow.digitCount = DigitCount(narrow.scaled);
    return narrow;
}

}  // namespace

FloatDigits ShortestFloatDigits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biasedExponent = static_cast<int>((bits >> 23) & 0xFF);
    const std::uint32_t fraction = bits & 0x7FFFFF;
    // Normal floats only: the smallest ones, and all subnormals, lie below 2^-43 anyway.
    const int exponent = biasedExponent - 150;
    if (biasedExponent == 0 || biasedExponent == 0xFF || exponent < -maxShift)
        return SearchedFloatDigits(value);
    const std::uint32_t mantissa = fraction | 0x800000;
    ExactFloat<UInt128> x;
    if (exponent >= 0) {
        x.ulp = UInt128(1) << exponent;
    } else {
        x.shift = -exponent;
        x.ulp = fives.values[x.shift];
    }
    x.scaled = x.ulp * mantissa;
    x.narrowBelow = fraction == 0;
    x.evenMantissa = (mantissa & 1) == 0;
    // Most floats a game writes are whole or near it: 64-bit division serves them.
    if ((x.scaled >> 64) == 0) return DigitsOf(Narrowed<std::uint64_t>(x));
    return DigitsOf(Narrowed<UInt128>(x));
}

FloatDigits SearchedFloatDigits(float value) {
    const double magnitude = std::fabs(static_cast<double>(value));
    char buffer[32];
    auto readsBack = [&](int precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, magnitude);
        return std::strtof(buffer, nullptr) == static_cast<float>(magnitude);
    };
    readsBack(FewestDigits(readsBack));
    // buffer is d[.ddd]e±XX
    FloatDigits d;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digits[d.count++] = *p;
    d.exponent = std::atoi(p + 1);
    StripTrailingZeros(d);
    return d;
}

}  // namespace Engine
