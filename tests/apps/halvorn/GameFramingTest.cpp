#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Content.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/MemoryFileStore.h"
#include "engine/assets/Png.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/entities/Minion.h"
#include "game/core/entities/MinionSpawner.h"
#include "game/core/managers/GameManager.h"
#include "game/core/managers/GameUIManager.h"
#include "game/core/managers/GridManager.h"
#include "game/core/managers/MissionManager.h"
#include "game/core/ui/FloatingText.h"
#include "game/core/ui/SettingsMenu.h"
#include "game/core/ui/UpgradePreview.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using namespace Engine;
using Halvorn::Core::Data::Saves::GameSaver;

// The shipped game scene as a player sees it, drawn off-screen.
class GameFramingTest : public ManagerTest::SaverState {
protected:
    void SetUp() override {
        SaverState::SetUp();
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
    // The game at `level` (0-based), past the tutorial, a few frames after it started.
    void Start(int level, int width, int height) {
        renderer.reset();
        renderer = std::make_unique<Gl::OffscreenRenderer>(width, height);
        GameSaver::Save().level = level;
        GameSaver::Save().isTutorialCompleted = true;
        SceneManager::LoadSceneNow(0);
        for (int i = 0; i < 3; ++i) Runtime::Frame(1.0f / 60.0f);
    }
    std::array<int, 3> ColourAt(const Vector3& world) const {
        const Engine::Image frame = renderer->Read();
        const Vector3 p = Camera::main()->WorldToScreenPoint(world);
        const int x = static_cast<int>(p.x), y = frame.height - 1 - static_cast<int>(p.y);
        EXPECT_TRUE(p.z > 0 && x >= 0 && y >= 0 && x < frame.width && y < frame.height) << "off screen";
        const auto* px = &frame.pixels[(static_cast<std::size_t>(std::max(y, 0)) * frame.width +
                                        static_cast<std::size_t>(std::max(x, 0))) *
                                       4];
        return {px[0], px[1], px[2]};
    }
    // The frame last drawn, as DIR/NAME.png when the environment names DIR in `variable`.
    void KeepPicture(const char* variable, const std::string& name) const {
        if (const char* dir = std::getenv(variable))
            FileSystem::WriteAllBytes(FileSystem::Join(dir, name + ".png"), Png::Encode(renderer->Read()));
    }
    std::unique_ptr<Gl::OffscreenRenderer> renderer;
};

// Beside the road, where a phone shows the level's own ground, the three levels look different.
TEST_F(GameFramingTest, EachLevelShowsItsOwnGroundBesideTheRoadOnAPhone) {
    std::vector<std::array<int, 3>> grounds;
    for (int level = 0; level < 3; ++level) {
        Start(level, 390, 844);
        // Right of the road: on the left the weapon-slot button stands over the next slot.
        grounds.push_back(ColourAt({5.0f, 0.0f, 8.0f}));
        SceneManager::UnloadAll();
    }
    for (std::size_t a = 0; a < grounds.size(); ++a)
        for (std::size_t b = a + 1; b < grounds.size(); ++b) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(grounds[a][c] - grounds[b][c]);
            EXPECT_GT(d, 60) << "levels " << a + 1 << " and " << b + 1 << " look alike";
        }
}

// The screen rectangle of an object below the HUD, on a world canvas as the camera shows it: left,
// bottom, right, top.
std::array<float, 4> HudRect(const char* path) {
    Transform* t = &SceneManager::activeScene().Find("HUD")->transform();
    for (std::string_view rest = path; t && !rest.empty();) {
        const auto slash = std::min(rest.find('/'), rest.size());
        t = t->Find(rest.substr(0, slash));
        rest = slash < rest.size() ? rest.substr(slash + 1) : std::string_view();
    }
    EXPECT_NE(t, nullptr) << path;
    if (!t) return {};
    Vector3 c[4];
    t->gameObject().GetComponent<UI::RectTransform>()->GetWorldCorners(c);
    const auto* canvas = t->gameObject().GetComponentInParent<UI::Canvas>();
    if (canvas && canvas->renderMode() == UI::Canvas::RenderMode::ScreenSpace)
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    std::array<float, 4> r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vector3& corner : c) {
        const Vector3 p = Camera::main()->WorldToScreenPoint(corner);
        r = {std::min(r[0], p.x), std::min(r[1], p.y), std::max(r[2], p.x), std::max(r[3], p.y)};
    }
    return r;
}

