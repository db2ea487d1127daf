#pragma once

#include <string>

namespace Engine {

// The shortest decimal text that reads back (strtof, JSON readers) as exactly the same 32-bit float:
// 0.1f is "0.1", not "0.100000001". Infinities are "inf"/"-inf" and NaN is "nan"; callers that
// write formats without those words handle them first. The same digits on every platform.
std::string ShortestFloatText(float value);
// The same appended to `text`, which allocates nothing once `text` has room.
void AppendShortestFloatText(float value, std::string& text);

// A number as a player reads it: the same shortest digits, in plain decimals ("150000", "2.5",
// "0.001") while the value has at most seven integer digits and is not tiny, in exponent form
// ("1E+07", "1.5E-06") otherwise. Never a shorter exponent form for a round number: 100000 is
// "100000", not "1e+05".
std::string GeneralFloatText(float value);

}  // namespace Engine
