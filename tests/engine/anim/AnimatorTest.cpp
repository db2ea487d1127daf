#include "engine/anim/Animator.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::AnimationClip;
using Engine::Animator;
using Engine::Runtime;

class AnimatorTest : public EngineTest::EngineFixture {
protected:
    // Walk loops over 2 s; Fire plays once over 0.5 s.
    static Animator& MakeAnimator() {
        Engine::GameObject& go = Engine::GameObject::Create("Minion");
        auto& animator = go.AddComponent<Animator>();
        animator.AddState("Walk", AnimationClip{"Walk", 2.0f, true});
        animator.AddState("Fire", AnimationClip{"Fire", 0.5f, false});
        return animator;
    }
    static void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) Runtime::Frame(seconds);
    }
};

TEST_F(AnimatorTest, EntersTheFirstStateAndAdvancesBySpeedTimesScaledTime) {
    Animator& animator = MakeAnimator();
    ASSERT_NE(animator.currentClip(), nullptr);
    EXPECT_EQ(animator.currentClip()->name, "Walk");

    Frames(5, 0.1f);  // 0.5 s of a 2 s clip
    EXPECT_NEAR(animator.normalizedTime(), 0.25f, 1e-5f);

    animator.speed(2.0f);
    Engine::Time::timeScale(0.5f);
    Frames(10, 0.1f);  // 1 s of real time, half of it scaled, twice as fast: another 1 s of clip
    EXPECT_NEAR(animator.normalizedTime(), 0.75f, 1e-5f);

    Engine::Time::timeScale(0.0f);
    Frames(10, 0.1f);
    EXPECT_NEAR(animator.normalizedTime(), 0.75f, 1e-5f);

    Engine::Time::timeScale(1.0f);
    Frames(5, 0.1f);  // past the end: a looping clip wraps, its normalised time keeps counting plays
    EXPECT_NEAR(animator.normalizedTime(), 1.25f, 1e-5f);
    EXPECT_NEAR(animator.clipTime(), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, PausesWhileDisabledOrInactiveAndKeepsItsSpeed) {
    Animator& animator = MakeAnimator();
    animator.speed(3.0f);
    animator.enabled(false);
    Frames(5, 0.1f);
    EXPECT_EQ(animator.normalizedTime(), 0.0f);

    animator.enabled(true);
    Frames(2, 0.1f);  // 0.6 s of clip
    EXPECT_NEAR(animator.normalizedTime(), 0.3f, 1e-5f);

    // Back to a pool and out again: the state, its place and the speed are all kept.
    animator.gameObject().SetActive(false);
    Frames(5, 0.1f);
    animator.gameObject().SetActive(true);
    EXPECT_EQ(animator.speed(), 3.0f);
    EXPECT_NEAR(animator.normalizedTime(), 0.3f, 1e-5f);
}

TEST_F(AnimatorTest, PlayRestartsAStateFromANormalisedTime) {
    Animator& animator = MakeAnimator();
    animator.Play("Fire");
    Frames(3, 0.1f);
    EXPECT_NEAR(animator.normalizedTime(), 0.6f, 1e-5f);

    // Replaying the state named like the current clip starts it over, as the fire loop does.
    animator.Play(animator.currentClip()->name, 0.0f);
    EXPECT_EQ(animator.normalizedTime(), 0.0f);
    Frames(10, 0.1f);  // a clip that does not loop holds its last frame
    EXPECT_NEAR(animator.normalizedTime(), 2.0f, 1e-4f);
    EXPECT_EQ(animator.clipTime(), 0.5f);

    animator.Play("Walk", 0.5f);
    EXPECT_EQ(animator.currentState()->name, "Walk");
    EXPECT_NEAR(animator.clipTime(), 1.0f, 1e-5f);

    EXPECT_THROW(animator.Play("Jump"), Engine::ArgumentError);
    EXPECT_EQ(animator.currentState()->name, "Walk");
    EXPECT_THROW(animator.AddState("Walk", AnimationClip{}), Engine::ArgumentError);
    EXPECT_THROW(animator.speed(std::numeric_limits<float>::infinity()), Engine::ArgumentError);
}

TEST_F(AnimatorTest, CopiesPlayOnTheirOwn) {
    Animator& original = MakeAnimator();
    original.speed(0.5f);
    Frames(4, 0.1f);  // 0.2 s of clip
    Animator& copy = *Engine::Instantiate(original.gameObject()).GetComponent<Animator>();
    original.enabled(false);
    Frames(4, 0.1f);
    EXPECT_NEAR(original.normalizedTime(), 0.1f, 1e-5f);
    EXPECT_NEAR(copy.normalizedTime(), 0.2f, 1e-5f);
    EXPECT_EQ(copy.speed(), 0.5f);
    EXPECT_EQ(copy.states().size(), 2u);
}

TEST_F(AnimatorTest, AnAnimatorWithoutStatesHasNoClip) {
    Engine::GameObject& go = Engine::GameObject::Create("Empty");
    auto& animator = go.AddComponent<Animator>();
    Frames(2, 0.1f);
    EXPECT_EQ(animator.currentClip(), nullptr);
    EXPECT_EQ(animator.normalizedTime(), 0.0f);
    animator.AddState("Idle", AnimationClip{"Idle", 1.0f, true});
    ASSERT_NE(animator.currentClip(), nullptr);
    EXPECT_EQ(animator.currentClip()->name, "Idle");
}

}  // namespace