// The height on the screen, in pixels, of a label's letters.
float LetterHeight(const UI::Label& label) {
    const Transform& t = label.transform();
    const Vector3 a = t.position(), b = t.TransformPoint({0.0f, label.fontSize(), 0.0f});
    const auto* canvas = label.gameObject().GetComponentInParent<UI::Canvas>();
    if (canvas && canvas->renderMode() == UI::Canvas::RenderMode::ScreenSpace) return glm::length(b - a);
    const Camera& eye = *Camera::main();
    const Vector3 sa = eye.WorldToScreenPoint(a), sb = eye.WorldToScreenPoint(b);
    return glm::length(Vector2{sb.x - sa.x, sb.y - sa.y});
}

const std::pair<int, int> kScreens[] = {{360, 640}, {390, 844},  {412, 915},  {844, 390},
                                        {915, 412}, {1024, 768}, {1280, 800}, {1920, 1080}};

// On every screen shape a player may hold or open, at a level's start and once its every weapon
// slot is open (the slot button then reads MAX past the last gun): the spawner grid, the boost pad
// and the guns are on the screen and clear of the HUD and of the slot button, the HUD is on the
// screen, and no text is under 12 pixels.
TEST_F(GameFramingTest, EveryScreenShapeShowsTheWholeFieldClearOfTheHudAndReadableText) {
    // The third level at its start and with every slot open; the eighth, where the rebirth button
    // joins the top row.
    const struct { int level, openSlots; } moments[] = {{2, 0}, {2, 6}, {7, 0}};
    for (const auto& [level, openSlots] : moments)
        for (const auto& [width, height] : kScreens) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", level " +
                         std::to_string(level + 1) + (openSlots ? ", every slot open" : ", at its start"));
            GameSaver::Save().spawnGrid = {4, 3, std::vector<int>(12, 8)};
            GameSaver::Save().upgrades = {0, 0, 0, openSlots};
            Start(level, width, height);
            std::vector<const char*> hud = {"Screen/CoinBar",        "Screen/MissionPanel",
                                            "Screen/Buttons/Weapon", "Screen/Buttons/Minion",
                                            "Screen/Buttons/Income", "Screen/Settings/Open"};
            if (level == 7) {
                ASSERT_TRUE(SceneManager::activeScene()
                                .Find("HUD")
                                ->transform()
                                .Find("Screen")
                                ->Find("Rebirth")
                                ->gameObject()
                                .activeInHierarchy());
                hud.push_back("Screen/Rebirth");
            }
            std::vector<std::array<float, 4>> covered;
            for (const char* path : hud) {
                const auto r = HudRect(path);
                EXPECT_TRUE(r[0] >= -0.5f && r[1] >= -0.5f && r[2] <= width + 0.5f && r[3] <= height + 0.5f)
                    << path << " runs off the screen";
                covered.push_back(r);
            }
            for (std::size_t a = 0; a < covered.size(); ++a)
                for (std::size_t b = a + 1; b < covered.size(); ++b)
                    EXPECT_FALSE(covered[a][0] < covered[b][2] && covered[b][0] < covered[a][2] &&
                                 covered[a][1] < covered[b][3] && covered[b][1] < covered[a][3])
                        << hud[a] << " overlaps " << hud[b];
            // The weapon-slot button stands in the world over the slots it opens, whole on the screen
            // and clear of the HUD's panels.
            const Transform* slots = SceneManager::activeScene().Find("HUD")->transform().Find("SlotCanvas");
            const Transform* slot = slots ? slots->Find("WeaponSlot") : nullptr;
            ASSERT_TRUE(slot && slot->gameObject().activeInHierarchy())
                << "the level opens with its slot button";
            const auto s = HudRect("SlotCanvas/WeaponSlot");
            EXPECT_TRUE(s[0] >= 0.0f && s[1] >= 0.0f && s[2] <= width && s[3] <= height)
                << "the weapon-slot button runs off the screen: " << s[0] << ".." << s[2] << " x " << s[1]
                << ".." << s[3];
            for (std::size_t i = 0; i < covered.size(); ++i)
                EXPECT_FALSE(s[0] < covered[i][2] && covered[i][0] < s[2] && s[1] < covered[i][3] &&
                             covered[i][1] < s[3])
                    << "the weapon-slot button is under " << hud[i];

            // What a player has to see and touch: each cell's corners, the boost pad, each gun's pad.
            std::vector<std::pair<std::string, Vector3>> points;
            GameObject* game = SceneManager::activeScene().Find("Game");
            ASSERT_NE(game, nullptr);
            const auto& grid = game->GetComponent<Halvorn::Core::Managers::GameManager>()->gridManager();
            const Vector3Int size = grid.gridMinionSlotSize();
            for (int column = 0; column < size.x; ++column)
                for (int row = 0; row < size.y; ++row)
                    for (const Vector3 corner : {Vector3{-0.75f, 0, -0.75f}, Vector3{0.75f, 0, -0.75f},
                                                 Vector3{-0.75f, 0, 0.75f}, Vector3{0.75f, 0, 0.75f}})
                        points.emplace_back("cell " + std::to_string(column) + "," + std::to_string(row),
                                            grid.GetMinionSlotPosition({column, row}) + corner);
            points.emplace_back("boost pad",
                                SceneManager::activeScene().Find("Boost Area")->transform().position());
            const std::size_t beforePads = points.size();
            for (int pad = 1; pad <= 5; ++pad)
                points.emplace_back("gun pad " + std::to_string(pad),
                                    SceneManager::activeScene()
                                        .Find("Field")
                                        ->transform()
                                        .Find("Weapon Pad " + std::to_string(pad))
                                        ->position());
            const Camera& eye = *Camera::main();
            for (const auto& [what, world] : points) {
                const Vector3 p = eye.WorldToScreenPoint(world);
                EXPECT_TRUE(p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= width && p.y <= height)
                    << what << " is off screen";
                for (std::size_t i = 0; i < covered.size(); ++i) {
                    const auto& r = covered[i];
                    EXPECT_FALSE(p.x > r[0] && p.x < r[2] && p.y > r[1] && p.y < r[3])
                        << what << " is under " << hud[i];
                }
            }
            // The slot button stands over the road past the last gun; the guns and the spawners stay
            // clear of it (an unopened pad may lie under it: that is where it opens the next gun).
            std::vector<std::pair<std::string, Vector3>> needed(points.begin(), points.begin() + beforePads);
            const auto& guns =
                game->GetComponent<Halvorn::Core::Managers::GameManager>()->activeWeaponSpawners();
            for (std::size_t gun = 0; gun < guns.size(); ++gun)
                for (const float up : {0.0f, 1.0f})
                    needed.emplace_back("gun " + std::to_string(gun + 1),
                                        guns[gun]->transform().position() + Vector3{0.0f, up, 0.0f});
            for (const auto& [what, world] : needed) {
                const Vector3 p = eye.WorldToScreenPoint(world);
                EXPECT_FALSE(p.x > s[0] && p.x < s[2] && p.y > s[1] && p.y < s[3])
                    << what << " is under the weapon-slot button";
            }

            for (GameObject* root : SceneManager::activeScene().GetRootGameObjects())
                for (const UI::Label* label : root->GetComponentsInChildren<UI::Label>()) {
                    if (label->text().empty()) continue;
                    EXPECT_GE(LetterHeight(*label), 12.0f)
                        << label->gameObject().name() << " \"" << label->text() << "\"";
                }
            SceneManager::UnloadAll();
        }
}

