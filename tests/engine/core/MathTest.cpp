/*
 * Checks the conventions of the maths layer: which way the Euler angles turn, the order they are
 * applied in, rounding of halves, and random numbers that repeat for a seed. Rotations are
 * compared by the angle between them or by where they send an axis. The random tests seed the
 * generator again before replaying, since its state is shared by the calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "tests/support/VectorExpectations.h"

using namespace Engine;
using TestSupport::ExpectNear;

TEST(Math, EulerYawTurnsForwardIntoRight) {
    ExpectNear(Rotation::Euler(0, 90, 0) * Vectors::forward, Vectors::right);
    ExpectNear(Rotation::Euler(90, 0, 0) * Vectors::forward, Vectors::down);
    ExpectNear(Rotation::Euler(0, 0, 90) * Vectors::right, Vectors::up);
}

TEST(Math, EulerAppliesRollThenPitchThenYaw) {
    // A product applies its rightmost factor first: roll 10, then pitch 20, then yaw 30.
    const Quaternion composed =
        Rotation::Euler(0, 30, 0) * Rotation::Euler(20, 0, 0) * Rotation::Euler(0, 0, 10);
    EXPECT_LT(Rotation::Angle(Rotation::Euler(20, 30, 10), composed), 1e-3f);
}

TEST(Math, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30},   {350, 45, 5}, {0, 270, 0},
                             {80, 170, 300}, {90, 30, 0},  {270, 10, 0}};
    for (const Vector3& e : cases) {
        const Quaternion q = Rotation::Euler(e);
        // Compares rotations and not angles, because several triples can mean one rotation; at a
        // pitch of 90 or 270 yaw and roll turn about the same line.
        EXPECT_LT(Rotation::Angle(Rotation::Euler(Rotation::EulerAngles(q)), q), 1e-2f)
            << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Rotation::EulerAngles(Rotation::Euler(10, 20, 30)), {10, 20, 30}, 1e-3f);
}

TEST(Math, RoundHalvesToEven) {
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2}, {2.5f, 2}, {-0.5f, 0},
                                           {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (auto [in, out] : cases) EXPECT_EQ(Math::RoundToInt(in), out) << in;
}

// Effects draw at the pace of the frames, which differs between a player's device and the
// simulator: they must leave the play stream where it was, and still come out the same per seed.
TEST(Random, TheEffectsStreamNeverMovesThePlayStreamAndFollowsTheSeed) {
    Random::InitState(42);
    const std::uint32_t play = Random::NextUInt();
    const std::uint32_t effect = Random::effects().NextUInt();
    Random::InitState(42);
    for (int i = 0; i < 5; ++i) Random::effects().insideUnitCircle();
    EXPECT_EQ(Random::NextUInt(), play);
    Random::InitState(42);
    EXPECT_EQ(Random::effects().NextUInt(), effect);
    EXPECT_NE(effect, play) << "the two streams are not one sequence";
    Random::InitState(43);
    EXPECT_NE(Random::effects().NextUInt(), effect);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(0, 10));
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 10), first[static_cast<std::size_t>(i)]);

    int counts[3] = {};
    for (int i = 0; i < 30000; ++i) {
        // For ints the upper bound is excluded, so v is -1, 0 or 1 and v + 1 indexes the three
        // counters.
        const int v = Random::Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        ++counts[v + 1];
        const float f = Random::Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        const Vector2 p = Random::insideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    }
    // 30000 draws over 3 values give 10000 each; 400 is nearly five standard deviations of about
    // 82.
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
