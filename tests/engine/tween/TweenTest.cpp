/*
 * Runs single tweens through the frame loop and checks the values they write, their callbacks and
 * the number still active. A test starts a tween on a new object, plays part of it, then lets it
 * finish or completes, kills or orphans it, and plays on to see that nothing more happens. Values
 * along the way are compared with a tolerance, while resting values are mostly compared exactly,
 * because a tween has to land on its end without rounding. Tweens live in a pool that reuses
 * slots, so a TweenHandle, not a reference, identifies one after it has ended.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace Engine;

namespace {

class Tweens : public TweenTest::TweenFixture {};

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

}  // namespace

// A merge punch and a button bounce: the scale swings away and comes back exactly, also when the
// next bounce cuts the running one short by completing it without callbacks.
TEST_F(Tweens, PunchScaleEndsWhereItStartedEvenWhenCompletedEarly) {
    struct Case {
        float played;
        bool completeEarly;
    };
    const Vector3 start{1.5f, 1.5f, 1.5f};
    // Two punches are cut short at different points of their swing and the third plays out. Its
    // 0.1 s rounds to 6 frames and the remaining 0.4 s to 26, together 32 frames of 1/64 s, which
    // is exactly 0.5 s.
    for (const Case c : {Case{0.05f, true}, Case{0.2f, true}, Case{0.1f, false}}) {
        SCOPED_TRACE(c.played);
        Transform& model = NewTransform();
        model.localScale(start);
        int completions = 0;
        Tween::PunchScale(model, Vector3{0.1f}, 0.5f, 10, 1.0f).OnComplete([&] { ++completions; });
        Play(c.played);
        // Without this, a punch that never moved the scale would pass the checks below.
        EXPECT_GT(Distance(model.localScale(), start), 1e-4f) << "the punch should be under way";
        if (c.completeEarly) {
            // Complete returns how many tweens it ended; false keeps their callbacks from running.
            EXPECT_EQ(Tween::Complete(model, false), 1);
            EXPECT_EQ(completions, 0);
        } else {
            Play(0.5f - c.played);
            EXPECT_EQ(completions, 1);
        }
        // Exact equality holds only if the end restores the stored start instead of undoing
        // offsets that have been rounded.
        EXPECT_EQ(model.localScale(), start);
        // Playing on shows that no leftover of the punch still writes to the scale.
        Play(0.2f);
        EXPECT_EQ(model.localScale(), start);
    }
}

TEST_F(Tweens, PunchSwingsToBothSidesOnlyWithElasticity) {
    for (const float elasticity : {0.0f, 1.0f}) {
        Transform& model = NewTransform();
        // With elasticity 0 the scale swings out from 1 and back but never below it; with 1 it
        // also swings to the other side, here below 0.8.
        Tween::PunchScale(model, Vector3{0.5f}, 1.0f, 4, elasticity).SetEase(Ease::Linear);
        float lowest = 1.0f;
        float highest = 1.0f;
        // A hundred frames of 0.01 s sample the whole second, so both extremes are caught whatever
        // the moment they occur.
        for (int i = 0; i < 100; ++i) {
            Runtime::Frame(0.01f);
            lowest = std::min(lowest, model.localScale().x);
            highest = std::max(highest, model.localScale().x);
        }
        EXPECT_GT(highest, 1.3f);
        if (elasticity == 0.0f)
            EXPECT_GE(lowest, 1.0f);
        else
            EXPECT_LT(lowest, 0.8f);
        EXPECT_EQ(model.localScale(), Vector3{1.0f});
    }
}

// The weapon light-up, the banner's bars and the designers' scale chains start from a value that
// must show at once, before the first frame.
TEST_F(Tweens, FromTweenAppliesItsStartAtOnceAndEndsOnTheEnd) {
    Material material("Lit", "Weapon");
    material.SetFloat("_Light_Power", 0.3f);
    Tween::MaterialFloat(material, "_Light_Power", 0.0f, 1.0f).From(1.0f);
    // No frame has run yet: From itself wrote the 1, replacing the 0.3 set above.
    EXPECT_EQ(material.GetFloat("_Light_Power"), 1.0f);

    UI::Image& bar = NewImage("bar");
    bar.fillAmount(0.6f);
    Tween::Fill(bar, 1.0f, 0.5f).SetEase(Ease::Linear).From(0.0f);
    EXPECT_EQ(bar.fillAmount(), 0.0f);

    Transform& shell = NewTransform("model");
    Tween::LocalRotate(shell, Vector3{45.0f, 0.0f, 0.0f}, 1.0f).From(Rotation::Euler(-45.0f, 0.0f, 0.0f));
    // Rotations are compared by angle, because a quaternion and its negative describe the same
    // rotation.
    EXPECT_LT(Rotation::Angle(shell.localRotation(), Rotation::Euler(-45.0f, 0.0f, 0.0f)), 1e-3f);

    // From() without a value plays from the given value back to where the target stands.
    Transform& text = NewTransform("text");
    text.localPosition({1.0f, 2.0f, 3.0f});
    // The two ends swap roles: the text jumps to (0, -4, 0) at once and travels back to (1, 2, 3),
    // where it stood when the tween was made.
    Tween::LocalMove(text, Vector3{0.0f, -4.0f, 0.0f}, 1.0f).From();
    EXPECT_EQ(text.localPosition(), (Vector3{0.0f, -4.0f, 0.0f}));

    Runtime::Frame(0.25f);
    // The bar's tween lasts 0.5 s and is linear, so one frame of 0.25 s brings it to one half.
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 1e-6f);
    // Four more frames make 1.25 s in all, past the end of the one-second tweens; the overshoot
    // must not carry a value beyond its end.
    Play(1.0f, 0.25f);
    EXPECT_EQ(material.GetFloat("_Light_Power"), 0.0f);
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    EXPECT_LT(Rotation::Angle(shell.localRotation(), Rotation::Euler(45.0f, 0.0f, 0.0f)), 1e-3f);
    EXPECT_EQ(text.localPosition(), (Vector3{1.0f, 2.0f, 3.0f}));
}

TEST_F(Tweens, FromValueOfTheWrongKindIsRefused) {
    Transform& t = NewTransform();
    Tweener& tween = Tween::Scale(t, 2.0f, 1.0f);
    // Scale takes a single number as its end but animates a Vector3, so a float start does not
    // fit.
    EXPECT_THROW(tween.From(1.0f), std::invalid_argument);
    // A punch ends where it begins and takes no separate start, so even a Vector3 is refused.
    EXPECT_THROW(Tween::PunchScale(t, Vector3{0.1f}, 1.0f).From(Vector3{1.0f}), std::logic_error);
}

// A mortar shell: distance 4 at speed 8 is a flight of 0.5 s, one hop of height 2 on top.
TEST_F(Tweens, JumpLandsExactlyOnItsEndPointWhenItsTimeIsUp) {
    Transform& shell = NewTransform("shell");
    const Vector3 start{1.0f, 0.5f, -3.0f};
    shell.position(start);
    const Vector3 forward = Vectors::forward;
    const Vector3 end = start + forward * 4.0f;
    const float flight = 4.0f / 8.0f;
    bool landed = false;
    Tween::Jump(shell, end, 2.0f, 1, flight).SetEase(Ease::Linear).OnComplete([&] { landed = true; });

    const float frame = 1.0f / 60.0f;
    // 15 frames of 1/60 s are half the flight: y peaks at 0.5 + 2 = 2.5 and z has covered 2 of its
    // 4 units.
    for (int i = 0; i < 15; ++i) Runtime::Frame(frame);
    EXPECT_NEAR(shell.position().y, start.y + 2.0f, 1e-3f) << "the top of the hop halfway";
    EXPECT_NEAR(shell.position().z, start.z + 2.0f, 1e-3f);
    // Frame 29 must still be in the air and frame 30 must land. 1/60 has no exact binary form, so
    // the landing may not depend on thirty steps adding up to precisely 0.5.
    for (int i = 0; i < 14; ++i) Runtime::Frame(frame);
    EXPECT_FALSE(landed);
    EXPECT_GT(shell.position().y, start.y);
    Runtime::Frame(frame);
    EXPECT_TRUE(landed);
    EXPECT_EQ(shell.position(), end);
}

TEST_F(Tweens, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesStandStill) {
    Time::timeScale(0.0f);
    Transform& lifted = NewTransform("lifted");
    Transform& frozen = NewTransform("frozen");
    const Vector3 offset{0.0f, 1.0f, 0.0f};
    Tween::LocalMove(lifted, offset, 0.5f).SetUpdate(true);
    Tween::LocalMove(frozen, offset, 0.5f);
    Play(0.25f);
    // Under the default OutQuad the move is at 0.75 after half its time, well above the 0.5 asked
    // for.
    EXPECT_GT(lifted.localPosition().y, 0.5f);
    EXPECT_EQ(frozen.localPosition(), Vectors::zero);
    Play(0.25f);
    EXPECT_EQ(lifted.localPosition(), offset);
    EXPECT_EQ(frozen.localPosition(), Vectors::zero);
    // The finished tween has left the pool; the frozen one still counts as active although it has
    // not moved.
    EXPECT_EQ(Tween::activeCount(), 1);

    Time::timeScale(1.0f);
    // The frozen tween needs its full 0.5 s from here, so none of the time at scale 0 was credited
    // to it.
    Play(0.5f);
    EXPECT_EQ(frozen.localPosition(), offset);
}

// A clock handed a negative step (a caller driving the pool by hand) stands still rather than
// playing a tween or a sequence backwards past its start.
TEST_F(Tweens, ANegativeDeltaLeavesEveryTweenWhereItStands) {
    Transform& mover = NewTransform("mover");
    Transform& panel = NewTransform("panel");
    Tween::LocalMove(mover, Vector3{4.0f}, 1.0f).SetEase(Ease::Linear);
    // The second tween sits inside a sequence, so both kinds of pool entry meet the negative step.
    Tween::NewSequence().Append(Tween::Scale(panel, 3.0f, 1.0f).SetEase(Ease::Linear));
    Play(0.25f);
    const Vector3 moved = mover.localPosition();
    const Vector3 scaled = panel.localScale();
    // The pool is called directly, with both deltas negative, instead of through a frame.
    TweenPool::instance().Update(-0.5f, -0.5f);
    EXPECT_EQ(mover.localPosition(), moved);
    EXPECT_EQ(panel.localScale(), scaled);
    // 0.25 + 0.75 is exactly the one second both need. Had the negative step been taken off their
    // elapsed time, they would stop short of their ends here.
    Play(0.75f);
    EXPECT_EQ(mover.localPosition(), Vector3{4.0f});
    EXPECT_EQ(panel.localScale(), Vector3{3.0f});
}

TEST_F(Tweens, CompleteByTargetLeavesEndValuesAndRunsCallbacksOnlyWhenAsked) {
    for (const bool withCallbacks : {false, true}) {
        SCOPED_TRACE(withCallbacks);
        Transform& model = NewTransform();
        Transform& other = NewTransform();
        int completions = 0;
        Tween::LocalMove(model, Vector3{0.0f, 2.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
        Tween::Scale(model, 3.0f, 1.0f).OnComplete([&] { ++completions; });
        Tween::Scale(other, 3.0f, 1.0f);
        Runtime::Frame(0.1f);

        // Both of the model's tweens are matched by their shared target and counted; the one on
        // other is left alone.
        EXPECT_EQ(Tween::Complete(model, withCallbacks), 2);
        // Completing writes the end values at once, with no frame needed in between.
        EXPECT_EQ(model.localPosition(), (Vector3{0.0f, 2.0f, 0.0f}));
        EXPECT_EQ(model.localScale(), Vector3{3.0f});
        EXPECT_EQ(completions, withCallbacks ? 2 : 0);
        EXPECT_LT(other.localScale().x, 3.0f) << "another target's tween plays on";
        Play(1.0f);
        EXPECT_EQ(completions, withCallbacks ? 2 : 0) << "a completed tween never completes again";
        Tween::KillAll();
    }
}

TEST_F(Tweens, KilledTweensAndTweensOfDestroyedTargetsEndQuietly) {
    Transform& killed = NewTransform();
    GameObject& doomed = scene().CreateObject("doomed");
    int completions = 0;
    Tween::LocalMove(killed, Vector3{4.0f}, 1.0f).OnComplete([&] { ++completions; });
    Tween::Scale(doomed.transform(), 2.0f, 1.0f).OnComplete([&] { ++completions; });
    Runtime::Frame(0.5f);
    // Halfway through: Kill has to leave the value here, whereas Complete would move it to the
    // end.
    const Vector3 whereKilled = killed.localPosition();

    EXPECT_EQ(Tween::Kill(killed), 1);
    // The tween's target is the transform, which goes with its object. The tween has to notice
    // this and end without its callback.
    Destroy(doomed);
    Play(1.0f);
    EXPECT_EQ(killed.localPosition(), whereKilled);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(Tweens, ASetterThatThrowsEndsOnlyItsOwnTween) {
    LogCapture log;
    Transform& before = NewTransform("before");
    Transform& broken = NewTransform("broken");
    Transform& after = NewTransform("after");
    // One healthy tween is started before the broken one and one after it, so a neighbour on
    // either side would show if the exception cut the update short.
    Tween::LocalMoveY(before, 1.0f, 0.5f);
    Tween::To(
        broken, [](Transform& t) { return t.localPosition().y; },
        [](Transform&, float) { throw std::runtime_error("setter failed"); }, 1.0f, 0.5f);
    Tween::LocalMoveY(after, 1.0f, 0.5f);
    Play(0.5f);
    EXPECT_TRUE(log.Contains("setter failed"));
    // 32 frames are played but one error is logged: the first throw ends the tween, so its setter
    // is not called again.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(before.localPosition().y, 1.0f);
    EXPECT_EQ(after.localPosition().y, 1.0f);
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(Tweens, AHandleDoesNotReachTheTweenThatReusesItsSlot) {
    Transform& t = NewTransform();
    Tweener& first = Tween::LocalMove(t, Vector3{4.0f}, 1.0f);
    const TweenHandle handle = first.handle();
    EXPECT_TRUE(handle.active());
    handle.Kill();
    EXPECT_FALSE(handle.active());
    // A frame passes so that the pool can take the killed tween's slot back before the next one is
    // created.
    Runtime::Frame(0.1f);

    Tweener& second = Tween::LocalMove(t, Vectors::zero, 1.0f);
    // If the slot were not reused, the old handle would point at nothing and the checks below
    // would prove nothing.
    ASSERT_EQ(&second, &first) << "the pool hands out the slot it took back last";
    // Both calls go to the slot second now occupies and must do nothing, since the handle was made
    // for the tween that was there before.
    handle.Kill();
    handle.Complete();
    EXPECT_TRUE(second.active());
}

// The new-weapon hint's arrow bobs between its start and −0.5.
TEST_F(Tweens, YoyoLoopsReturnToTheirStart) {
    Transform& arrow = NewTransform();
    arrow.localPosition({0.0f, 0.25f, 0.0f});
    bool done = false;
    // Two cycles of 0.5 s make 1 s in all: down from 0.25 to -0.5, then back up. OnComplete waits
    // for both.
    Tween::LocalMoveY(arrow, -0.5f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        done = true;
    });
    Play(0.5f, 0.125f);
    EXPECT_NEAR(arrow.localPosition().y, -0.5f, 1e-6f);
    Play(0.25f, 0.125f);
    // Halfway back lies midway between -0.5 and 0.25, which is -0.125.
    EXPECT_NEAR(arrow.localPosition().y, -0.125f, 1e-6f) << "halfway back";
    Play(0.25f, 0.125f);
    EXPECT_TRUE(done);
    EXPECT_EQ(arrow.localPosition().y, 0.25f);

    Transform& bob = NewTransform();
    // A loop count of -1 repeats without end, so this tween stays active until something ends it.
    Tween::LocalMoveY(bob, -0.5f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // 10 s are 20 cycles of 0.5 s, an even number, so the bob is at its start; the next 0.5 s
    // takes it to the far end.
    Play(10.0f, 0.125f);
    EXPECT_NEAR(bob.localPosition().y, 0.0f, 1e-5f) << "an even number of cycles later it is back";
    Play(0.5f, 0.125f);
    EXPECT_NEAR(bob.localPosition().y, -0.5f, 1e-5f);
    EXPECT_EQ(Tween::activeCount(), 1);
    // Completed halfway back, an endless bob ends where that cycle would: on its start.
    Play(0.25f, 0.125f);
    EXPECT_EQ(Tween::Complete(bob, false), 1);
    EXPECT_EQ(bob.localPosition().y, 0.0f);
}

TEST_F(Tweens, RestartLoopsJumpBackToTheStart) {
    Transform& t = NewTransform();
    // Without a loop type, SetLoops starts every cycle over from the beginning.
    Tween::LocalMoveY(t, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3);
    Play(1.25f, 0.25f);
    // 1.25 s is 0.25 s into the second cycle, so y is 0.25 again.
    EXPECT_NEAR(t.localPosition().y, 0.25f, 1e-6f);
    Play(1.75f, 0.25f);
    // At 3 s the third cycle ends on its end value; the jump back to 0 happens between cycles, not
    // after the last.
    EXPECT_EQ(t.localPosition().y, 1.0f);
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(Tweens, WithoutAnEaseTheLibraryDefaultOutQuadIsUsed) {
    EXPECT_EQ(Tween::defaultEase(), Ease::OutQuad);
    UI::Image& icon = NewImage("icon");
    icon.color(Color{0.2f, 0.4f, 0.6f, 0.0f});
    Tweener& fade = Tween::Fade(icon, 1.0f, 1.0f);
    EXPECT_EQ(fade.ease(), Ease::OutQuad);
    Runtime::Frame(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, and alpha runs from 0 to 1, so it reads the
    // same.
    EXPECT_NEAR(icon.color().a, 0.75f, 1e-6f);
    EXPECT_EQ(icon.color().r, 0.2f) << "a fade touches the alpha only";
}
