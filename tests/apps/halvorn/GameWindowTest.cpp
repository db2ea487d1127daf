/*
 * Plays the game end to end through its real window, GL renderer and content, and checks the
 * outcome in game state. The fixture sets up the window, backend and content, and each test then
 * prepares the save and loads scene 0 itself. Input is pushed onto SDL's event queue, and every
 * mouse event is followed by one frame, so the game meets it along the same path as a player's.
 * Renderer, mixer, clock and save state are shared by the whole process, so teardown puts them
 * back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "engine/assets/Content.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Pointer.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/PlayerSettings.h"
#include "game/core/entities/MinionSpawner.h"
#include "game/core/managers/GameManager.h"
#include "game/core/managers/GameUIManager.h"
#include "game/core/managers/GridManager.h"
#include "game/core/ui/UpgradeButton.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using namespace Engine;
using Halvorn::Core::Managers::GameManager;

// The game in the desktop window on SDL's off-screen video driver, played with the mouse.
class GameWindowTest : public ManagerTest::SaverState {
protected:
    void SetUp() override {
        SaverState::SetUp();
#if defined(__SANITIZE_ADDRESS__)
        // Skipping here leaves SetUp at once and the test body never runs, but TearDown still
        // does, with window and backend null.
        GTEST_SKIP() << "the GL driver's leaks cannot be told apart once SDL unloads it";
#endif
        // SDL picks its video driver when video starts, so this has to come before the window is
        // made.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = std::make_unique<SdlPlatform>("test", 360, 640);
        backend = std::make_unique<Gl::GlBackend>();
        Renderer::backend(backend.get());
        const ContentErrors errors = Content::Load("content");
        ASSERT_TRUE(errors.empty()) << ToString(errors);
    }
    void TearDown() override {
        // Taken down in reverse order: the renderer holds a plain pointer to the backend, so it is
        // cleared before the backend goes, and the window goes last.
        SceneManager::UnloadAll();
        Content::Unload();
        Renderer::backend(nullptr);
        backend.reset();
        window.reset();
        Screen::Reset();
        // The mute test leaves the mixer muted, which would otherwise carry into the next test in
        // the process.
        Audio::mixer().Reset();
        Time::timeScale(1.0f);
        SaverState::TearDown();
    }
    // The step is fixed, so 10 frames ask for a sixth of a second however slow the machine is.
    // Events are pumped first, so one just pushed is seen in the same frame.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            window->PumpEvents();
            Runtime::Frame(1.0f / 60.0f);
            window->Present();
        }
    }
    // SDL reports mouse positions in window points from the top-left; screen pixels count from
    // the bottom-left.
    void Mouse(Uint32 type, Vector2 screen) {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(screen.x);
        // Flips the y axis: on a screen 640 high, y 600 becomes 40.
        const int y = Screen::height() - static_cast<int>(screen.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x, e.button.y = y;
        }
        SDL_PushEvent(&e);
        Frames();
    }
    void Click(Vector2 at) {
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Mouse(SDL_MOUSEBUTTONUP, at);
    }
    // The middle of a HUD object on the screen.
    static Vector2 CentreOf(const std::string& path) {
        // Corners 0 and 2 are diagonal, so their average is the middle: (20, 40) and (100, 80)
        // give (60, 60).
        Vector3 corners[4];
        ManagerTest::SceneObject(path).GetComponent<UI::RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    static Vector2 OnScreen(Vector3 world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Needs a loaded scene with a "Game" object, as nothing here checks for null.
    GameManager& Game() { return *SceneManager::activeScene().Find("Game")->GetComponent<GameManager>(); }

    std::unique_ptr<SdlPlatform> window;
    std::unique_ptr<Gl::GlBackend> backend;
};

TEST_F(GameWindowTest, TheMouseBuysASpawnerAndMergesItWithTheFirst) {
    auto& save = Halvorn::Core::Data::Saves::GameSaver::Save();
    save.isTutorialCompleted = true;
    save.coins = 30;  // the first spawner costs 25
    SceneManager::LoadSceneNow(0);
    Frames(2);
    GameManager& game = Game();
    ASSERT_EQ(game.activeMinionSpawners().size(), 1u);

    // A click on the spawner button buys the second spawner.
    Vector3 corners[4];
    game.uiManager().ButtonFor(Halvorn::Core::Data::UpgradeType::Minion)->gameObject().GetComponent<UI::RectTransform>()
        ->GetWorldCorners(corners);
    const Vector2 button{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    Mouse(SDL_MOUSEBUTTONDOWN, button);
    Mouse(SDL_MOUSEBUTTONUP, button);
    ASSERT_EQ(game.activeMinionSpawners().size(), 2u);
    EXPECT_LT(game.coins(), 30.0f);

    // Dragged across the field with the mouse and let go over the first, the two merge.
    const Vector2 from = OnScreen(game.activeMinionSpawners()[1]->transform().position());
    const Vector2 to = OnScreen(game.activeMinionSpawners()[0]->transform().position());
    Mouse(SDL_MOUSEBUTTONDOWN, from);
    // Each step gets its own frame; step 3 is a quarter of the way and step 12 lands on the
    // target, where the button is released.
    for (int i = 1; i <= 12; ++i) Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / 12));
    Mouse(SDL_MOUSEBUTTONUP, to);
    Frames(3);
    ASSERT_EQ(game.activeMinionSpawners().size(), 1u);
    // Level 2 tells a merge from a spawner that merely vanished.
    EXPECT_EQ(game.activeMinionSpawners()[0]->level(), 2);
    EXPECT_EQ(game.gridManager().GetGridPosition(game.activeMinionSpawners()[0]->transform().position()),
              Vector2Int(0, 0));
}

TEST_F(GameWindowTest, TheMouseOpensThePauseMenuAndMutesTheSound) {
    Halvorn::Core::Data::Saves::GameSaver::Save().isTutorialCompleted = true;
    SceneManager::LoadSceneNow(0);
    Frames(2);
    Click(CentreOf("HUD/Screen/Settings/Open"));
    ASSERT_TRUE(ManagerTest::SceneObject("HUD/Screen/Settings/Panel").activeSelf());
    const float gameTime = Time::time();
    Frames(10);
    EXPECT_EQ(Time::time(), gameTime) << "the game stands still while the menu is open";

    // The click toggles, so the sound must start unmuted for it to end muted.
    ASSERT_FALSE(Audio::mixer().muted());
    Click(CentreOf("HUD/Screen/Settings/Panel/Card/SoundToggle"));
    EXPECT_TRUE(Audio::mixer().muted());
    EXPECT_EQ(ManagerTest::SceneObject("HUD/Screen/Settings/Panel/Card/SoundToggle/Value")
                  .GetComponent<UI::Label>()
                  ->text(),
              "Muted");
    EXPECT_TRUE(
        Halvorn::Core::Data::PlayerSettings::Read(Halvorn::Core::Data::PlayerSettings::DefaultPath()).muted)
        << "the choice is kept for the next start";

    Click(CentreOf("HUD/Screen/Settings/Panel/Card/Resume"));
    EXPECT_FALSE(ManagerTest::SceneObject("HUD/Screen/Settings/Panel").activeSelf());
    Frames(10);
    EXPECT_GT(Time::time(), gameTime);
    EXPECT_TRUE(Audio::mixer().muted());
}

}  // namespace