// When the progress cannot be saved the HUD says so where nothing covers it: the notice is whole on
// the screen and clear of every panel and button of the top rows, on every screen shape, at the
// eighth level, where the rebirth button joins the counter's row.
TEST_F(GameFramingTest, TheNoticeThatProgressCannotBeSavedIsClearOfEveryButtonOnEveryScreenShape) {
    const char* const hud[] = {"Screen/CoinBar",        "Screen/MissionPanel",   "Screen/Buttons/Weapon",
                               "Screen/Buttons/Minion", "Screen/Buttons/Income", "Screen/Settings/Open",
                               "Screen/Rebirth"};
    for (const auto& [width, height] : kScreens) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        GameSaver::Save().spawnGrid = {4, 3, std::vector<int>(12, 8)};
        Start(7, width, height);
        MemoryFileStore full;
        full.full(true);
        FileSystem::Use(full);
        Runtime::SendApplicationFocus(false);
        Runtime::SendApplicationFocus(true);
        for (int i = 0; i < 3; ++i) Runtime::Frame(1.0f / 60.0f);
        FileSystem::UseDisk();
        const Transform* notice =
            SceneManager::activeScene().Find("HUD")->transform().Find("Screen")->Find("SaveNotice");
        ASSERT_TRUE(notice && notice->gameObject().activeInHierarchy()) << "a failed save is said on the HUD";
        const auto n = HudRect("Screen/SaveNotice");
        EXPECT_TRUE(n[0] >= 0.0f && n[1] >= 0.0f && n[2] <= width && n[3] <= height)
            << "the notice runs off the screen: " << n[0] << ".." << n[2] << " x " << n[1] << ".." << n[3];
        for (const char* path : hud) {
            const auto r = HudRect(path);
            EXPECT_FALSE(n[0] < r[2] && r[0] < n[2] && n[1] < r[3] && r[1] < n[3])
                << "the notice is under " << path << ": rows " << n[1] << ".." << n[3] << " against " << r[1]
                << ".." << r[3];
        }
        SceneManager::UnloadAll();
    }
}

