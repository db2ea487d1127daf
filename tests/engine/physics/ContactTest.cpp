#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/ContactRecorder.h"
#include "tests/support/PhysicsFixture.h"

using namespace Engine;
using Log = std::vector<std::string>;

namespace EngineTest {
namespace {

// A trigger volume spanning z 4..6 and a ball of radius 0.5 flying +z at 0.2 per step from z 0:
// it first touches at step 18 (z 3.6) and last touches at step 32 (z 6.4).
class ContactTest : public PhysicsFixture {
protected:
    GameObject& Volume(const char* name, const Vector3& at, bool trigger = true) {
        GameObject& o = Make(name, at);
        auto& box = o.AddComponent<BoxCollider>();
        box.size({2, 2, 2});
        box.isTrigger(trigger);
        o.AddComponent<ContactRecorder>(log);
        return o;
    }
    GameObject& Ball(const char* name, const Vector3& at, Transform* parent = nullptr) {
        GameObject& o = Make(name, at, parent);
        o.AddComponent<SphereCollider>();
        o.AddComponent<ContactRecorder>(log);
        return o;
    }
    static Rigidbody& Fly(GameObject& o, const Vector3& velocity) {
        auto& body = o.AddComponent<Rigidbody>();
        body.gravity(Vectors::zero);
        body.velocity(velocity);
        return body;
    }
    Log log;
};

TEST_F(ContactTest, TriggerEntersOnceAndExitsOnceOnBothSides) {
    Volume("volume", {0, 0, 5});
    GameObject& ball = Ball("ball", {0, 0, 0});
    Fly(ball, {0, 0, 10});
    float zAtEnter = 0;
    ball.GetComponent<ContactRecorder>()->react = [&](const std::string&, Collider&) {
        if (zAtEnter == 0) zAtEnter = ball.transform().position().z;
    };
    Steps(17);
    EXPECT_TRUE(log.empty());
    Steps(1);
    EXPECT_EQ(log, (Log{"volume trigger-enter ball", "ball trigger-enter volume"}));
    EXPECT_NEAR(zAtEnter, 3.6f, 1e-4f);  // delivered after the step moved the ball
    Steps(14);
    EXPECT_EQ(log.size(), 2u);
    Steps(1);
    EXPECT_EQ(log, (Log{"volume trigger-enter ball", "ball trigger-enter volume", "volume trigger-exit ball",
                        "ball trigger-exit volume"}));
    Steps(20);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(ContactTest, SolidContactHandsBothSidesARecord) {
    GameObject& wall = Volume("wall", {0, 0, 5}, false);
    GameObject& ball = Ball("ball", {0, 0, 0});
    Fly(ball, {0, 0, 10});
    Steps(18);
    ASSERT_EQ(log, (Log{"wall collision-enter ball", "ball collision-enter wall"}));
    const Collision& onBall = ball.GetComponent<ContactRecorder>()->lastCollision;
    EXPECT_EQ(onBall.collider, wall.GetComponent<BoxCollider>());
    EXPECT_EQ(onBall.gameObject, &wall);
    EXPECT_EQ(onBall.rigidbody, nullptr);
    EXPECT_NEAR(onBall.point.z, 4.0f, 1e-4f);   // on the wall's face
    EXPECT_NEAR(onBall.normal.z, 1.0f, 1e-4f);  // from the ball towards the wall
    const Collision& onWall = wall.GetComponent<ContactRecorder>()->lastCollision;
    EXPECT_EQ(onWall.gameObject, &ball);
    EXPECT_EQ(onWall.rigidbody, ball.GetComponent<Rigidbody>());
    EXPECT_NEAR(onWall.normal.z, -1.0f, 1e-4f);
    Steps(15);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "wall collision-exit ball");
    EXPECT_EQ(log[3], "ball collision-exit wall");
}

TEST_F(ContactTest, ChildColliderMovesWithItsBodyAndSpeaksForIt) {
    Volume("volume", {0, 0, 5});
    GameObject& projectile = Make("projectile", {0, 0, 0});
    projectile.AddComponent<ContactRecorder>(log);
    Fly(projectile, {0, 0, 10});
    Ball("hitbox", {0, 0, 0}, &projectile.transform());
    Steps(18);
    EXPECT_EQ(log, (Log{"volume trigger-enter hitbox", "hitbox trigger-enter volume",
                        "projectile trigger-enter volume"}));
}

// Which body carries a collider is settled again whenever a body above it comes or goes: a
// still ball starts meeting the volume when its parent gets a body, and a part that falls back to
// the body of its grandparent stops meeting another part of that body.
TEST_F(ContactTest, CollidersFollowTheBodiesThatComeAndGoAboveThem) {
    Volume("volume", {0, 0, 0});
    GameObject& carrier = Make("carrier", {0, 0, 0});
    Ball("ball", {0, 0, 0}, &carrier.transform());
    Steps(1);
    EXPECT_TRUE(log.empty());
    Rigidbody& carrierBody = Fly(carrier, Vectors::zero);
    Steps(1);
    EXPECT_EQ(log, (Log{"volume trigger-enter ball", "ball trigger-enter volume"}));
    log.clear();
    carrierBody.enabled(false);
    Steps(1);
    EXPECT_EQ(log, (Log{"volume trigger-exit ball", "ball trigger-exit volume"}));

    log.clear();
    GameObject& whole = Make("whole", {10, 0, 0});
    whole.AddComponent<SphereCollider>();
    Fly(whole, Vectors::zero);
    GameObject& limb = Make("limb", {10, 0, 0}, &whole.transform());
    Rigidbody& limbBody = Fly(limb, Vectors::zero);
    Ball("hand", {10, 0, 0}, &limb.transform());
    Steps(1);
    EXPECT_EQ(log, (Log{"hand collision-enter whole"}));
    log.clear();
    limbBody.enabled(false);
    Steps(1);
    EXPECT_EQ(log, (Log{"hand collision-exit whole"}));
}

TEST_F(ContactTest, ExitFromOneVolumeComesBeforeEnteringTheNext) {
    // Made in this order, the pair being left sorts after the pair being entered.
    GameObject& ball = Ball("ball", {0, 0, 0});
    Fly(ball, Vectors::zero);
    Volume("next", {0, 0, 2.5f});
    Volume("left", {0, 0, 0});
    Steps(1);
    ASSERT_EQ(log, (Log{"ball trigger-enter left", "left trigger-enter ball"}));
    log.clear();
    ball.transform().position({0, 0, 3});
    Steps(1);
    EXPECT_EQ(log, (Log{"ball trigger-exit left", "left trigger-exit ball", "ball trigger-enter next",
                        "next trigger-enter ball"}));
}

TEST_F(ContactTest, CopiesOfAnInactiveTemplateTakePartOnceActive) {
    Volume("volume", {0, 0, 0});
    GameObject& minion = Make("minion", {0, 0, 0});
    auto& capsule = minion.AddComponent<CapsuleCollider>();
    capsule.isTrigger(true);
    Fly(minion, Vectors::zero);
    minion.AddComponent<ContactRecorder>(log);
    minion.SetActive(false);
    GameObject& copy = Instantiate(minion, {0, 0, 0.5f}, Rotation::identity);
    copy.name("copy");
    Steps(1);
    EXPECT_TRUE(log.empty());
    copy.SetActive(true);
    Steps(1);
    EXPECT_EQ(log, (Log{"volume trigger-enter copy", "copy trigger-enter volume"}));
}

TEST_F(ContactTest, LayerMatrixDecidesWhichPairsMeet) {
    struct Case {
        int ballLayer, volumeLayer;
        bool ignored;
    };
    const Case cases[] = {{0, 0, false}, {8, 9, true}, {8, 8, true}, {31, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layers " << c.ballLayer << " and " << c.volumeLayer);
        Reset();
        Physics::ResetLayerCollisions();
        log.clear();
        Physics::IgnoreLayerCollision(8, 9);
        Physics::IgnoreLayerCollision(8, 8);
        Volume("volume", {0, 0, 0}).layer(c.volumeLayer);
        GameObject& ball = Ball("ball", {0, 0, 0});
        ball.layer(c.ballLayer);
        Fly(ball, Vectors::zero);
        Steps(1);
        EXPECT_EQ(log.empty(), c.ignored);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(c.volumeLayer, c.ballLayer), c.ignored);
    }
}

TEST_F(ContactTest, IgnoringLayersWhileTouchingEndsTheContact) {
    Volume("volume", {0, 0, 0}).layer(9);
    Fly(Ball("ball", {0, 0, 0}), Vectors::zero);
    Steps(1);
    ASSERT_EQ(log.size(), 2u);
    Physics::IgnoreLayerCollision(0, 9);
    Steps(1);
    EXPECT_EQ(log, (Log{"volume trigger-enter ball", "ball trigger-enter volume", "volume trigger-exit ball",
                        "ball trigger-exit volume"}));
}

TEST_F(ContactTest, StillCollidersAndPartsOfOneBodyNeverMeet) {
    Volume("volume", {0, 0, 0});
    Ball("still", {0, 0, 0});
    GameObject& body = Ball("body", {5, 0, 0});
    Fly(body, Vectors::zero);
    Ball("part", {5, 0, 0.5f}, &body.transform());
    Steps(3);
    EXPECT_TRUE(log.empty());
}

// What a touching collider that goes away does to its contacts: each ends with an exit at once.
// The other side always hears it; the leaving side only when its object is still in play.
TEST_F(ContactTest, ACollidersLeavingEndsItsContacts) {
    enum class Leave { DisableCollider, DeactivateObject, DestroyObject };
    struct Case {
        const char* what;
        Leave leave;
        Log exits;
        bool comesBack;
    };
    const Case cases[] = {
        {"collider disabled",
         Leave::DisableCollider,
         {"volume trigger-exit ball", "ball trigger-exit volume"},
         true},
        {"object deactivated", Leave::DeactivateObject, {"volume trigger-exit ball"}, true},
        {"object destroyed", Leave::DestroyObject, {"volume trigger-exit ball"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        log.clear();
        Volume("volume", {0, 0, 0});
        GameObject& ball = Ball("ball", {0, 0, 0});
        Fly(ball, Vectors::zero);
        Steps(1);
        ASSERT_EQ(log.size(), 2u);
        log.clear();
        switch (c.leave) {
            case Leave::DisableCollider:
                ball.GetComponent<SphereCollider>()->enabled(false);
                break;
            case Leave::DeactivateObject:
                ball.SetActive(false);
                break;
            case Leave::DestroyObject:
                Destroy(ball);
                break;
        }
        Steps(1);  // the destruction happens at the end of the frame
        EXPECT_EQ(log, c.exits);
        log.clear();
        Steps(2);
        EXPECT_TRUE(log.empty());
        if (!c.comesBack) continue;
        ball.GetComponent<SphereCollider>()->enabled(true);
        ball.SetActive(true);
        Steps(1);
        EXPECT_EQ(log, (Log{"volume trigger-enter ball", "ball trigger-enter volume"}));
    }
}

// Two projectiles reach a minion in the same step; the first enter kills the minion, which
// deactivates. The second projectile still hears its enter, and both hear an exit after it.
TEST_F(ContactTest, HandlerDeactivatingItsObjectKeepsOthersBalanced) {
    GameObject& minion = Volume("minion", {0, 0, 0});
    Fly(Ball("p1", {0, 0, -0.8f}), Vectors::zero);
    Fly(Ball("p2", {0, 0, 0.8f}), Vectors::zero);
    minion.GetComponent<ContactRecorder>()->react = [&](const std::string&, Collider&) {
        minion.SetActive(false);
    };
    Steps(1);
    EXPECT_EQ(log, (Log{"minion trigger-enter p1", "p1 trigger-enter minion", "p2 trigger-enter minion",
                        "p1 trigger-exit minion", "p2 trigger-exit minion"}));
    log.clear();
    Steps(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(ContactTest, HandlerDestroyingTheOtherSide) {
    GameObject& killbox = Volume("killbox", {0, 0, 0});
    GameObject& ball = Ball("ball", {0, 0, 0});
    Fly(ball, Vectors::zero);
    killbox.GetComponent<ContactRecorder>()->react = [&](const std::string& event, Collider& other) {
        if (event == "trigger-enter") Destroy(other.gameObject());
    };
    Steps(1);
    // Once destroyed (even before the memory goes), the ball hears nothing more.
    EXPECT_EQ(log, (Log{"killbox trigger-enter ball", "killbox trigger-exit ball"}));
    EXPECT_EQ(scene().Find("ball"), nullptr);
    Steps(2);
    EXPECT_EQ(log.size(), 2u);
}

// A collider switched off from game code never calls into other objects from inside that call:
// the exits wait until the frame settles, after everything else the frame runs.
TEST_F(ContactTest, ContactsEndedByGameCodeAreHeardWhenTheFrameSettlesNotInsideTheCall) {
    struct OneShot : Component {
        std::function<void()> act;
        void Update() override {
            if (act) std::exchange(act, nullptr)();
        }
    };
    Volume("volume", {0, 0, 0});
    GameObject& ball = Ball("ball", {0, 0, 0});
    Fly(ball, Vectors::zero);
    Steps(1);
    log.clear();
    ball.AddComponent<OneShot>().act = [&] {
        log.push_back("switching off");
        ball.GetComponent<SphereCollider>()->enabled(false);
        log.push_back("switched off");
    };
    Steps(1);
    EXPECT_EQ(log, (Log{"switching off", "switched off", "volume trigger-exit ball", "ball trigger-exit volume"}));
}

}  // namespace
}  // namespace EngineTest
