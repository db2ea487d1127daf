#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Content.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/Png.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/managers/GameManager.h"
#include "game/core/managers/GameUIManager.h"
#include "game/core/ui/UpgradeButton.h"
#include "game/play/ScriptedRun.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using namespace Engine;
using Halvorn::Core::Data::UpgradeType;
using Halvorn::Core::Data::Saves::GameSaver;
using Halvorn::Core::Managers::GameManager;
using Json = nlohmann::json;

// A screen rectangle in pixels from the bottom-left: [x0, x1) x [y0, y1).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(Vector2 p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
    Vector2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
};

// The shipped game drawn off-screen while scripts play it: whatever button a player can press is
// drawn, whole, where its press lands, and a tap where it is drawn reaches it. The pictures come
// from the GL renderer itself; what a button draws is what disappears when it is hidden.
// HALVORN_TAP_SHOTS=DIR keeps them.
class TapTargetsTest : public ManagerTest::SaverState {
protected:
    void SetUp() override {
        SaverState::SetUp();
        Pointer::Reset();
        Tween::KillAll();
        const ContentErrors errors = Content::Load("content");
        ASSERT_TRUE(errors.empty()) << ToString(errors);
    }
    void TearDown() override {
        SceneManager::UnloadAll();
        renderer.reset();
        Screen::Reset();
        Content::Unload();
        Time::timeScale(1.0f);
        SaverState::TearDown();
    }
    void Open(int width, int height) {
        renderer = std::make_unique<Gl::OffscreenRenderer>(width, height);
        SceneManager::LoadSceneNow(0);
        RunFrame(platform);
    }
    Json Play(const std::string& script) {
        return Json::parse(
            Play::ScriptedRun(platform, kFrameSeconds).Run(Json::parse(script)).dump())["states"];
    }
    GameManager& Game() { return *SceneManager::activeScene().Find("Game")->GetComponent<GameManager>(); }
    Halvorn::Core::UI::UpgradeButton& ButtonOf(UpgradeType type) {
        return *Game().uiManager().ButtonFor(type);
    }