using PixelRect = std::array<float, 4>;  // left, bottom, right, top, in pixels

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// Where a label's letters are drawn on a screen-space canvas. A glyph's quad reaches past its ink by
// the margin of its distance field, a tenth of the font size, which is left out.
PixelRect LettersOf(UI::Label& label) {
    PixelRect box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const UI::Label::Quad& q : label.quads()) {
        const Vector2 margin = Vector2{q.sdf ? 0.1f * label.fontSize() : 0.0f};
        for (const Vector2 corner : {q.min + margin, q.max - margin}) {
            const Vector3 p = label.transform().TransformPoint({corner.x, corner.y, 0.0f});
            box = {std::min(box[0], p.x), std::min(box[1], p.y), std::max(box[2], p.x),
                   std::max(box[3], p.y)};
        }
    }
    return box;
}

PixelRect RectOf(const UI::RectTransform& rect) {
    Vector3 c[4];
    rect.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// A panel of the screen canvas is readable on a `width` x `height` screen: each button and each
// text below `panel` lies on the screen, no text is under 12 pixels, a button's text lies inside
// the button and any other text inside its own rectangle's width, and no two of
// them (buttons, texts outside buttons) lie over each other.
void ExpectReadable(Transform& panel, int width, int height) {
    std::vector<std::pair<std::string, PixelRect>> placed;
    for (UI::Button* button : panel.gameObject().GetComponentsInChildren<UI::Button>())
        placed.emplace_back(std::string(button->gameObject().name()),
                            RectOf(*button->gameObject().GetComponent<UI::RectTransform>()));
    for (UI::Label* label : panel.gameObject().GetComponentsInChildren<UI::Label>()) {
        if (label->text().empty()) continue;
        const std::string name(label->gameObject().name());
        SCOPED_TRACE(name + " \"" + label->text() + "\"");
        const PixelRect letters = LettersOf(*label);
        EXPECT_GE(LetterHeight(*label), 12.0f);
        const UI::Button* button = label->gameObject().GetComponentInParent<UI::Button>();
        const PixelRect frame = RectOf(*(button ? button->gameObject().GetComponent<UI::RectTransform>()
                                                : label->gameObject().GetComponent<UI::RectTransform>()));
        EXPECT_TRUE(letters[0] >= frame[0] - 1.0f && letters[2] <= frame[2] + 1.0f)
            << "its letters span " << letters[0] << ".." << letters[2] << ", its place " << frame[0] << ".."
            << frame[2];
        if (!button) placed.emplace_back(name, letters);
    }
    for (const auto& [name, box] : placed)
        EXPECT_TRUE(box[0] >= 0.0f && box[1] >= 0.0f && box[2] <= width && box[3] <= height)
            << name << " runs off the screen: " << box[0] << ".." << box[2] << " x " << box[1] << ".."
            << box[3];
    for (std::size_t a = 0; a < placed.size(); ++a)
        for (std::size_t b = a + 1; b < placed.size(); ++b)
            EXPECT_FALSE(Overlap(placed[a].second, placed[b].second))
                << placed[a].first << " lies over " << placed[b].first;
}

// The pause menu's card and the card of what the next levels give, open on every screen shape:
// everything on them shows whole and readable. HALVORN_FRAMING_SHOTS=DIR keeps their pictures.
TEST_F(GameFramingTest, ThePauseMenuAndItsNextLevelsCardAreReadableOnEveryScreenShape) {
    GameSaver::Save().upgrades = {12, 8, 5, 2};
    for (const auto& [width, height] : kScreens) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Start(2, width, height);
        Transform& hud = SceneManager::activeScene().Find("HUD")->transform();
        Transform* settings = hud.Find("Screen")->Find("Settings");
        ASSERT_NE(settings, nullptr);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        // The menu's card, then the next levels in its place.
        const auto expectShown = [&](const char* card, const std::string& picture) {
            SCOPED_TRACE(card);
            Runtime::Frame(1.0f / 60.0f);
            Transform* shown = settings->Find("Panel")->Find(card);
            ASSERT_TRUE(shown && shown->gameObject().activeInHierarchy());
            ExpectReadable(*shown, width, height);
            KeepPicture("HALVORN_FRAMING_SHOTS", picture + "-" + size);
        };
        settings->gameObject().GetComponent<Halvorn::Core::UI::SettingsMenu>()->Open();
        expectShown("Card", "menu");
        settings->gameObject().GetComponent<Halvorn::Core::UI::UpgradePreview>()->Open();
        expectShown("NextLevels", "next-levels");
        SceneManager::UnloadAll();
    }
}

