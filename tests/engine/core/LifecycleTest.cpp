/*
 * Pins down when components receive their moments: waking, enabling, starting, the fixed and frame
 * updates, disabling and destruction. Recorder components write entries such as "a:Awake" into one
 * journal shared by the test, and Runtime::Frame drives the steps, so comparing the whole journal
 * checks the order as well as the content. Several tests clear the journal once the setup has run,
 * leaving the entries of the step under test. Small components that spawn, destroy or throw cover
 * the awkward cases.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using EngineTest::Recorder;
using Journal = std::vector<std::string>;

namespace {

class LifecycleTest : public EngineTest::EngineFixture {
protected:
    // Recorders are given a pointer to it; as a member it outlives TearDown, which unloads the
    // scene they live in.
    Journal journal;
    Recorder& Make(const std::string& name, Transform* parent = nullptr) {
        return scene().CreateObject(name, parent).AddComponent<Recorder>(&journal);
    }
};

TEST_F(LifecycleTest, ObjectsOfABuiltSceneAllWakeBeforeAnyStart) {
    SceneManager::Register(0, "Level", [this](Scene& s) {
        GameObject& a = s.CreateObject("a");
        a.AddComponent<Recorder>(&journal);
        s.CreateObject("b", &a.transform()).AddComponent<Recorder>(&journal);
        GameObject& off = s.CreateObject("off");
        off.AddComponent<Recorder>(&journal);
        // Switched off after its Recorder was added, yet no entry appears for it: waking waits
        // until the whole scene is built.
        off.SetActive(false);
    });
    SceneManager::LoadSceneNow(0);
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    journal.clear();
    // Long enough for one fixed step, so each active Recorder gets FixedUpdate once, ahead of
    // Update.
    Runtime::Frame(0.02f);
    EXPECT_EQ(journal,
              (Journal{"a:Start", "b:Start", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update"}));
}

TEST_F(LifecycleTest, DeactivationPropagatesToDescendantsOnlyWhereTheEffectiveStateChanges) {
    Recorder& root = Make("root");
    Recorder& child = Make("child", &root.transform());
    Recorder& grandchild = Make("grandchild", &child.transform());
    Runtime::Frame(0.01f);
    // With its own flag off, grandchild is inactive before and after root changes, so it gets
    // neither OnDisable nor OnEnable below.
    grandchild.gameObject().SetActive(false);
    journal.clear();

    root.gameObject().SetActive(false);
    EXPECT_EQ(journal, (Journal{"root:OnDisable", "child:OnDisable"}));
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_TRUE(child.gameObject().activeSelf());

    journal.clear();
    root.gameObject().SetActive(true);
    EXPECT_EQ(journal, (Journal{"root:OnEnable", "child:OnEnable"}));
    EXPECT_FALSE(grandchild.gameObject().activeInHierarchy());
}

TEST_F(LifecycleTest, AnObjectCreatedInactiveWakesOnFirstActivationAndStartsBeforeItsFirstStep) {
    GameObject& o = scene().CreateObject("late");
    o.SetActive(false);
    o.AddComponent<Recorder>(&journal);
    Runtime::Frame(0.02f);
    EXPECT_TRUE(journal.empty());
    o.SetActive(true);
    EXPECT_EQ(journal, (Journal{"late:Awake", "late:OnEnable"}));
    journal.clear();
    Runtime::Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"late:Start", "late:FixedUpdate", "late:Update"}));
}

TEST_F(LifecycleTest, ADisabledComponentGetsNoMomentsAndStartsWhenFirstEnabled) {
    Recorder& r = Make("r");
    r.enabled(false);
    // Drops the entries made while the object woke and was then disabled.
    journal.clear();
    Runtime::Frame(0.02f);
    EXPECT_TRUE(journal.empty());
    r.enabled(true);
    Runtime::Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"r:OnEnable", "r:Start", "r:FixedUpdate", "r:Update"}));
    journal.clear();
    // Already enabled, so no second OnEnable is logged; the off and on that follow log a pair but
    // no second Start.
    r.enabled(true);
    r.gameObject().SetActive(false);
    r.gameObject().SetActive(true);
    Runtime::Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"r:OnDisable", "r:OnEnable", "r:FixedUpdate", "r:Update"}));
}

// Creates a new object and destroys an older one from inside the frame moment.
class Churner : public Component {
public:
    Churner(Journal* j, Ref<GameObject> victim) : _journal(j), _victim(victim) {}
    void Update() override {
        // Update comes again in the next frame, and a second spawn would spoil the counts of 1
        // checked there.
        if (_done) return;
        _done = true;
        GameObject::Create("spawned").AddComponent<Recorder>(_journal);
        Destroy(_victim);
    }

private:
    Journal* _journal;
    Ref<GameObject> _victim;
    bool _done = false;
};

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedDuringDispatchAreHandledSafely) {
    Recorder& victim = Make("victim");
    for (int i = 0; i < 50; ++i) Make("filler" + std::to_string(i));  // force the lists to grow
    // The plain reference dangles once the object is destroyed; the Ref can still be asked.
    Ref<Recorder> victimRef(victim);
    Runtime::Frame(0.0f);
    scene().CreateObject("churner").AddComponent<Churner>(&journal, Ref<GameObject>(victim.gameObject()));
    journal.clear();

    Runtime::Frame(0.0f);
    // The victim still gets this frame (destruction waits for the frame's end), the newcomer wakes
    // at once but waits for the next frame to start and update.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "spawned:Awake"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "spawned:Update"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "victim:OnDestroy"), journal.end());
    EXPECT_FALSE(victimRef);

    journal.clear();
    Runtime::Frame(0.0f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "spawned:Start"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "spawned:Update"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim:Update"), 0);
}

class Thrower : public Component {
public:
    void Update() override { throw std::out_of_range("index 7 is past the end"); }
    void FixedUpdate() override {
        // An empty Ref throws on Value, which gives the engine's own error beside the standard one
        // from Update.
        Ref<Component> empty;
        (void)empty.Value();
    }
};

TEST_F(LifecycleTest, AnExceptionAbortsOnlyTheCallThatThrewAndIsLoggedWithTheObjectName) {
    LogCapture log;
    scene().CreateObject("bomb").AddComponent<Thrower>();
    Make("after");
    // One fixed step and one update make exactly two errors. The bomb was created first, so the
    // entries of the second object show that dispatch went on past the throw.
    Runtime::Frame(0.02f);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "after:Update"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "after:FixedUpdate"), journal.end());
    ASSERT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("bomb (Thrower.Update): index 7 is past the end"));
    EXPECT_TRUE(log.Contains("bomb (Thrower.FixedUpdate): the Engine::Component reference is empty"));
}

TEST_F(LifecycleTest, FocusAndQuitReachOnlyComponentsThatListenForThem) {
    Make("listener");
    Runtime::Frame(0.0f);
    journal.clear();
    // False is logged as Unfocus and true as Focus.
    Runtime::SendApplicationFocus(false);
    Runtime::SendApplicationFocus(true);
    Runtime::SendApplicationQuit();
    EXPECT_EQ(journal, (Journal{"listener:Unfocus", "listener:Focus", "listener:Quit"}));
}

class OnlyUpdates : public Component {
public:
    void Update() override {}
};

TEST_F(LifecycleTest, ComponentsJoinOnlyTheDispatchListsOfMomentsTheyOverride) {
    const ComponentType& plain = ComponentType::Of<OnlyUpdates>();
    EXPECT_EQ(plain.moments, MaskOf(ListedMoment::Update));
    const ComponentType& all = ComponentType::Of<Recorder>();
    // Recorder also logs Awake, OnEnable and Start, but those add no bit here: the mask covers the
    // listed moments alone.
    EXPECT_EQ(all.moments, MaskOf(ListedMoment::Update) | MaskOf(ListedMoment::FixedUpdate) |
                               MaskOf(ListedMoment::ApplicationFocus) |
                               MaskOf(ListedMoment::ApplicationQuit));
    EXPECT_EQ(ComponentType::Of<Transform>().moments, 0);
    EXPECT_EQ(plain.name, "OnlyUpdates");
}

}  // namespace