    // The scene as it stands drawn once more, without moving the game on.
    Engine::Image Draw() {
        UI::Canvas::UpdateAllLayouts();
        Renderer::BuildDrawList(list);
        Renderer::backend()->Render(list);
        return renderer->Read();
    }
    // The pixels that change when `object` is hidden: what it draws and nothing covers.
    Box DrawnBy(GameObject& object, const std::string& moment, const Engine::Image* keep = nullptr) {
        const Engine::Image shown = keep ? *keep : Draw();
        object.SetActive(false);
        const Engine::Image hidden = Draw();
        object.SetActive(true);
        if (const char* dir = std::getenv("HALVORN_TAP_SHOTS"))
            FileSystem::WriteAllBytes(FileSystem::Join(dir, moment + ".png"), Png::Encode(shown));
        Box box{shown.width, shown.height, 0, 0};
        for (int row = 0; row < shown.height; ++row)
            for (int x = 0; x < shown.width; ++x) {
                const std::size_t i = (static_cast<std::size_t>(row) * shown.width + x) * 4;
                int d = 0;
                for (int c = 0; c < 3; ++c) d += std::abs(shown.pixels[i + c] - hidden.pixels[i + c]);
                if (d < 24) continue;
                const int y = shown.height - 1 - row;
                box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1),
                       std::max(box.y1, y + 1)};
            }
        return box;
    }
    // The rectangle's corners on screen, bounded.
    static Box Projected(const UI::RectTransform& rect) {
        const auto* canvas = rect.gameObject().GetComponentInParent<UI::Canvas>();
        const bool world = canvas->renderMode() == UI::Canvas::RenderMode::WorldSpace;
        Vector3 corners[4];
        rect.GetWorldCorners(corners);
        Box box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
        for (const Vector3& c : corners) {
            const Vector3 s = world ? Camera::main()->WorldToScreenPoint(c) : c;
            box = {std::min(box.x0, int(std::floor(s.x))), std::min(box.y0, int(std::floor(s.y))),
                   std::max(box.x1, int(std::ceil(s.x))), std::max(box.y1, int(std::ceil(s.y)))};
        }
        return box;
    }
    static UI::PointerWidget* WidgetAt(Vector2 screen) {
        UI::Graphic* top = UI::EventSystem::instance().Pick(screen);
        return top ? top->gameObject().GetComponentInParent<UI::PointerWidget>() : nullptr;
    }

    // Every button the player can press now is drawn whole where its press lands, its price
    // shows, and a tap at the middle of what is drawn reaches it.
    void EveryActiveButtonIsDrawnWhereItIsTapped(const std::string& moment) {
        for (UpgradeType type :
             {UpgradeType::Weapon, UpgradeType::Minion, UpgradeType::Income, UpgradeType::WeaponSlot}) {
            auto& button = ButtonOf(type);
            if (!button.gameObject().activeInHierarchy()) continue;
            const std::string name = moment + "-" + std::string(button.gameObject().name());
            SCOPED_TRACE(name);
            const auto& rect = *button.gameObject().GetComponent<UI::RectTransform>();
            const auto* canvas = button.gameObject().GetComponentInParent<UI::Canvas>();
            const Box laidOut = Projected(rect);
            // The point the scripted runs press, and which the hit test accepts.
            const Vector2 pressed = laidOut.centre();
            ASSERT_TRUE(UI::EventSystem::Hit(rect, *canvas, pressed));
            const Engine::Image picture = Draw();
            const Box drawn = DrawnBy(button.gameObject(), name, &picture);
            ASSERT_FALSE(drawn.empty()) << "the button is not drawn at all";
            EXPECT_TRUE(drawn.Contains(pressed))
                << "its press lands at " << pressed.x << "," << pressed.y << " outside what is drawn";
            // Whole: what is drawn spans the laid-out rectangle (the panel's corners are round).
            EXPECT_GE(drawn.width(), laidOut.width() * 0.9f);
            EXPECT_GE(drawn.height(), laidOut.height() * 0.9f);
            EXPECT_GE(drawn.x0, 0);
            EXPECT_GE(drawn.y0, 0);
            EXPECT_LE(drawn.x1, picture.width);
            EXPECT_LE(drawn.y1, picture.height);
            // The price is drawn and nothing covers it.
            Transform* price = button.transform().Find("Price");
            ASSERT_NE(price, nullptr);
            const Box priceDrawn = DrawnBy(price->gameObject(), name + "-price", &picture);
            const Box priceLaidOut = Projected(*price->gameObject().GetComponent<UI::RectTransform>());
            EXPECT_GE(priceDrawn.width(), priceLaidOut.width() * 0.8f) << "the price is hidden";
            EXPECT_GE(priceDrawn.height(), priceLaidOut.height() * 0.8f) << "the price is hidden";
            EXPECT_EQ(WidgetAt(drawn.centre()), button.gameObject().GetComponent<UI::Button>())
                << "a tap at the middle of the drawn button goes elsewhere";
        }
    }

    static constexpr float kFrameSeconds = 1.0f / 30.0f;
    HeadlessPlatform platform{kFrameSeconds, 2};
    std::unique_ptr<Gl::OffscreenRenderer> renderer;
    DrawList list;
};

