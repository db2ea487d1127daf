/*
 * Packs scalars, vectors, colours and rotations into one four-float form and back, so that code
 * handling tween values does not need a version per type. TweenValueTraits ties a C++ type to its
 * kind tag, and its Pack and Unpack must agree on component order. Where there is a Lerp, it goes
 * from two packed values straight to the typed result through Mix. Quaternion has none, because
 * its blend depends on an arc worked out per tween.
 */
#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Engine {

// The kinds of value a tween animates. Quaternions blend along the shortest arc; everything else
// blends component by component.
enum class TweenValueKind : std::uint8_t { Float, Vector2, Vector3, Color, Quaternion };

// A tweened value packed into four floats, so that one pooled tween type serves every kind.
struct TweenValue {
    // Components a kind does not use are packed as zero, so loops over all four can treat every
    // kind alike.
    std::array<float, 4> v{};
};

// (1 − e)·a + e·b rather than a + (b − a)·e: exact on both ends, so a tween lands on its values.
inline float Mix(const TweenValue& a, const TweenValue& b, float e, int i) {
    // With a = 2, b = 10 and e = 0.25 this gives 1.5 + 2.5 = 4. An e outside 0 to 1 is not clamped
    // and goes past the ends.
    return (1.0f - e) * a.v[i] + e * b.v[i];
}

// Left without a body, so using the traits of a type that has no specialization fails to compile.
template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr TweenValueKind kind = TweenValueKind::Float;
    static TweenValue Pack(float f) { return {{f, 0.0f, 0.0f, 0.0f}}; }
    static float Unpack(const TweenValue& p) { return p.v[0]; }
    static float Lerp(const TweenValue& a, const TweenValue& b, float e) { return Mix(a, b, e, 0); }
};
template <>
struct TweenValueTraits<Vector2> {
    static constexpr TweenValueKind kind = TweenValueKind::Vector2;
    static TweenValue Pack(const Vector2& x) { return {{x.x, x.y, 0.0f, 0.0f}}; }
    static Vector2 Unpack(const TweenValue& p) { return {p.v[0], p.v[1]}; }
    static Vector2 Lerp(const TweenValue& a, const TweenValue& b, float e) {
        return {Mix(a, b, e, 0), Mix(a, b, e, 1)};
    }
};
template <>
struct TweenValueTraits<Vector3> {
    static constexpr TweenValueKind kind = TweenValueKind::Vector3;
    static TweenValue Pack(const Vector3& x) { return {{x.x, x.y, x.z, 0.0f}}; }
    static Vector3 Unpack(const TweenValue& p) { return {p.v[0], p.v[1], p.v[2]}; }
    static Vector3 Lerp(const TweenValue& a, const TweenValue& b, float e) {
        return {Mix(a, b, e, 0), Mix(a, b, e, 1), Mix(a, b, e, 2)};
    }
};
template <>
struct TweenValueTraits<Color> {
    static constexpr TweenValueKind kind = TweenValueKind::Color;
    static TweenValue Pack(const Color& c) { return {{c.r, c.g, c.b, c.a}}; }
    static Color Unpack(const TweenValue& p) { return {p.v[0], p.v[1], p.v[2], p.v[3]}; }
    static Color Lerp(const TweenValue& a, const TweenValue& b, float e) {
        return {Mix(a, b, e, 0), Mix(a, b, e, 1), Mix(a, b, e, 2), Mix(a, b, e, 3)};
    }
};
template <>
struct TweenValueTraits<Quaternion> {
    static constexpr TweenValueKind kind = TweenValueKind::Quaternion;
    // w is stored first; Unpack passes the components on in the same order.
    static TweenValue Pack(const Quaternion& q) { return {{q.w, q.x, q.y, q.z}}; }
    static Quaternion Unpack(const TweenValue& p) { return {p.v[0], p.v[1], p.v[2], p.v[3]}; }
};

inline const char* TweenValueKindName(TweenValueKind kind) {
    switch (kind) {
        case TweenValueKind::Float: return "float";
        case TweenValueKind::Vector2: return "Vector2";
        case TweenValueKind::Vector3: return "Vector3";
        case TweenValueKind::Color: return "Color";
        case TweenValueKind::Quaternion: return "Quaternion";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "value";
}

}  // namespace Engine
