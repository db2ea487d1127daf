#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace Engine;

namespace {

struct EaseCase {
    Ease ease;
    float half;  // the curve's value at t = 0.5
};

// Each curve starts exactly at 0 and ends exactly at 1, so a tween lands on its values; the value
// halfway tells the curves apart (Back dips below 0 or overshoots 1 on its way).
const EaseCase kEases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710677f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.13397461f},   {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndPassesItsHalfway) {
    const char* const* names = FieldVisitor::EnumNames<Ease>();
    int count = 0;
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(names[static_cast<int>(c.ease)]);
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
        ++count;
    }
    // The table covers every curve the designers can name.
    int named = 0;
    while (names[named]) ++named;
    EXPECT_EQ(count, named);
}

// A playing tween's progress is not clamped, and its float arithmetic can land one step past
// either end of the curve.
TEST(Ease, EveryCurveStaysOnItsEndsARoundingStepOutside) {
    const char* const* names = FieldVisitor::EnumNames<Ease>();
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(names[static_cast<int>(c.ease)]);
        EXPECT_NEAR(EvaluateInRange(c.ease, -1e-7f), 0.0f, 1e-5f);
        EXPECT_NEAR(EvaluateInRange(c.ease, std::nextafter(1.0f, 2.0f)), 1.0f, 1e-5f);
    }
}

TEST(Ease, ProgressOutsideTheTweenIsClamped) {
    EXPECT_EQ(Evaluate(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(Ease::OutBack, 1.5f), 1.0f);
}
