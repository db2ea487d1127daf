/*
 * Stateless scalar and vector helpers. The interpolators share Clamp01, so only the Unclamped ones
 * go past their end points.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector.h"

namespace Engine::Math {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

// Nearest integer with halves going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2),
// so that rounding many halves does not drift in one direction.
float Round(float value);
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

// NaN fails both comparisons and comes back as it is.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Equal ends give 0 rather than dividing by zero. Ends may descend: from 10 to 0, 2.5 gives -7.5 /
// -10 = 0.75.
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
// The tolerance is a millionth of the larger magnitude, so about 0.001 near 1000. The Epsilon
// floor lets two zeros match, since the test is strict.
inline bool Approximately(float a, float b) {
    return std::abs(b - a) < std::fmax(1e-6f * std::fmax(std::abs(a), std::abs(b)), Epsilon * 8.0f);
}

inline float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
inline float Magnitude(const Vector3& v) {
    return glm::length(v);
}
// Vectors no longer than 1e-5 give zero, which avoids dividing by zero.
inline Vector3 Normalized(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3{0.0f};
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
// Moves `current` towards `target` by at most `maxDelta`, never overshooting.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);

}  // namespace Engine::Math
