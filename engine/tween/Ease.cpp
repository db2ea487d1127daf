/*
 * Maps linear progress to eased progress with one closed formula per curve. EvaluateCurve() picks
 * the formula, and small helpers carry the shapes that several curves share. Out curves are mostly
 * the In curve mirrored as 1 - f(1 - t), and InOut curves join two half-size copies at t = 0.5.
 * Nothing here keeps state, and t is not clamped to [0, 1]; Evaluate() does that for callers that
 * need it.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace Engine {

namespace {

constexpr float kBackOvershoot = 1.70158f;
// The InOut form uses a larger overshoot, since each of its halves is drawn at half height.
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;
// Scales the sine's argument in 10t units, so one swing of InElastic or OutElastic lasts 3 / 10 =
// 0.3 of the tween.
constexpr float kElasticPeriod = 2.0f * Math::PI / 3.0f;
// Used with 20t, which makes one swing 4.5 / 20 = 0.225 of the tween.
constexpr float kInOutElasticPeriod = 2.0f * Math::PI / 4.5f;

// Each curve is written so that its end points come out exact in float arithmetic: a tween that
// samples its curve at 0 or 1 lands precisely on its start or end value.
float InPower(float t, int power) {
    // Plain multiplication keeps 0 and 1 exact; power 3 multiplies twice.
    float r = t;
    for (int i = 1; i < power; ++i) r *= t;
    return r;
}
float OutPower(float t, int power) {
    return 1.0f - InPower(1.0f - t, power);
}
// The second half mirrors the first. For t = 0.75 and power 2, u = 2 - 1.5 = 0.5, its square is
// 0.25, and the result is 1 - 0.125 = 0.875.
float InOutPower(float t, int power) {
    if (t < 0.5f) return 0.5f * InPower(2.0f * t, power);
    return 1.0f - 0.5f * InPower(2.0f - 2.0f * t, power);
}

// u²·(u + s·(u − 1)) is the usual back curve rearranged so that u = 1 gives exactly 1.
float InBack(float u, float overshoot) {
    // Below zero while u is small: u = 0.5 with overshoot 1.70158 gives 0.25 * (0.5 - 0.85079),
    // about -0.088.
    return u * u * (u + overshoot * (u - 1.0f));
}

// A playing tween's progress can land a rounding step past 0 or 1; the circle curves must not
// take the root of a negative number there.
float CircleRoot(float x) {
    return std::sqrt(x > 0.0f ? x : 0.0f);
}

// Four parabolas that meet at height 1. Since d * d equals n, the first reaches n / (d * d) = 1 at
// t = 1 / d. The second is centred on 1.5 / d, where it dips to 0.75, and is back at 0.25 + 0.75 =
// 1 by t = 2 / d. The later dips are shallower, to 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    // Skips the last parabola at the end, so rounding in the divisions cannot leave the result
    // just off 1.
    if (t >= 1.0f) return 1.0f;
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EvaluateCurve(Ease ease, float t) {
    switch (ease) {
        // EvaluateInRange() answers Linear and OutQuad itself, so these two cases serve direct
        // calls and must give the same values as the inline forms.
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * Math::PI * 0.5f);
        case Ease::OutSine: return t >= 1.0f ? 1.0f : std::sin(t * Math::PI * 0.5f);
        case Ease::InOutSine: return 0.5f - 0.5f * std::cos(t * Math::PI);
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        // The exponential never reaches zero: at t = 0 it would give 2^-10, about 0.001, so the
        // start is set by hand. OutExpo needs the same at its end.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
        case Ease::InCirc: return 1.0f - CircleRoot(1.0f - t * t);
        case Ease::OutCirc: return CircleRoot(1.0f - (1.0f - t) * (1.0f - t));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f - 0.5f * CircleRoot(1.0f - 4.0f * t * t);
            return 0.5f + 0.5f * CircleRoot(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t));
        case Ease::InBack: return InBack(t, kBackOvershoot);
        case Ease::OutBack: return 1.0f - InBack(1.0f - t, kBackOvershoot);
        case Ease::InOutBack:
            if (t < 0.5f) return 0.5f * InBack(2.0f * t, kInOutBackOvershoot);
            return 1.0f - 0.5f * InBack(2.0f - 2.0f * t, kInOutBackOvershoot);
        case Ease::InElastic:
            // The sine and the exponential do not land exactly on 0 and 1, so the ends return t
            // itself.
            if (t <= 0.0f || t >= 1.0f) return t;
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            if (t <= 0.0f || t >= 1.0f) return t;
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
        case Ease::InOutElastic:
            if (t <= 0.0f || t >= 1.0f) return t;
            // Both halves give 0.5 at the middle: the sine's argument there is -1.125 * 2π / 4.5 =
            // -π / 2, so the first yields 0.5 and the second -0.5 + 1.
            if (t < 0.5f)
                return -0.5f * std::exp2(20.0f * t - 10.0f) *
                       std::sin((20.0f * t - 11.125f) * kInOutElasticPeriod);
            return 0.5f * std::exp2(10.0f - 20.0f * t) *
                       std::sin((20.0f * t - 11.125f) * kInOutElasticPeriod) +
                   1.0f;
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f - 0.5f * OutBounce(1.0f - 2.0f * t)
                            : 0.5f + 0.5f * OutBounce(2.0f * t - 1.0f);
    }
    // Reached only by a value that is no enumerator, which then behaves as linear.
    return t;
}

template <>
const char* const* FieldVisitor::EnumNames<Ease>() {
    // Same order as the enumerators of Ease, with null closing the list. A new ease needs its name
    // at the matching place.
    static const char* const names[] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce", nullptr,
    };
    return names;
}

}  // namespace Engine