// A mission's longest texts: a two-digit level and mission, a goal in the thousands, and a reward of
// coins and a weapon, each inside its place on the mission panel, apart from the others.
// HALVORN_FRAMING_SHOTS=DIR keeps the pictures.
TEST_F(GameFramingTest, TheMissionPanelFitsItsLongestTextsOnEveryScreenShape) {
    Halvorn::Core::Data::MissionData mission;
    mission.coinReward = 12.5e6f;
    mission.weaponReward = true;
    const std::string reward = Halvorn::Core::Managers::MissionManager::RewardText(mission);
    for (const auto& [width, height] : kScreens) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Start(2, width, height);
        auto* ui =
            SceneManager::activeScene().Find("HUD")->GetComponent<Halvorn::Core::Managers::GameUIManager>();
        ASSERT_NE(ui, nullptr);
        ui->ShowMissionPanel("MISSION 10-12", "Merge spawners to level 8", reward, 4500.0f, 5000.0f);
        for (int i = 0; i < 2; ++i) Runtime::Frame(1.0f / 60.0f);
        Transform* panel =
            SceneManager::activeScene().Find("HUD")->transform().Find("Screen")->Find("MissionPanel");
        ASSERT_NE(panel, nullptr);
        ExpectReadable(*panel, width, height);
        KeepPicture("HALVORN_FRAMING_SHOTS",
                    "mission-panel-" + std::to_string(width) + "x" + std::to_string(height));
        SceneManager::UnloadAll();
    }
}

