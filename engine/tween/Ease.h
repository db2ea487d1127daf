#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/math/MathUtil.h"

namespace Engine {

// The easing curves a tween can follow. Every curve starts at 0 for t = 0 and ends at 1 for t = 1;
// Back and Elastic overshoot in between. A tween made without an ease uses Tween::defaultEase().
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for a linear progress `t` already in [0, 1] (give or take a rounding step at
// either end, which a playing tween's can be). The library default and Linear, which most tweens use, are
// worked out inline; the rest in Ease.cpp.
float EvaluateCurve(Ease ease, float t);
inline float EvaluateInRange(Ease ease, float t) {
    if (ease == Ease::OutQuad) return 1.0f - (1.0f - t) * (1.0f - t);
    if (ease == Ease::Linear) return t;
    return EvaluateCurve(ease, t);
}
// The same for any `t`, clamped to [0, 1] first.
inline float Evaluate(Ease ease, float t) {
    return EvaluateInRange(ease, Math::Clamp01(t));
}

// Designers pick eases by name ("OutBack", "InOutSine").
template <>
const char* const* FieldVisitor::EnumNames<Ease>();

}  // namespace Engine
