/*
 * Casts rays with Physics::Raycast at a row of colliders along +z and checks which one answers, at
 * what distance, and with what point and normal. The fixture rebuilds the row before each test. No
 * test here steps the simulation, so a query has to answer from the transforms and enabled flags
 * as they stand at the call. Several tests disable or move a nearer target and expect the next one
 * in line to be hit.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/PhysicsFixture.h"

using namespace Engine;

namespace EngineTest {
namespace {

class RaycastTest : public PhysicsFixture {
protected:
    // Three targets along +z from the origin: a sphere at 5, a box at 10 on layer 3, a capsule at 15.
    void SetUp() override {
        PhysicsFixture::SetUp();
        sphere = &Make("sphere", {0, 0, 5}).AddComponent<SphereCollider>();
        GameObject& boxObject = Make("box", {0, 0, 10});
        boxObject.layer(3);
        box = &boxObject.AddComponent<BoxCollider>();
        // A full size of 2 puts the near face at z 9, which is the distance the mask cases expect.
        box->size({2, 2, 2});
        capsule = &Make("capsule", {0, 0, 15}).AddComponent<CapsuleCollider>();
    }
    SphereCollider* sphere = nullptr;
    BoxCollider* box = nullptr;
    CapsuleCollider* capsule = nullptr;
    const Ray forward{{0, 0, 0}, {0, 0, 1}};
};

TEST_F(RaycastTest, NearestHitWithPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.collider, sphere);
    // The sphere's centre at 5 less its radius of 0.5; the normal faces back along the ray.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
}

TEST_F(RaycastTest, MaskAndMaxDistanceChooseAmongTargets) {
    struct Case {
        // A null expected collider means a miss, and the distance of that row is then not read.
        float maxDistance;
        int mask;
        Collider* expected;
        float distance;
    };
    const Case cases[] = {
        {INFINITY, ~0, sphere, 4.5f},
        {4.4f, ~0, nullptr, 0.0f},      // short of everything
        {INFINITY, 1 << 3, box, 9.0f},  // only the box's layer
        {INFINITY, ~(1 << 3), sphere, 4.5f},
        {8.9f, 1 << 3, nullptr, 0.0f},  // the box's layer, but short of it
        {INFINITY, 0, nullptr, 0.0f},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        RaycastHit hit;
        const bool found = Physics::Raycast(forward, hit, cases[i].maxDistance, cases[i].mask);
        EXPECT_EQ(found, cases[i].expected != nullptr) << "case " << i;
        if (found && cases[i].expected) {
            EXPECT_EQ(hit.collider, cases[i].expected) << "case " << i;
            EXPECT_NEAR(hit.distance, cases[i].distance, 1e-5f) << "case " << i;
        }
    }
}

TEST_F(RaycastTest, DisabledAndInactiveCollidersAreNotHit) {
    sphere->enabled(false);
    box->gameObject().SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.distance, 14.5f, 1e-5f);  // a capsule of radius 0.5 lying across the ray
}

TEST_F(RaycastTest, SeesTransformsMovedSinceTheLastStep) {
    // Now behind the other two targets. A position remembered from before the move would still
    // report the sphere at 4.5.
    sphere->transform().position({0, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.collider, box);
}

TEST_F(RaycastTest, RayStartingInsideAColliderPassesThroughIt) {
    RaycastHit hit;
    // Starts at the sphere's centre. Its far surface at z 5.5 must not count as a hit, so the box
    // answers.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 5}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider, box);
}

TEST_F(RaycastTest, RotatedBoxAndUprightCapsuleFromTheSide) {
    box->transform().rotation(Rotation::Euler(0, 45, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{-10, 0, 10}, {1, 0, 0}}, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-4f);  // the corner of the turned box

    // The surface at z 15.5 is 14.5 away. If the height of 0.4 fell on a round end centred at y 0,
    // the hit would come at 14.7.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0.4f, 30}, {0, 0, -1}}, hit));
    EXPECT_EQ(hit.collider, capsule);  // the upper half of the capsule's straight part
    EXPECT_NEAR(hit.distance, 14.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace EngineTest
