/*
 * Plays tween chains, from JSON templates or built in code, and checks scales, positions, angles
 * and callback times against what the step durations predict. The fixture writes a template into
 * the content directory, loads it and instantiates it; the template's events reach ChainWatcher by
 * object, component and method name, and it notes the game time of each call. Tests advance the
 * clock in fixed 0.01 s frames up to an absolute time, so the expected values count from zero at
 * the start of a test, and tolerances allow for about one frame.
 */
#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registration.h"
#include "engine/tween/Tween.h"
#include "game/designer/SequenceTweenAnimations.h"
#include "game/designer/motion/Sequence.h"
#include "tests/support/ContentFixture.h"

namespace GameTest {

// What the designer's events call: it notes when each call came, in game time.
class ChainWatcher : public Engine::Component {
public:
    // In call order: what ended and the game time in seconds, so a test can check both the order
    // and the moment.
    std::vector<std::pair<std::string, float>> calls;
    void StepEnded() { calls.emplace_back("step", Engine::Time::time()); }
    void ChainEnded() { calls.emplace_back("chain", Engine::Time::time()); }
    // These strings are what the "method" entries in the templates name, so they must change
    // together with the JSON.
    void Methods(Engine::MethodList& m) override {
        m("StepEnded", &ChainWatcher::StepEnded);
        m("ChainEnded", &ChainWatcher::ChainEnded);
    }
};

HALVORN_COMPONENT(ChainWatcher);

namespace {

using namespace Engine;

// A badge that pops in (A from 0 to 1 in 0.3 s) and then swells its glow (B from 0.5 to 2 in 0.5 s).
const char* const badge = R"({
  "components": [
    {"type": "SequenceTweenAnimations", "fields": {
      "_dataTweens": [
        {"Transform": "Badge/A", "From": 0, "To": 1, "Duration": 0.3, "Ease": "Linear",
         "onComplete": [{"object": "Badge", "component": "ChainWatcher", "method": "StepEnded"}]},
        {"Transform": "Badge/B", "From": 0.5, "To": 2, "Duration": 0.5, "Ease": "Linear"}],
      "_onCompleteEvent": [{"object": "Badge", "component": "ChainWatcher", "method": "ChainEnded"}]}},
    {"type": "ChainWatcher"}],
  "children": [{"name": "A"}, {"name": "B"}]
})";

class SequenceTweenAnimationsTest : public ContentTest::ContentFixture {
protected:
    void TearDown() override {
        // Stops whatever a test left running before the base fixture cleans up, so that no tween
        // carries over into the next test.
        Tween::KillAll();
        ContentFixture::TearDown();
    }
    GameObject& Copy(const char* name, const char* text) {
        Write(std::string("templates/") + name + ".json", text);
        EXPECT_EQ(Load(), std::vector<std::string>{});
        return Instantiate(*Templates::Find(name));
    }
    // Takes a point on the game clock, not a length of time. The 1e-4 margin absorbs rounding in
    // the summed frame times: 15 frames that add up to 0.149999 count as 0.15 and do not cost a
    // sixteenth.
    static void RunUntil(float time) {
        while (Time::time() < time - 1e-4f) Runtime::Frame(0.01f);
    }
    static float ScaleOf(GameObject& o, const char* child) {
        return o.transform().Find(child)->localScale().x;
    }
};

TEST_F(SequenceTweenAnimationsTest, StepsPlayOneAfterAnotherFromStartScalesAppliedAtOnce) {
    GameObject& copy = Copy("Badge", badge);
    // Both objects jump to their start scale when the chain is built.
    EXPECT_FLOAT_EQ(ScaleOf(copy, "A"), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(copy, "B"), 0.5f);
    // Half of the first step's 0.3 s. One frame moves A by 0.01 / 0.3, about 0.033, which the
    // tolerance of 0.05 covers.
    RunUntil(0.15f);
    EXPECT_NEAR(ScaleOf(copy, "A"), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(ScaleOf(copy, "B"), 0.5f);  // waits for the first step
    // B starts at 0.3 s, so at 0.55 s it is 0.25 s into its 0.5 s: halfway, at 0.5 + 1.5 * 0.5 =
    // 1.25.
    RunUntil(0.55f);
    EXPECT_FLOAT_EQ(ScaleOf(copy, "A"), 1.0f);
    EXPECT_NEAR(ScaleOf(copy, "B"), 0.5f + 1.5f * 0.5f, 0.05f);
    RunUntil(1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(copy, "B"), 2.0f);
    const auto& calls = copy.GetComponent<ChainWatcher>()->calls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, "step");
    EXPECT_NEAR(calls[0].second, 0.3f, 0.015f);
    // The chain's own event comes once, after both steps: 0.3 + 0.5 = 0.8 s.
    EXPECT_EQ(calls[1].first, "chain");
    EXPECT_NEAR(calls[1].second, 0.8f, 0.015f);
}

