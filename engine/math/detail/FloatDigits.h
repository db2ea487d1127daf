#pragma once

namespace Engine {

// A finite, non-zero float's magnitude as the fewest significant decimal digits that read back
// (strtof, JSON readers) as the same float, without trailing zeros, and the decimal exponent of
// the first of them: 1500 is {"15", 3}, 0.001 is {"1", -3}. Nine digits always read back.
struct FloatDigits {
    char digits[9] = {};
    int count = 0;
    int exponent = 0;
};

// The digits of SearchedFloatDigits, found with integer arithmetic where it is exact (every float
// from 2^-20, about 9.5e-7, up) and by that search below: the same digits on every platform, for every float.
// Saves and content are written with them, the save on every coin and kill.
FloatDigits ShortestFloatDigits(float value);

// The slow and obviously right way: the fewest of printf's correctly rounded "%.*e" digits that
// strtof reads back, found by halving the precision range. What ShortestFloatDigits must equal.
FloatDigits SearchedFloatDigits(float value);

}  // namespace Engine
