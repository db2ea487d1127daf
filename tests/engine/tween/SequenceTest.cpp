/*
 * Builds sequences from short tweens, advances them with Play and checks how far each step has
 * come. A sequence lays its steps on one timeline: Append puts a step at the current end, Join at
 * the start of the last appended step, Insert at a given time. The whole then completes, ends with
 * its target or follows the unscaled clock as one tween. Exact comparisons rely on times that are
 * whole multiples of Play's 1/64 s frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace Engine;

namespace {

class Sequences : public TweenTest::TweenFixture {
protected:
    // A linear tween of a transform's local y from 0 to 1: reading y tells how far it has played.
    Tweener& Step(Transform& t, float duration) {
        // Under the default OutQuad, y would read 0.75 halfway through instead of 0.5.
        return Tween::LocalMoveY(t, 1.0f, duration).SetEase(Ease::Linear);
    }
    static float Y(const Transform& t) { return t.localPosition().y; }
};

}  // namespace

TEST_F(Sequences, JoinStartsWithThePreviousAppend) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    Transform& c = NewTransform("c");
    // The timeline is a from 0 to 0.5, b from 0.5 to 1 and c from 0.5 to 0.75.
    Tween::NewSequence().Append(Step(a, 0.5f)).Append(Step(b, 0.5f)).Join(Step(c, 0.25f));
    Play(0.5f);
    EXPECT_EQ(Y(a), 1.0f);
    EXPECT_EQ(Y(c), 0.0f) << "the join waits for the step it joins";
    Play(0.125f);
    // At 0.625 s both have run for 0.125 s: a quarter of b's 0.5 s and half of c's 0.25 s.
    EXPECT_NEAR(Y(b), 0.25f, 1e-5f);
    EXPECT_NEAR(Y(c), 0.5f, 1e-5f);
    Play(0.125f);
    EXPECT_EQ(Y(c), 1.0f);
}

// A floating text: the drift takes the whole second, the fade the last 0.3 of it.
TEST_F(Sequences, InsertPlacesAStepAtAGivenTime) {
    Transform& text = NewTransform("text");
    UI::Label& label = text.gameObject().AddComponent<UI::Label>();
    bool pooled = false;
    Sequence& s = Tween::NewSequence();
    s.Append(Tween::Move(text, Vector3{0.0f, 2.0f, 0.0f}, 1.0f).From(Vectors::zero))
        .Insert(0.7f, Tween::Fade(label, 0.0f, 0.3f))
        .OnComplete([&] { pooled = true; });
    // The fade ends at 0.7 + 0.3 = 1 s, together with the drift, so inserting it does not lengthen
    // the sequence.
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    // 44 frames end at 0.6875 s, the last frame before the fade begins. The next 8 reach 0.8125 s,
    // inside the fade, and the final 12 land on 1 s.
    Play(0.6875f);
    EXPECT_EQ(label.color().a, 1.0f);
    Play(0.125f);
    EXPECT_LT(label.color().a, 1.0f);
    EXPECT_GT(label.color().a, 0.0f);
    EXPECT_FALSE(pooled);
    Play(0.1875f);
    EXPECT_EQ(label.color().a, 0.0f);
    EXPECT_EQ(text.position(), (Vector3{0.0f, 2.0f, 0.0f}));
    EXPECT_TRUE(pooled);
    EXPECT_FALSE(s.active());
}

TEST_F(Sequences, AppendAfterAJoinWaitsForTheLongerOfTheTwo) {
    struct Case {
        float appended, joined;
    };
    for (const Case c : {Case{0.25f, 0.625f}, Case{0.625f, 0.25f}}) {
        SCOPED_TRACE(c.appended);
        Transform& a = NewTransform("a");
        Transform& b = NewTransform("b");
        Transform& next = NewTransform("next");
        Sequence& s = Tween::NewSequence();
        s.Append(Step(a, c.appended)).Join(Step(b, c.joined)).Append(Step(next, 0.25f));
        // In both cases the longer step is 0.625 s, so next starts there and the total is 0.625 +
        // 0.25, whichever of the two was appended.
        EXPECT_EQ(s.duration(), 0.875f);
        Play(0.625f);
        EXPECT_EQ(Y(next), 0.0f);
        Play(0.125f);
        EXPECT_NEAR(Y(next), 0.5f, 1e-5f);
        // Ends the unfinished sequence so that it does not play on into the second case.
        Tween::KillAll();
    }
}

TEST_F(Sequences, CallbacksRunAtTheirTimeAndCompletionLast) {
    Transform& a = NewTransform("a");
    std::vector<std::string> journal;
    Tween::NewSequence()
        .Append(Step(a, 0.25f).OnComplete([&] { journal.push_back("step"); }))
        .AppendCallback([&] { journal.push_back("appended at 0.25"); })
        .InsertCallback(0.125f, [&] { journal.push_back("inserted at 0.125"); })
        .OnComplete([&] { journal.push_back("sequence"); });
    // 7 frames stop at 0.109375 s; the eighth reaches 0.125 s exactly, and the callback runs in
    // that same frame.
    Play(0.109375f);
    EXPECT_TRUE(journal.empty());
    Play(0.015625f);
    EXPECT_EQ(journal, (std::vector<std::string>{"inserted at 0.125"}));
    Play(0.125f);
    // Three callbacks fall due at 0.25 s and keep a fixed order: the step's own completion, the
    // callback appended after it, then the sequence's.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"inserted at 0.125", "step", "appended at 0.25", "sequence"}));
}

// The new-mission banner: a new Show cuts the old sweep short without its callbacks.
TEST_F(Sequences, CompletingWithoutCallbacksLeavesEndValuesAndSkipsEveryCallback) {
    for (const bool withCallbacks : {false, true}) {
        SCOPED_TRACE(withCallbacks);
        UI::Image& bar = NewImage("bar");
        int swaps = 0;
        int ends = 0;
        Sequence& s = Tween::NewSequence();
        // The bar fills by 0.5 s, stays full until 1.5 s and empties by 2 s. The joined tween's
        // completion and the appended callback are the two swaps.
        s.Append(Tween::Fill(bar, 1.0f, 0.5f).SetEase(Ease::Linear).From(0.0f))
            .Join(Tween::Fill(bar, 1.0f, 0.5f).OnComplete([&] { ++swaps; }))
            .Append(Tween::Fill(bar, 1.0f, 1.0f))
            .Append(Tween::Fill(bar, 0.0f, 0.5f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++swaps; })
            .OnComplete([&] { ++ends; });
        const TweenHandle banner = s.handle();
        // This stops inside the first sweep, before a callback is due, so the counts below come
        // from Complete alone.
        Play(0.2f);
        banner.Complete(withCallbacks);
        EXPECT_FALSE(banner.active());
        // Completing goes to the end of the whole sequence, where the bar is empty, not to the end
        // of the running sweep, where it is full.
        EXPECT_EQ(bar.fillAmount(), 0.0f);
        EXPECT_EQ(swaps, withCallbacks ? 2 : 0);
        EXPECT_EQ(ends, withCallbacks ? 1 : 0);
        Play(2.0f);
        EXPECT_EQ(bar.fillAmount(), 0.0f);
        EXPECT_EQ(ends, withCallbacks ? 1 : 0);
    }
}

// The merge hint's sequence keeps moving while the tutorial holds the game at time scale 0.
TEST_F(Sequences, AnUnscaledSequenceRunsAtTimeScaleZero) {
    Time::timeScale(0.0f);
    Transform& hand = NewTransform("hand");
    Transform& frozen = NewTransform("frozen");
    // The unscaled clock is set on the sequence and carries its step along; the step does not ask
    // for it itself.
    Tween::NewSequence().Append(Step(hand, 0.5f)).SetUpdate(true);
    Tween::NewSequence().Append(Step(frozen, 0.5f));
    Play(0.5f);
    EXPECT_EQ(Y(hand), 1.0f);
    EXPECT_EQ(Y(frozen), 0.0f);
}

TEST_F(Sequences, ASequenceEndsQuietlyWithItsTargetAndRefusesChangesOnceStarted) {
    GameObject& panel = scene().CreateObject("panel");
    Transform& caption = NewTransform("caption");
    bool completed = false;
    Sequence& s = Tween::NewSequence();
    // The target is the panel, not the caption that moves, so destroying the panel stops a tween
    // whose own object lives on.
    s.Append(Step(caption, 1.0f)).SetTarget(panel).OnComplete([&] { completed = true; });
    Runtime::Frame(0.25f);
    // One frame has played, so the sequence has started. The late tween is created before Append
    // refuses it, and the final count of 0 covers it as well.
    EXPECT_THROW(s.Append(Step(NewTransform("late"), 1.0f)), std::logic_error);
    // The panel goes with the next frame's first fixed step, before the tweens advance.
    Destroy(panel);
    Runtime::Frame(0.25f);
    Play(1.0f);
    EXPECT_FALSE(completed);
    // One frame of 0.25 s out of 1 s was played before the panel went; the caption stays there
    // instead of jumping to its end.
    EXPECT_NEAR(Y(caption), 0.25f, 1e-5f);
    EXPECT_EQ(Tween::activeCount(), 0);
}
