/*
 * Checks coroutine routines started on a component: what each kind of wait resumes on, and what
 * ends a routine early. Host supplies routines that write to a journal around their waits, and the
 * fixture puts a fresh host in the scene before each test. Frames then drives the clock in steps
 * of 0.02 s by default, and the timing tests count frames against the wait to find the one that
 * must resume it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using Journal = std::vector<std::string>;

namespace {

class Host : public Component {
public:
    Journal journal;

    Routine GameClock(float wait) {
        journal.push_back("begin");
        co_await WaitForSeconds(wait);
        journal.push_back("after game wait");
    }
    Routine RealClock(float wait) {
        co_await WaitForSecondsRealtime(wait);
        journal.push_back("after real wait");
    }
    Routine FixedSteps(int steps) {
        for (int i = 0; i < steps; ++i) {
            co_await WaitForFixedStep();
            journal.push_back("step " + std::to_string(Time::fixedStepCount()));
        }
    }
    Routine Frames() {
        co_await NextFrame();
        journal.push_back("frame " + std::to_string(Time::frameCount()));
    }
    // Counts itself in `alive` for as long as the routine's frame exists.
    struct Probe {
        int* alive;
        explicit Probe(int* a) : alive(a) { ++*alive; }
        ~Probe() { --*alive; }
    };
    Routine Holding(int* alive) {
        Probe probe(alive);
        // Never passes in the test that uses it, so alive can drop only if the suspended frame is
        // destroyed.
        co_await WaitForSeconds(100.0f);
    }
    Routine Faulty() {
        // Waits first, so that the throw comes from a later frame and not out of StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("routine blew up");
    }
};

class RoutineTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        // Must come first: it unloads the scenes, and a host made earlier would go with them.
        EngineFixture::SetUp();
        hostPtr = &scene().CreateObject("host").AddComponent<Host>();
    }
    Host* hostPtr = nullptr;
    Host& host() { return *hostPtr; }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) Runtime::Frame(dt);
    }
};

TEST_F(RoutineTest, GameTimeWaitsResumeOnceEnoughTimeHasPassedAndStopAtTimeScaleZero) {
    host().StartRoutine(host().GameClock(0.1f));
    EXPECT_EQ(host().journal, Journal{"begin"});  // runs at once up to its first wait
    // 4 x 0.02 = 0.08 s is short of 0.1; the frames at scale zero add nothing, and one more at
    // scale one reaches it.
    Frames(4);
    EXPECT_EQ(host().journal.size(), 1u);
    Time::timeScale(0.0f);
    Frames(100);
    EXPECT_EQ(host().journal.size(), 1u);
    Time::timeScale(1.0f);
    Frames(1);
    EXPECT_EQ(host().journal, (Journal{"begin", "after game wait"}));
}

TEST_F(RoutineTest, RealTimeWaitsRunOnAtTimeScaleZero) {
    Time::timeScale(0.0f);
    host().StartRoutine(host().RealClock(0.1f));
    Frames(4);
    EXPECT_TRUE(host().journal.empty());
    Frames(1);
    EXPECT_EQ(host().journal, Journal{"after real wait"});
}

TEST_F(RoutineTest, AZeroWaitStillYieldsToTheNextFrame) {
    host().StartRoutine(host().GameClock(0.0f));
    EXPECT_EQ(host().journal, Journal{"begin"});
    Frames(1);
    EXPECT_EQ(host().journal.size(), 2u);
}

TEST_F(RoutineTest, FixedStepWaitsResumeOncePerStepAfterPhysics) {
    host().StartRoutine(host().FixedSteps(3));
    Frames(1, 0.04f);  // two steps in one frame
    // 0.04 s holds two fixed steps of 0.02, so the loop resumes twice within the one frame.
    EXPECT_EQ(host().journal, (Journal{"step 1", "step 2"}));
    Frames(1, 0.02f);
    EXPECT_EQ(host().journal.size(), 3u);
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

TEST_F(RoutineTest, NextFrameResumesInTheFollowingFrame) {
    Frames(2);
    host().StartRoutine(host().Frames());
    Frames(1);
    // Two frames had run before the start, so the next one is number 3.
    EXPECT_EQ(host().journal, Journal{"frame 3"});
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectIsDeactivatedOrDestroyed) {
    host().StartRoutine(host().GameClock(0.05f));
    host().StartRoutine(host().FixedSteps(10));
    EXPECT_EQ(RoutineScheduler::runningCount(), 2u);
    host().gameObject().SetActive(false);
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
    host().gameObject().SetActive(true);
    Frames(10);
    // Reactivating does not bring the routines back: 10 frames pass the 0.05 s wait and nothing is
    // added.
    EXPECT_EQ(host().journal, Journal{"begin"});

    host().StartRoutine(host().FixedSteps(10));
    Destroy(host().gameObject());
    Frames(3);
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

TEST_F(RoutineTest, UnloadingTheSceneFreesTheFramesOfItsRoutinesAtOnce) {
    int alive = 0;
    host().StartRoutine(host().Holding(&alive));
    EXPECT_EQ(alive, 1);
    // No frame runs afterwards, so the count must fall within this call. The host is gone too and
    // must not be used again.
    SceneManager::UnloadAll();
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, StopRoutineAndStopAllRoutinesEndOnlyWhatTheyName) {
    RoutineId first = host().StartRoutine(host().GameClock(0.05f));
    host().StartRoutine(host().RealClock(0.05f));
    host().StopRoutine(first);
    Frames(5);
    // The "begin" was logged at the start, before the stop; the real-time wait ends on its own.
    EXPECT_EQ(host().journal, (Journal{"begin", "after real wait"}));
    host().StartRoutine(host().GameClock(0.05f));
    host().StopAllRoutines();
    Frames(5);
    // The third entry is the "begin" of the last routine, which ran before StopAllRoutines ended
    // it.
    EXPECT_EQ(host().journal.size(), 3u);
}

TEST_F(RoutineTest, InvokeCallsAfterADelayInGameTime) {
    int calls = 0;
    host().Invoke([&] { ++calls; }, 0.1f);
    Frames(4);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, StartingARoutineOnAnInactiveObjectIsAClearError) {
    host().gameObject().SetActive(false);
    try {
        host().StartRoutine(host().GameClock(1.0f));
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "cannot start a routine on 'host' (Host): the object is inactive");
    }
    EXPECT_THROW(host().Invoke([] {}, 1.0f), ArgumentError);
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEndsAlone) {
    LogCapture log;
    host().StartRoutine(host().Faulty());
    host().StartRoutine(host().GameClock(0.05f));
    Frames(5);
    EXPECT_TRUE(log.Contains("host (Host.routine): routine blew up"));
    EXPECT_EQ(host().journal, (Journal{"begin", "after game wait"}));
}

TEST_F(RoutineTest, TimeScaleZeroStopsFixedStepsButNotFrames) {
    Time::timeScale(0.0f);
    Frames(10);
    EXPECT_EQ(Time::fixedStepCount(), 0u);
    EXPECT_EQ(Time::frameCount(), 10u);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 0.2f, 1e-6f);
    EXPECT_THROW(Time::timeScale(-1.0f), ArgumentError);
}

TEST_F(RoutineTest, ASlowFrameRunsAtMostTheCappedNumberOfFixedSteps) {
    Time::maximumFixedStepsPerFrame(5);
    // 1 s would hold 50 steps of 0.02, and the cap lets 5 run. The short frame after it adds one,
    // making 6, where a kept backlog would again run up to the cap.
    Runtime::Frame(1.0f);
    EXPECT_EQ(Time::fixedStepCount(), 5u);
    Runtime::Frame(0.02f);  // the backlog was dropped, not carried
    EXPECT_EQ(Time::fixedStepCount(), 6u);
}

}  // namespace
