/*
 * Drags spawners with an injected pointer and checks where they land, how their model lifts and
 * what happens to their timers meanwhile. Drag and Hold project world points through the test
 * camera to get screen positions, then press, run frames or fixed steps, and release. The spawner
 * reports to its owner through events; the handlers set up here log the calls, snap the drop to a
 * cell and refuse one cell, so a test can check both the order of calls and the final position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Pointer.h"
#include "engine/physics/Collider.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "tests/game/core/entities/SpawnerFixture.h"

using namespace Engine;
using namespace Halvorn::Core::Enitities;

namespace FieldTest {
namespace {

// A camera looking down on the field at an angle, a spawner on cell (0, 0), and an owner that
// snaps drops to whole-unit cells and refuses the cell at x 2.
class SpawnerDraggingTest : public SpawnerFixture {
protected:
    void SetUp() override {
        SpawnerFixture::SetUp();
        Pointer::Reset();
        // A fixed screen size makes the projection from world to screen points repeatable.
        Screen::SetSize(800, 600);
        GameObject& eye = scene().CreateObject("Camera");
        eye.tag(Camera::mainCameraTag);
        eye.transform().position({0, 10, -8});
        eye.transform().eulerAngles({50, 0, 0});
        camera = &eye.AddComponent<Camera>();
        spawner = &Place("Spawner1");
        model = spawner->transform().Find("Model");
        spawner->onStartDrag += [this](Vector3 p) { log.push_back("start " + Cell(p)); };
        spawner->onDrag += [this](Vector3 p) {
            EXPECT_EQ(p.y, std::round(p.y)) << "the height stays whole";
            dragged = p;
        };
        spawner->onEndDrag += [this](Vector3 p) {
            log.push_back("end at " + Cell(p));
            return Vector3{std::round(p.x), 0.0f, std::round(p.z)};
        };
        spawner->onCheckPosition += [this](Vector3 p) {
            log.push_back("check " + Cell(p));
            return std::lround(p.x) != 2;
        };
    }
    void TearDown() override {
        // Pointer and screen state is global and would otherwise leak into the next test.
        Pointer::Reset();
        Screen::Reset();
        SpawnerFixture::TearDown();
    }
    static std::string Cell(Vector3 p) { return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.z)); }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Runtime::Frame(0.02f);
    }
    // Presses on the spawner (the ray to its foot passes through its body), moves the pointer by
    // the world offset `by`, releases there.
    void Drag(Vector3 by) {
        // The grip is read before the press, because the spawner moves during the drag and the
        // release must still aim at the same offset from the start.
        const Vector3 grip = spawner->transform().position();
        Pointer::InjectPress(ScreenOf(grip));
        // 15 frames are 0.3 s, longer than the template's 0.2 s lift, so the model has reached its
        // full offset when it is sampled.
        Frames(15);
        liftedDuringDrag = model->localPosition();
        Pointer::InjectMove(ScreenOf(grip + by));
        Frames(2);
        Pointer::InjectRelease(ScreenOf(grip + by));
        Frames(1);
    }

    // Presses on `held`, keeps the press for `steps` fixed steps, lets go in place.
    void Hold(MinionSpawner& held, int steps) {
        const Vector2 at = ScreenOf(held.transform().position());
        Pointer::InjectPress(at);
        Steps(steps);
        Pointer::InjectRelease(at);
        // One more step lets the release take effect, so a hold of 20 advances the clock by 21
        // steps.
        Steps(1);
    }

    Camera* camera = nullptr;
    MinionSpawner* spawner = nullptr;
    Transform* model = nullptr;
    std::vector<std::string> log;
    Vector3 dragged{0.0f};
    Vector3 liftedDuringDrag{0.0f};
};

TEST_F(SpawnerDraggingTest, APressAndReleaseInPlaceLiftsTheModelAndLandsOnItsOwnCell) {
    // Off the centre of its cell, so landing at exactly 0, 0 proves that the owner's snapped
    // answer was used.
    spawner->transform().position({0.2f, 0, -0.1f});
    Drag({0, 0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"start 0,0", "end at 0,0", "check 0,0"}));
    EXPECT_NEAR(liftedDuringDrag.y, 1.0f, 1e-4f);
    EXPECT_NEAR(spawner->transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(spawner->transform().position().z, 0.0f, 1e-5f);
    Frames(15);
    EXPECT_NEAR(model->localPosition().y, 0.0f, 1e-4f) << "the model settles back";
}

TEST_F(SpawnerDraggingTest, ADropFollowsThePointerAndLandsWhereTheOwnerSays) {
    Drag({3.1f, 0, 0});
    EXPECT_NEAR(dragged.x, 3.1f, 0.02f);
    EXPECT_NEAR(dragged.z, 0.0f, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"start 0,0", "end at 3,0", "check 3,0"}));
    EXPECT_NEAR(spawner->transform().position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(spawner->transform().position().z, 0.0f, 1e-5f);
}

TEST_F(SpawnerDraggingTest, DraggingUpTheScreenKeepsTheHeightOnWholeNumbers) {
    // Along the camera's up the pointer's world point climbs; the spawner's height only steps.
    Drag(camera->transform().up() * 1.3f);
    EXPECT_EQ(dragged.y, 1.0f);
}

TEST_F(SpawnerDraggingTest, ARefusedDropPutsTheSpawnerBackExactlyWhereTheDragBegan) {
    spawner->transform().position({0.25f, 0, 0.3f});
    // 0.25 + 1.8 = 2.05 falls on the refused cell 2. The comparison below is exact: the spawner
    // returns to its uneven starting point, not to the centre of a cell.
    Drag({1.8f, 0, 0});
    EXPECT_EQ(log.back(), "check 2,0");
    EXPECT_EQ(spawner->transform().position(), (Vector3{0.25f, 0, 0.3f}));
}

TEST_F(SpawnerDraggingTest, WhilePausedTheLiftAndTheSettleStillPlay) {
    // Game time stands still, so the lift and the settle can finish only if they run on unscaled
    // time.
    Time::timeScale(0.0f);
    Drag({1, 0, 0});
    EXPECT_NEAR(liftedDuringDrag.y, 1.0f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(model->localPosition().y, 0.0f, 1e-4f);
    EXPECT_TRUE(spawner->gameObject().GetComponent<Collider>()->enabled());
}

TEST_F(SpawnerDraggingTest, ADraggedSpawnerDropsFiringsThatFallDueButKeepsPaying) {
    int payments = 0;
    spawner->onDropPassive += [&](float, Vector3) { ++payments; };
    // At 0.02 s a step the 3 s release is due at step 150, inside the hold that begins after step
    // 140. Payments fall at steps 50, 100 and 150, which makes three.
    Steps(140);
    Hold(*spawner, 20);  // the first release falls due while held: lost; income goes on
    EXPECT_TRUE(Walking().empty());
    EXPECT_EQ(payments, 3);
    // This brings the count to 311 steps, past the second release at step 300; its two walkers are
    // the only ones.
    Steps(150);
    EXPECT_EQ(Walking().size(), 2u) << "the next period comes on time";
}

TEST_F(SpawnerDraggingTest, ASpawnerWhoseTimersStopWhenDraggedPostponesItsReleaseInstead) {
    // Walking counts every walker in the scene, so the other spawner has to go first.
    Destroy(spawner->gameObject());
    MinionSpawner& steady = Place("Steady", {0, 0, 3});
    int steadyPayments = 0;
    steady.onDropPassive += [&](float, Vector3) { ++steadyPayments; };
    Steps(140);
    Hold(steady, 20);  // every timer stands still while held
    EXPECT_EQ(steadyPayments, 2);
    // 140 + 21 + 9 = 170 steps have now passed, 20 of them with the timers stopped, so the release
    // is only just due. Three more steps must bring it out.
    Steps(9);
    EXPECT_TRUE(Walking().empty());
    Steps(3);
    EXPECT_EQ(Walking().size(), 2u) << "the release comes 20 steps late, not lost";
}

}  // namespace
}  // namespace FieldTest