// Where each floating text's letters are on the screen: left, bottom, right, top.
std::vector<std::array<float, 4>> FloatingTextBoxes() {
    std::vector<std::array<float, 4>> boxes;
    for (GameObject* root : SceneManager::activeScene().GetRootGameObjects()) {
        if (!root->activeInHierarchy() || !root->GetComponent<Halvorn::Core::UI::FloatingText>()) continue;
        UI::Label* label = root->GetComponentInChildren<UI::Label>();
        EXPECT_NE(label, nullptr);
        if (!label) continue;
        const float w = label->preferredWidth() * 0.5f, h = label->preferredHeight() * 0.5f;
        std::array<float, 4> box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Vector3 corner :
             {Vector3{-w, -h, 0}, Vector3{w, -h, 0}, Vector3{-w, h, 0}, Vector3{w, h, 0}}) {
            const Vector3 p = Camera::main()->WorldToScreenPoint(label->transform().TransformPoint(corner));
            box = {std::min(box[0], p.x), std::min(box[1], p.y), std::max(box[2], p.x),
                   std::max(box[3], p.y)};
        }
        boxes.push_back(box);
    }
    return boxes;
}

// How many pairs of boxes overlap, and the first of them, for a failure to show.
std::string Overlaps(const std::vector<std::array<float, 4>>& boxes) {
    int pairs = 0;
    std::string first;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const auto &a = boxes[i], &b = boxes[j];
            if (!(a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3])) continue;
            if (pairs++ == 0)
                first = ", first at (" + std::to_string(a[0]) + ", " + std::to_string(a[1]) + ") and (" +
                        std::to_string(b[0]) + ", " + std::to_string(b[1]) + ")";
        }
    return pairs ? std::to_string(pairs) + " overlapping pairs" + first : "";
}

// A kill shows its damage and its coins at the same spot: the two texts rise one above the other,
// never over each other.
TEST_F(GameFramingTest, TheDamageAndCoinTextsOfOneKillDoNotOverlap) {
    Start(0, 390, 844);
    auto* ui =
        SceneManager::activeScene().Find("HUD")->GetComponent<Halvorn::Core::Managers::GameUIManager>();
    ASSERT_NE(ui, nullptr);
    const Vector3 at{0.8f, 0.6f, 2.0f};
    ui->SpawnFloatingText(at, "12.5K", Halvorn::Core::Managers::FloatingTextType::Damage);
    ui->SpawnFloatingText(at, "+<sprite name=\"Coin\">4.50K",
                          Halvorn::Core::Managers::FloatingTextType::Coins);
    for (int i = 0; i < 6; ++i) Runtime::Frame(1.0f / 30.0f);
    const auto boxes = FloatingTextBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Overlaps(boxes), "");
}

