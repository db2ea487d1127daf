/*
 * Draws the shipped game scene off-screen at a phone's and a landscape window's size and checks
 * what ends up where in the picture. Start() puts the wanted level into the save, loads the scene
 * and steps three frames; the tests then project world points through the main camera. One test
 * compares pixel colours at such a point, the other compares heights on the screen with the HUD's
 * corners. The save, the time scale, the tweens and the loaded content are shared by the whole
 * process, so SetUp and TearDown put them in order around each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/assets/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/managers/GameManager.h"
#include "game/core/managers/GridManager.h"
#include "tests/game/core/managers/GameSceneFixture.h"

namespace {

using namespace Engine;
using Halvorn::Core::Data::Saves::GameSaver;

// The shipped game scene as a player sees it, drawn off-screen.
class GameFramingTest : public ManagerTest::SaverState {
protected:
    void SetUp() override {
        SaverState::SetUp();
        // Tweens left running by an earlier test would otherwise be stepped by this test's frames.
        Tween::KillAll();
        const ContentErrors errors = Content::Load("content");
        ASSERT_TRUE(errors.empty()) << ToString(errors);
    }
    void TearDown() override {
        // The scene goes first, while the renderer and the content its objects use still exist.
        SceneManager::UnloadAll();
        renderer.reset();
        Screen::Reset();
        Content::Unload();
        Time::timeScale(1.0f);
        SaverState::TearDown();
    }
    // The game at `level` (0-based), past the tutorial, a few frames after it started.
    void Start(int level, int width, int height) {
        // Assigning alone would build the new renderer before destroying the old one; the reset
        // keeps two from existing at once.
        renderer.reset();
        renderer = std::make_unique<Gl::OffscreenRenderer>(width, height);
        // The save is filled in before the load because the scene takes its level and tutorial
        // state from it as it starts.
        GameSaver::Save().level = level;
        GameSaver::Save().isTutorialCompleted = true;
        SceneManager::LoadSceneNow(0);
        for (int i = 0; i < 3; ++i) Runtime::Frame(1.0f / 60.0f);
    }
    std::array<int, 3> ColourAt(const Vector3& world) const {
        const Engine::Image frame = renderer->Read();
        const Vector3 p = Camera::main()->WorldToScreenPoint(world);
        // Screen y counts up from the bottom and image rows count down from the top: in a picture
        // 844 high, y = 100 is row 844 - 1 - 100 = 743.
        const int x = static_cast<int>(p.x), y = frame.height - 1 - static_cast<int>(p.y);
        EXPECT_TRUE(p.z > 0 && x >= 0 && y >= 0 && x < frame.width && y < frame.height) << "off screen";
        const auto* px = &frame.pixels[(static_cast<std::size_t>(std::max(y, 0)) * frame.width +
                                        static_cast<std::size_t>(std::max(x, 0))) *
                                       4];
        return {px[0], px[1], px[2]};
    }
    std::unique_ptr<Gl::OffscreenRenderer> renderer;
};

// Beside the road, where a phone shows the level's own ground, the three levels look different.
TEST_F(GameFramingTest, EachLevelShowsItsOwnGroundBesideTheRoadOnAPhone) {
    std::vector<std::array<int, 3>> grounds;
    for (int level = 0; level < 3; ++level) {
        Start(level, 390, 844);
        grounds.push_back(ColourAt({-5.5f, 0.0f, 6.0f}));
        SceneManager::UnloadAll();
    }
    for (std::size_t a = 0; a < grounds.size(); ++a)
        for (std::size_t b = a + 1; b < grounds.size(); ++b) {
            // The differences of red, green and blue are added up: (100, 120, 80) against (130,
            // 100, 95) gives 30 + 20 + 15 = 65, just enough to pass.
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(grounds[a][c] - grounds[b][c]);
            EXPECT_GT(d, 60) << "levels " << a + 1 << " and " << b + 1 << " look alike";
        }
}

// In a landscape window the upgrade buttons stay below the grid: a spawner on the nearest row can
// still be picked up.
TEST_F(GameFramingTest, TheUpgradeButtonsLeaveTheNearestRowOfTheGridFreeInALandscapeWindow) {
    Start(0, 1280, 800);
    GameObject* game = SceneManager::activeScene().Find("Game");
    ASSERT_NE(game, nullptr);
    const auto& grid = game->GetComponent<Halvorn::Core::Managers::GameManager>()->gridManager();
    const Vector3Int size = grid.gridMinionSlotSize();
    // The loop below reads rows size.y - 1 and size.y - 2, so the grid needs at least two.
    ASSERT_GT(size.y, 1);
    float buttonsTop = 0.0f;
    for (const char* name : {"Weapon", "Minion", "Income"}) {
        Transform* button =
            SceneManager::activeScene().Find("HUD")->transform().Find("Screen")->Find("Buttons")->Find(name);
        ASSERT_NE(button, nullptr) << name;
        Vector3 corners[4];
        button->gameObject().GetComponent<UI::RectTransform>()->GetWorldCorners(corners);
        // Corner 1 is an upper one, so this ends up as the top edge of the tallest-reaching
        // button.
        buttonsTop = std::max(buttonsTop, corners[1].y);
    }
    const Camera& eye = *Camera::main();
    for (int column = 0; column < size.x; ++column) {
        const Vector3 nearest = eye.WorldToScreenPoint(grid.GetMinionSlotPosition({column, size.y - 1}));
        // The distance between the two row centres on the screen serves as the height of a row:
        // with centres at 300 and 360, the near edge is taken to be 300 - 60 * 0.5 = 270.
        const Vector3 next = eye.WorldToScreenPoint(grid.GetMinionSlotPosition({column, size.y - 2}));
        // The cell's near edge: half a row below its centre.
        EXPECT_GE(nearest.y - (next.y - nearest.y) * 0.5f, buttonsTop) << "column " << column;
    }
}

}  // namespace
