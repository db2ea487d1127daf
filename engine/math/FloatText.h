#pragma once

#include <string>

namespace Engine {

// The shortest decimal text that reads back (strtof, JSON readers) as exactly the same 32-bit float:
// 0.1f is "0.1", not "0.100000001". Infinities are "inf"/"-inf" and NaN is "nan"; callers that
// write formats without those words handle them first. The same digits on every platform.
std::string ShortestFloatText(float value);

}  // namespace Engine