// A full grid of level-8 spawners under a crowd of 400 guns too weak to thin: the zombies come out
// past the grid, so none stands on a spawner; every spawner's number shows, white on its dark disc;
// and of the many damage and coin texts in the air no two lie over each other.
TEST_F(GameFramingTest, AFullGridUnderACrowdShowsEverySpawnerAndKeepsEveryFloatingTextApart) {
    GameSaver::Save().spawnGrid = {4, 3, std::vector<int>(12, 8)};
    GameSaver::Save().upgrades = {0, 60, 15, 6};
    Start(2, 390, 844);
    // The crowd gathers undrawn; only its last frame is drawn.
    RenderBackend* drawing = Renderer::backend();
    Renderer::backend(nullptr);
    int minions = 0, texts = 0;
    for (int frame = 0; frame < 1200 && (minions < 400 || texts < 20); ++frame) {
        Runtime::Frame(0.05f);
        minions = texts = 0;
        for (GameObject* root : SceneManager::activeScene().GetRootGameObjects()) {
            minions += root->activeInHierarchy() && root->GetComponent<Halvorn::Core::Enitities::Minion>();
            texts += root->activeInHierarchy() && root->GetComponent<Halvorn::Core::UI::FloatingText>();
        }
    }
    Renderer::backend(drawing);
    Runtime::Frame(1.0f / 60.0f);
    EXPECT_GE(minions, 400);
    EXPECT_GE(texts, 20);

    GameObject* game = SceneManager::activeScene().Find("Game");
    ASSERT_NE(game, nullptr);
    const auto& grid = game->GetComponent<Halvorn::Core::Managers::GameManager>()->gridManager();
    // The first row is the farthest from the camera; its cells reach 0.75 past their centres.
    const float gridEnd = grid.GetMinionSlotPosition({0, 0}).z + 0.75f;
    const Engine::Image frame = renderer->Read();
    int spawners = 0, onTheGrid = 0;
    for (GameObject* root : SceneManager::activeScene().GetRootGameObjects()) {
        if (!root->activeInHierarchy()) continue;
        onTheGrid += root->GetComponent<Halvorn::Core::Enitities::Minion>() &&
                     root->transform().position().z < gridEnd;
        if (!root->GetComponent<Halvorn::Core::Enitities::MinionSpawner>()) continue;
        ++spawners;
        const UI::Label* number = root->GetComponentInChildren<UI::Label>();
        ASSERT_NE(number, nullptr);
        const Vector3 p = Camera::main()->WorldToScreenPoint(number->transform().position());
        const float reach = LetterHeight(*number) * 0.5f;
        int white = 0, dark = 0;
        for (float y = p.y - reach; y <= p.y + reach; y += 1.0f)
            for (float x = p.x - reach; x <= p.x + reach; x += 1.0f) {
                const int px = static_cast<int>(x), py = frame.height - 1 - static_cast<int>(y);
                if (px < 0 || py < 0 || px >= frame.width || py >= frame.height) continue;
                const auto* c = &frame.pixels[(static_cast<std::size_t>(py) * frame.width + px) * 4];
                white += c[0] > 215 && c[1] > 215 && c[2] > 215;
                dark += c[0] + c[1] + c[2] < 150;
            }
        EXPECT_GT(white, 6) << root->name() << ": no digit";
        EXPECT_GT(dark, 12) << root->name() << ": no disc behind the digit";
    }
    EXPECT_EQ(spawners, 12);
    EXPECT_EQ(onTheGrid, 0) << "zombies stand on the spawner grid";
    EXPECT_EQ(Overlaps(FloatingTextBoxes()), "");
}

// The first spawner, level 1, is told from an empty cell at a glance.
TEST_F(GameFramingTest, ALevelOneSpawnerStandsOutFromAnEmptyCell) {
    GameSaver::Save().spawnGrid = {4, 3, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    Start(0, 390, 844);
    GameObject* game = SceneManager::activeScene().Find("Game");
    ASSERT_NE(game, nullptr);
    const auto& grid = game->GetComponent<Halvorn::Core::Managers::GameManager>()->gridManager();
    // The stone's face, and the middle of the empty cell beside it.
    const auto stone = ColourAt(grid.GetMinionSlotPosition({0, 0}) + Vector3{0.2f, 0.5f, 0.02f});
    const auto empty = ColourAt(grid.GetMinionSlotPosition({1, 0}));
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(stone[c] - empty[c]);
    EXPECT_GT(d, 150) << "stone " << stone[0] << "," << stone[1] << "," << stone[2] << " on a cell of "
                      << empty[0] << "," << empty[1] << "," << empty[2];
}

}  // namespace
