#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

class RuntimeHookTest : public EngineTest::EngineFixture {
protected:
    void TearDown() override {
        for (int id : ids) Runtime::RemoveHook(id);
        EngineFixture::TearDown();
    }
    int Add(Phase phase, int order, std::function<void()> hook) {
        ids.push_back(Runtime::AddHook(phase, order, std::move(hook)));
        return ids.back();
    }
    static void Frame() { Runtime::Frame(0.0f); }
    std::vector<int> ids;
    std::vector<std::string> log;
};

// The engine adds hooks lazily (the first collider, canvas or tween), so the first of those made
// from inside a tween callback adds a hook while the hooks are being walked.
TEST_F(RuntimeHookTest, HooksAddedWhileHooksRunJoinTheNextRunOfTheirPhase) {
    bool added = false;
    Add(Phase::Animation, 0, [&] {
        log.push_back("adder");
        if (std::exchange(added, true)) return;
        // Enough hooks to move the list in memory, one of them later in this very phase.
        for (int i = 0; i < 64; ++i) Add(Phase::Animation, 1, [] {});
        Add(Phase::Animation, 2, [&] { log.push_back("late"); });
        Add(Phase::Render, 0, [&] { log.push_back("render"); });
    });
    // The render hook's phase has not run yet this frame, so it joins it.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "render"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "late", "render"}));
}

TEST_F(RuntimeHookTest, AHookRemovedWhileHooksRunNeverRunsAgain) {
    int second = 0;
    const int first = Add(Phase::Animation, 0, [&] {
        log.push_back("first");
        Runtime::RemoveHook(ids[0]);  // itself
        Runtime::RemoveHook(second);  // later in this phase: skipped already now
    });
    second = Add(Phase::Animation, 1, [&] { log.push_back("second"); });
    Add(Phase::Animation, 2, [&] { log.push_back("third"); });
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "third"}));
    EXPECT_FALSE(Runtime::HasHook(first));
    EXPECT_FALSE(Runtime::HasHook(second));
}

TEST_F(RuntimeHookTest, AHookAddedAndRemovedInTheSamePassNeverRuns) {
    Add(Phase::Animation, 0, [&] {
        const int id = Runtime::AddHook(Phase::Render, 0, [&] { log.push_back("never"); });
        Runtime::RemoveHook(id);
    });
    Frame();
    Frame();
    EXPECT_TRUE(log.empty());
}

// The way it happens in the game: the first canvas and the first colliders of the run are made by a
// tween's completion, inside the animation hooks, and each brings a hook of its own.
TEST_F(RuntimeHookTest, LayersFirstUsedFromATweenCallbackJoinTheFrame) {
    UI::RectTransform* panel = nullptr;
    Tween::Move(scene().CreateObject("intro").transform(), {1, 0, 0}, 0.05f).OnComplete([&] {
        GameObject& hud = scene().CreateObject("HUD");
        hud.AddComponent<UI::Canvas>();
        panel = hud.GetComponent<UI::RectTransform>();
        for (const char* name : {"a", "b"}) {
            GameObject& o = scene().CreateObject(name);
            o.AddComponent<BoxCollider>();
            o.AddComponent<Rigidbody>().gravity(Vectors::zero);
        }
    });
    for (int i = 0; i < 10; ++i) Runtime::Frame(1.0f / 60.0f);
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->rect().width, 0.0f);  // laid out by the canvas's own render hook
    EXPECT_EQ(PhysicsWorld::instance().contactCount(), 1u);
}

}  // namespace
