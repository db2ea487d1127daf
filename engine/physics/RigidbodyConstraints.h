/*
 * Gives a body's frozen axes as one bit each, with operators that keep the combined value in the
 * enum's own type. The compound forms build on the plain ones, and HasAny turns a set into a yes
 * or no, which a scoped enum does not do by itself.
 */
#pragma once

namespace Engine {

// Axes a body may not move along or turn about. Flags combine: add one with |=, drop it with
// &= ~flag, flip it with ^=.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    // The groups are unions of single bits: 2 + 4 + 8 = 14 for position, 112 for rotation, 126 for
    // both.
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) & int(b));
}
constexpr RigidbodyConstraints operator^(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) ^ int(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    // Kept within FreezeAll so that a complement holds real flags only: ~FreezePositionX is 124,
    // not -3.
    return RigidbodyConstraints(~int(a) & int(RigidbodyConstraints::FreezeAll));
}
constexpr RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) {
    return a = a | b;
}
constexpr RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) {
    return a = a & b;
}
constexpr RigidbodyConstraints& operator^=(RigidbodyConstraints& a, RigidbodyConstraints b) {
    return a = a ^ b;
}
// True when at least one of the flags is set, so a group such as FreezePosition matches on a
// single frozen axis.
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return int(set & flags) != 0;
}

}  // namespace Engine