TEST_F(SequenceTweenAnimationsTest, EnablingAgainRunsASecondChainBesideTheFirst) {
    GameObject& copy = Copy("Badge", badge);
    RunUntil(0.1f);
    auto& chain = *copy.GetComponent<SequenceTweenAnimations>();
    chain.enabled(false);  // does not stop the running chain
    // The second chain starts at 0.1 s, so the steps end at 0.3 and 0.4 s and the chains at 0.8
    // and 0.9 s.
    chain.enabled(true);
    RunUntil(1.2f);
    std::vector<std::string> order;
    for (const auto& [what, when] : copy.GetComponent<ChainWatcher>()->calls) order.push_back(what);
    EXPECT_EQ(order, (std::vector<std::string>{"step", "step", "chain", "chain"}));
    EXPECT_NEAR(copy.GetComponent<ChainWatcher>()->calls.back().second, 0.9f, 0.015f);
}

// Only what the designer bound makes a step report its end; a step without an object to scale is
// left out and the chain goes on without it.
TEST_F(SequenceTweenAnimationsTest, CodeHandlersDoNotMakeAStepReportAndAStepWithoutAnObjectIsSkipped) {
    GameObject& o = scene().CreateObject("Pulse");
    // Inactive while the steps are added, so that the chain is built by SetActive(true) below,
    // with both steps in place and the log already captured.
    o.SetActive(false);
    GameObject& part = scene().CreateObject("Part", &o.transform());
    auto& chain = o.AddComponent<SequenceTweenAnimations>();
    int codeCalls = 0;
    DataTween orphan;
    // If the skipped step still took its time, the next one would end at 0.6 s and the check at
    // 0.25 s would fail.
    orphan.Duration = 0.4f;
    chain.AddTween(std::move(orphan));
    DataTween step;
    step.Transform = Ref<Transform>(part.transform());
    step.From = 2;
    step.To = 3;
    step.Duration = 0.2f;
    step.onComplete += [&] { ++codeCalls; };
    chain.AddTween(std::move(step));
    // Adding filters nothing: the step without an object stays in the list, and the logged step
    // number is its index there.
    ASSERT_EQ(chain.tweens().size(), 2u);
    EXPECT_EQ(chain.tweens()[1].To, 3.0f);

    LogCapture log;
    o.SetActive(true);
    EXPECT_TRUE(log.Contains("step 0 has no object to scale and is skipped"));
    RunUntil(0.25f);
    EXPECT_FLOAT_EQ(part.transform().localScale().x, 3.0f);  // played at once, not after 0.4 s
    EXPECT_EQ(codeCalls, 0);
}

// The general sequence: a move and a scale together, then a turn inserted at a set time.
TEST_F(SequenceTweenAnimationsTest, AnInspectorSequenceAppendsJoinsAndInsertsItsSteps) {
    // Must exist before the copy is made, because the skipped step is reported during that call,
    // before any frame runs.
    LogCapture log;
    GameObject& copy = Copy("Sign", R"({
      "components": [
        {"type": "Sequence", "fields": {"playOnEnable": true, "sequence": [
          {"type": "Append", "tween": {"target": "Sign/Arrow", "function": "LocalMove", "duration": 0.2,
                                       "vector3Param1": [0, 1, 0]}},
          {"type": "Join", "tween": {"target": "Sign/Arrow", "function": "Scale", "duration": 0.2,
                                     "vector3Param1": [2, 2, 2]}},
          {"type": "Append", "tween": {"target": null, "function": "Move", "duration": 5}},
          {"type": "Insert", "time": 0.5, "tween": {"target": "Sign/Arrow", "function": "LocalRotate",
                                                    "duration": 0.1, "vector3Param1": [0, 90, 0],
            "onComplete": [{"object": "Sign", "component": "ChainWatcher", "method": "StepEnded"}]}}]}},
        {"type": "ChainWatcher"}],
      "children": [{"name": "Arrow"}]
    })");
    EXPECT_TRUE(log.Contains("step 2 has no object to animate and is skipped"));
    Transform& arrow = *copy.transform().Find("Arrow");
    // Between the end of the move and scale at 0.2 s and the start of the turn at 0.5 s.
    RunUntil(0.3f);
    EXPECT_NEAR(glm::distance(arrow.localPosition(), Vector3{0, 1, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(arrow.localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(arrow.localEulerAngles().y, 0.0f, 1e-3f);
    RunUntil(0.7f);
    EXPECT_NEAR(arrow.localEulerAngles().y, 90.0f, 0.01f);
    const auto& calls = copy.GetComponent<ChainWatcher>()->calls;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0].second, 0.6f, 0.015f);
    // The inserted turn ends the sequence at 0.6 s. Had the skipped step kept its 5 s, the
    // sequence would still be active here.
    EXPECT_FALSE(copy.GetComponent<MotionInspector::Sequence>()->playingSequence().active());
}

}  // namespace
}  // namespace GameTest
