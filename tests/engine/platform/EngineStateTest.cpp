/*
 * Checks that EngineState::Reset brings the engine's shared state back to its starting values and
 * that the engine works again afterwards. Dirty() alters many pieces of that state, a reset
 * follows, and the tests then query each piece or run frames to see whether anything old still
 * acts. The hook and the file listener capture the fixture, so a registration that outlived the
 * reset would refer to an object that is destroyed after the test.
 */
#include <gtest/gtest.h>

#include "engine/assets/FileSystem.h"
#include "engine/assets/MemoryFileStore.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/input/PointerHandler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/platform/EngineState.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

struct TakesEverything : PointerHandler {
    bool OnPress(const Vector2&) override { return true; }
};

class EngineStateTest : public EngineTest::EngineFixture {
protected:
    // Passes exactly one fixed step of time, so at normal time scale a frame is worth one physics
    // step.
    static void Frame() { Runtime::Frame(Time::fixedDeltaTime()); }
    static GameObject& Box(const char* name) {
        GameObject& o = scene().CreateObject(name);
        o.AddComponent<BoxCollider>().isTrigger(true);
        o.AddComponent<Rigidbody>().gravity(Vectors::zero);
        return o;
    }
    // What an earlier test might have left behind, one piece of state each.
    void Dirty() {
        Box("a");
        Box("b");
        // At 5 units in ten seconds the box still overlaps the other two after one frame. Three
        // boxes make three pairs, hence 3 contacts, and the tween is still running when the reset
        // comes.
        Tween::Move(Box("moving").transform(), {5, 0, 0}, 10.0f);
        Frame();
        // On failure this returns from Dirty() only; the calling test carries on.
        ASSERT_EQ(PhysicsWorld::instance().contactCount(), 3u);
        Pointer::AddHandler(greedy, Pointer::uiOrder - 1);
        Pointer::InjectPress({10, 10});
        Screen::SetSize(100, 100);
        Time::timeScale(0.5f);
        Random::InitState(99);
        // Four pixels of four bytes each. The vector is a temporary that dies with this statement,
        // so the pixels have to be read during the call.
        UI::Atlas::shared().AddSprite("left-over", 2, 2, std::vector<std::uint8_t>(16, 255).data());
        Renderer::backend(&recorder);
        hook = Runtime::AddHook(Phase::Render, 0, [this] { ++hookRuns; });
        GameObject& eye = scene().CreateObject("Eye");
        Camera::main(&eye.AddComponent<Camera>());
        Light::ambient(Color::Black());
        Application::isDevelopmentBuild(true);
        FileSystem::Use(memory);
        FileSystem::onChanged += [this](const std::string&) { ++fileNotices; };
    }
    TakesEverything greedy;
    RecordingBackend recorder;
    MemoryFileStore memory;
    int hook = 0, hookRuns = 0, fileNotices = 0;
};

TEST_F(EngineStateTest, TheResetLeavesNothingOfAnEarlierTestBehind) {
    Dirty();
    const unsigned atlasGeneration = UI::Atlas::shared().generation();
    // The first draw after seeding with 99, kept to show that the reset replaces this seed.
    const std::uint32_t seeded = Random::NextUInt();
    EngineState::Reset();
    const std::uint32_t fresh = Random::NextUInt();
    EXPECT_NE(fresh, seeded);
    EngineState::Reset();
    // Every draw advances the generator, so a reset comes before each compared draw. Equal values
    // mean the reset seeds the same way each time.
    EXPECT_EQ(Random::NextUInt(), fresh);

    EngineState::Reset();
    EXPECT_EQ(scene().objectCount(), 0u);
    EXPECT_EQ(PhysicsWorld::instance().contactCount(), 0u);
    EXPECT_EQ(Tween::activeCount(), 0);
    EXPECT_FALSE(Pointer::HasHandler(greedy));
    EXPECT_FALSE(Pointer::pressed());
    EXPECT_EQ(Screen::width(), Screen::defaultWidth);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_NE(UI::Atlas::shared().generation(), atlasGeneration);
    EXPECT_EQ(Renderer::backend(), nullptr);
    EXPECT_FALSE(Runtime::HasHook(hook));
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Light::ambient().r, Light::defaultAmbient.r);
    EXPECT_FALSE(Application::isDevelopmentBuild());
    EXPECT_NE(&FileSystem::store(), static_cast<FileStore*>(&memory));

    // The queries above show what is registered; this shows that nothing old is called. Dirty()
    // installs the hook and the recorder after its own frame, so their counts still stand at 0
    // here.
    Frame();
    FileSystem::CreateDirectory("/tmp");
    EXPECT_EQ(hookRuns, 0);
    EXPECT_EQ(recorder.frames, 0);
    EXPECT_EQ(fileNotices, 0);
}

// Kept outside the fixture because a reset hook stays installed across resets and may run after
// the test object is gone; for the same reason the lambda captures nothing.
int resetHookRuns = 0;
bool resetHookRanAfterTheEngine = true;

TEST_F(EngineStateTest, AResetHookRunsAfterTheEnginesOwnResetEveryTime) {
    EngineState::AddResetHook([] {
        ++resetHookRuns;
        // Dirty() sets the development flag and the engine's reset clears it, so seeing it set
        // would mean the hook ran first. One bad run keeps the result false.
        resetHookRanAfterTheEngine = resetHookRanAfterTheEngine && !Application::isDevelopmentBuild();
    });
    for (int reset = 0; reset < 2; ++reset) {
        Dirty();
        EngineState::Reset();
    }
    EXPECT_EQ(resetHookRuns, 2);
    EXPECT_TRUE(resetHookRanAfterTheEngine);
}

// The engine's layers hook themselves in lazily; after a reset they must do so again.
TEST_F(EngineStateTest, EveryLayerInstallsItselfAgainAfterAReset) {
    Dirty();
    EngineState::Reset();

    Box("a");
    Box("b");
    Frame();
    EXPECT_EQ(PhysicsWorld::instance().contactCount(), 1u);

    Transform& moving = scene().CreateObject("moving").transform();
    Tween::Move(moving, {1, 0, 0}, 0.1f);
    // Ten frames outlast the 0.1 second tween, so the object must rest exactly on its target.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(moving.position().x, 1.0f);

    GameObject& hud = scene().CreateObject("HUD");
    hud.AddComponent<UI::Canvas>();
    GameObject& b = scene().CreateObject("Button", &hud.transform());
    // Large enough for the press at 540, 960 to land on the button without depending on its exact
    // placement.
    b.AddComponent<UI::RectTransform>().sizeDelta({4000, 4000});
    b.AddComponent<UI::Image>();
    int clicks = 0;
    b.AddComponent<UI::Button>().onClick += [&] { ++clicks; };
    // The reset removed the backend, so it is set again for the recorder to receive the frames
    // checked below.
    Renderer::backend(&recorder);
    Frame();
    Pointer::InjectPress({540, 960});
    Frame();
    Pointer::InjectRelease({540, 960});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(recorder.last.uiBatches.size(), 0u);
    EXPECT_NE(recorder.last.uiAtlas.pixels, nullptr);
}

}  // namespace
