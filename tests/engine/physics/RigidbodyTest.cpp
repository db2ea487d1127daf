/*
 * Steps single bodies that have no collider and compares their position, velocity and facing with
 * results worked out by hand. Default gravity acts until a test clears it. Some expectations are
 * built from the fixed time step, while the runs of 50 steps count on those steps making up one
 * second.
 */
#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsFixture.h"

using namespace Engine;

namespace EngineTest {
namespace {

class RigidbodyTest : public PhysicsFixture {
protected:
    Rigidbody& Body(const Vector3& at = Vectors::zero) { return Make("body", at).AddComponent<Rigidbody>(); }
    static float dt() { return Time::fixedDeltaTime(); }
};

TEST_F(RigidbodyTest, GravityDefaultsToEarthsAndAccumulatesEachStep) {
    Rigidbody& body = Body();
    EXPECT_EQ(body.gravity(), Vector3(0, -9.81f, 0));
    Steps(10);
    // Velocity first, then the move: after n steps y = g dt^2 n(n+1)/2.
    EXPECT_NEAR(body.velocity().y, -9.81f * dt() * 10, 1e-4f);
    // The step counts 1 to 10 add up to 55. Moving before the velocity update would add 0 to 9 and
    // give 45.
    EXPECT_NEAR(body.position().y, -9.81f * dt() * dt() * 55, 1e-4f);
}

TEST_F(RigidbodyTest, FrozenAxesHoldBothPositionAndVelocity) {
    struct Case {
        RigidbodyConstraints constraints;
        Vector3 moved;  // 1 where the axis moves
    };
    const Case cases[] = {
        {RigidbodyConstraints::None, {1, 1, 1}},
        {RigidbodyConstraints::FreezePositionX, {0, 1, 1}},
        {RigidbodyConstraints::FreezePositionY, {1, 0, 1}},
        {RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionZ, {1, 0, 0}},
        {RigidbodyConstraints::FreezePosition, {0, 0, 0}},
        {RigidbodyConstraints::FreezeRotation, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.constraints));
        Reset();
        Rigidbody& body = Body();
        body.gravity(Vectors::zero);
        body.constraints(c.constraints);
        body.velocity({1, 1, 1});
        Steps(50);
        // One second at speed 1 moves a free axis by 1, so the same vector serves as expected
        // position and expected velocity. A frozen axis must lose its velocity as well as stay in
        // place.
        EXPECT_NEAR(glm::distance(body.position(), c.moved), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(body.velocity(), c.moved), 0.0f, 1e-6f);
    }
}

// A walking minion: its vertical freeze is toggled off when it falls into a pit and toggled
// back on (the flag flips, it is not cleared) by a second fall before it is next enabled.
TEST_F(RigidbodyTest, FallsWhenTheVerticalFreezeIsToggledOffAndIsHeldWhenToggledBack) {
    Rigidbody& body = Body();
    body.constraints(body.constraints() | RigidbodyConstraints::FreezePositionY);
    body.velocity({0, 0, 2});
    Steps(10);
    EXPECT_EQ(body.position().y, 0.0f);
    EXPECT_NEAR(body.position().z, 2 * dt() * 10, 1e-4f);

    body.constraints(body.constraints() ^ RigidbodyConstraints::FreezePositionY);
    Steps(10);
    const float fallen = body.position().y;
    // The same fall as ten steps from rest, so gravity must not have built up speed during the
    // frozen steps. Had it done so, the factor would be 11 to 20 added up, 155 instead of 55.
    EXPECT_NEAR(fallen, -9.81f * dt() * dt() * 55, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 2.0f, 1e-6f);  // still walking forward while falling
    EXPECT_NEAR(body.position().z, 2 * dt() * 20, 1e-4f);

    body.constraints(body.constraints() ^ RigidbodyConstraints::FreezePositionY);
    Steps(10);
    // The freeze holds the body at the height it had reached, without returning it to 0, and drops
    // the falling speed gathered so far.
    EXPECT_EQ(body.position().y, fallen);
    EXPECT_EQ(body.velocity().y, 0.0f);
    EXPECT_NEAR(body.position().z, 2 * dt() * 30, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodiesAreMovedOnlyByTheirTransform) {
    Rigidbody& body = Body({1, 2, 3});
    body.isKinematic(true);
    body.velocity({5, 5, 5});
    Steps(10);
    EXPECT_EQ(body.position(), Vector3(1, 2, 3));
    // The velocity given while kinematic was kept, not discarded: the first free step moves x from
    // 1 by 5 * dt.
    body.isKinematic(false);
    body.gravity(Vectors::zero);
    Steps(1);
    EXPECT_NEAR(body.position().x, 1 + 5 * dt(), 1e-5f);
}

TEST_F(RigidbodyTest, AngularVelocityTurnsTheBodyExceptAboutFrozenAxes) {
    Rigidbody& body = Body();
    body.gravity(Vectors::zero);
    body.angularVelocity({0, Math::PI / 2, 0});  // a quarter turn per second about up
    // One second of turning carries forward from +z to +x.
    Steps(50);
    EXPECT_NEAR(body.transform().forward().x, 1.0f, 1e-3f);
    body.constraints(RigidbodyConstraints::FreezeRotationY);
    Steps(50);
    EXPECT_NEAR(body.transform().forward().x, 1.0f, 1e-3f);
    // Freezing the axis clears the spin itself; it does not merely leave it unapplied.
    EXPECT_EQ(body.angularVelocity(), Vectors::zero);
}

TEST_F(RigidbodyTest, NothingMovesWhileTimeIsStoppedOrTheBodyIsDisabled) {
    // Gravity stays on, so a single step that got through would move the body off zero.
    Rigidbody& body = Body();
    Time::timeScale(0);
    Steps(10);
    EXPECT_EQ(body.position(), Vectors::zero);
    Time::timeScale(1);
    body.enabled(false);
    Steps(10);
    EXPECT_EQ(body.position(), Vectors::zero);
    body.gameObject().SetActive(false);
    // An enabled body on an inactive object must still hold: both flags have to be on before it
    // moves.
    body.enabled(true);
    Steps(10);
    EXPECT_EQ(body.position(), Vectors::zero);
}

}  // namespace
}  // namespace EngineTest
