/*
 * Rounds floats to integers and steps a point towards a target.
 */
#include "engine/math/MathUtil.h"

namespace Engine::Math {

float Round(float value) {
    return std::nearbyint(value);
}  // default rounding mode: halves to even

int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}
int FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}
int CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float dist = glm::length(d);
    // The zero test matters when maxDelta is negative: the first test then fails at distance 0,
    // and d / dist would be 0 / 0.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

}  // namespace Engine::Math