TEST_F(TapTargetsTest, EveryButtonOfTheFirstRunIsDrawnWhereItIsTapped) {
    Open(390, 844);
    EveryActiveButtonIsDrawnWhereItIsTapped("start");
    const Json canBuy =
        Play(R"([{"tap": "boost"}, {"wait": 5.5}, {"tap": "boost"}, {"wait": 5.5}, {"tap": "boost"},
                                 {"wait": 9}, {"state": "can buy"}])");
    ASSERT_EQ(canBuy[0]["tutorialStep"], 1);
    EveryActiveButtonIsDrawnWhereItIsTapped("can-buy");
    const Json bought = Play(R"([{"tap": {"button": "Minion"}}, {"state": "bought"}])");
    ASSERT_EQ(bought[0]["tutorialStep"], 2);
    EveryActiveButtonIsDrawnWhereItIsTapped("merge-step");
    const Json& second = bought[0]["spawners"][1];
    const Json merged =
        Play(R"([{"drag": {"from": {"cell": [)" + std::to_string(second["column"].get<int>()) + ", " +
             std::to_string(second["row"].get<int>()) +
             R"(]}, "to": {"cell": [0, 0]}}}, {"wait": 1}, {"state": "merged"}])");
    ASSERT_TRUE(merged[0]["tutorialCompleted"]);
    EveryActiveButtonIsDrawnWhereItIsTapped("done");
}

// A returning player starts the second level, whose first mission asks for a weapon slot.
class SecondLevelTapTest : public TapTargetsTest,
                           public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SecondLevelTapTest, OpensWithItsWeaponSlotButtonDrawnAndATapWhereItIsDrawnBuysTheSlot) {
    const auto [width, height] = GetParam();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    GameSaver::Save().level = 1;
    GameSaver::Save().isTutorialCompleted = true;
    GameSaver::Save().coins = 50000.0f;
    GameSaver::SaveChanged();
    Open(width, height);
    // Once the new mission's banner has swept across.
    const Json start = Play(R"([{"wait": 4}, {"state": "start"}])");
    ASSERT_FALSE(start[0]["hud"]["panels"]["banner"]);
    EveryActiveButtonIsDrawnWhereItIsTapped("level-2-" + size);
    auto& slot = ButtonOf(UpgradeType::WeaponSlot);
    ASSERT_TRUE(slot.gameObject().activeInHierarchy());
    const Box drawn = DrawnBy(slot.gameObject(), "level-2-slot-" + size);
    ASSERT_FALSE(drawn.empty());
    // A player's tap, where the button is drawn.
    Pointer::InjectPress(drawn.centre());
    RunFrame(platform);
    Pointer::InjectRelease(drawn.centre());
    RunFrame(platform);
    const Json after = Play(R"([{"state": "bought"}])");
    EXPECT_EQ(after[0]["upgrades"][3], start[0]["upgrades"][3].get<int>() + 1);
    EXPECT_EQ(after[0]["weapons"].size(), start[0]["weapons"].size() + 1);
    EveryActiveButtonIsDrawnWhereItIsTapped("level-2-bought-" + size);
}

const auto kScreenName = [](const auto& info) {
    return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
};
INSTANTIATE_TEST_SUITE_P(Screens, SecondLevelTapTest,
                         ::testing::Values(std::pair{390, 844}, std::pair{1280, 800}), kScreenName);

// A player an hour in: every slot of the level open, so the slot button stands past the last gun
// and reads MAX, a full grid of level-8 spawners and a crowd; upright and turned.
class LateGameTapTest : public TapTargetsTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LateGameTapTest, EveryButtonIsDrawnWholeWhereItIsTapped) {
    const auto [width, height] = GetParam();
    GameSaver::Save().level = 2;
    GameSaver::Save().isTutorialCompleted = true;
    GameSaver::Save().coins = 1e6f;
    GameSaver::Save().upgrades = {60, 60, 15, 6};
    GameSaver::Save().spawnGrid = {4, 3, std::vector<int>(12, 8)};
    GameSaver::SaveChanged();
    Open(width, height);
    const Json start = Play(R"([{"wait": 4}, {"state": "start"}])");
    ASSERT_FALSE(start[0]["hud"]["panels"]["banner"]);
    ASSERT_TRUE(ButtonOf(UpgradeType::WeaponSlot).gameObject().activeInHierarchy());
    EveryActiveButtonIsDrawnWhereItIsTapped("late-" + std::to_string(width) + "x" + std::to_string(height));
}

INSTANTIATE_TEST_SUITE_P(Screens, LateGameTapTest,
                         ::testing::Values(std::pair{390, 844}, std::pair{844, 390}), kScreenName);

}  // namespace
