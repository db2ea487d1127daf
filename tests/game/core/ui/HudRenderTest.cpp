/*
 * Loads the real content and scene into an off-screen renderer, drives the HUD through
 * GameUIManager, then checks what was drawn by reading single pixels back from the picture. SetUp
 * fills the shared renderer, size and manager pointer that the tests use. A test changes the HUD,
 * lets time run, takes a picture, and turns a HUD path into a screen rectangle to pick its sample
 * points. Those points are fractions of the rectangle, so the same checks hold at each of the
 * screen sizes listed at the end. A picture is a copy, so tests can change the HUD afterwards and
 * still compare against it.
 */
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/assets/Content.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/Png.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "game/core/entities/ObjectPoolManager.h"
#include "game/core/managers/GameUIManager.h"
#include "game/core/ui/NewMissionPanel.h"
#include "tests/support/HudFixture.h"
#include "tests/support/OffscreenFixture.h"

namespace {

using namespace Engine;
using Halvorn::Core::Data::UpgradeType;
using Halvorn::Core::Managers::GameUIManager;

using EngineTest::Rgb;

// The shipped HUD, placed by the preview scene, drawn off-screen at a phone's, a small phone's, a
// desktop window's, a phone held sideways and a tablet's size. HALVORN_HUD_SHOTS=DIR keeps the
// pictures.
class HudRenderTest : public HudTest::HudFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        width = GetParam().first;
        height = GetParam().second;
        renderer = std::make_unique<Gl::OffscreenRenderer>(width, height);
        {
            // A failed ASSERT leaves SetUp at once with ui still null; GoogleTest then skips the
            // test body but still runs TearDown.
            const ContentErrors errors = Content::Load("content");
            ASSERT_TRUE(errors.empty()) << ToString(errors);
        }
        SceneManager::LoadSceneNow(90);
        GameObject* hud = scene().Find("HUD");
        ASSERT_NE(hud, nullptr);
        ui = hud->GetComponent<GameUIManager>();
        Runtime::Frame(1.0f / 60.0f);
    }
    void TearDown() override {
        // The renderer goes first, before the screen size and the content that it drew with are
        // reset.
        renderer.reset();
        Screen::Reset();
        Content::Unload();
        ResetSaves();
        HudFixture::TearDown();
    }
    // Reads the picture and returns it whether or not it is also written. The size is part of the
    // file name, as in "hud-390x844.png", so the runs at different sizes don't overwrite each
    // other.
    Engine::Image Shot(const char* name) {
        Engine::Image frame = renderer->Read();
        if (const char* dir = std::getenv("HALVORN_HUD_SHOTS"))
            FileSystem::WriteAllBytes(FileSystem::Join(dir, std::string(name) + "-" + std::to_string(width) +
                                                                "x" + std::to_string(height) + ".png"),
                                      Png::Encode(frame));
        return frame;
    }
    // Takes a point in screen space, where y grows upwards, while the picture's rows run from the
    // top: at height 844, y = 0 reads row 843. Points outside the picture are clamped to its
    // nearest edge pixel, so callers may scan past the border.
    Rgb At(const Engine::Image& image, Vector2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, width - 1);
        const int y = std::clamp(height - 1 - static_cast<int>(p.y), 0, height - 1);
        // Four bytes per pixel, row after row; the fourth is not returned.
        const auto* px =
            &image.pixels[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4];
        return {px[0], px[1], px[2]};
    }
    // The screen rectangle of a HUD object: lower-left and upper-right corners.
    std::pair<Vector2, Vector2> ScreenRect(const char* path) {
        GameObject* o = scene().Find("HUD");
        // Takes one name off the path per turn: "Screen/CoinBar" looks up "Screen", then "CoinBar"
        // below it. A name that isn't found makes o null, which ends the loop.
        for (std::string_view rest = path; o && !rest.empty();) {
            const auto slash = std::min(rest.find('/'), rest.size());
            Transform* child = o->transform().Find(rest.substr(0, slash));
            o = child ? &child->gameObject() : nullptr;
            rest = slash < rest.size() ? rest.substr(slash + 1) : std::string_view();
        }
        EXPECT_NE(o, nullptr) << path;
        // The EXPECT above doesn't stop the function, so a bad path must return here before o is
        // used. The caller then gets a rectangle of zeros along with the failure message that
        // names the path.
        if (!o) return {};
        Vector3 c[4];
        o->GetComponent<UI::RectTransform>()->GetWorldCorners(c);
        return {{c[0].x, c[0].y}, {c[2].x, c[2].y}};
    }
    // Half a pixel of slack on each side lets an element that sits exactly on the border pass
    // despite rounding.
    void ExpectOnScreen(const char* path) {
        const auto [lo, hi] = ScreenRect(path);
        EXPECT_GE(lo.x, -0.5f) << path;
        EXPECT_GE(lo.y, -0.5f) << path;
        EXPECT_LE(hi.x, static_cast<float>(width) + 0.5f) << path;
        EXPECT_LE(hi.y, static_cast<float>(height) + 0.5f) << path;
    }

    int width = 0, height = 0;
    std::unique_ptr<Gl::OffscreenRenderer> renderer;
    GameUIManager* ui = nullptr;
};

TEST_P(HudRenderTest, TheCounterButtonsAndMissionPanelShowAndNothingImportantIsCutOff) {
    ui->ShowCoins(1530.0f);
    ui->SetupButton(UpgradeType::Weapon, 3, 250.0f);
    ui->SetupButton(UpgradeType::Minion, 2, 1500.0f);
    // An infinite value has to get through layout and drawing like the finite ones; the button's
    // rectangle is checked below.
    ui->SetupButton(UpgradeType::Income, 5, std::numeric_limits<float>::infinity());
    // Only Weapon passes the predicate, so it is the one button expected in its enabled colour.
    ui->UpdateButtonStatuses([](UpgradeType t) { return t == UpgradeType::Weapon; });
    ui->ShowMissionPanel("MISSION 1-2", "Destroy 25 zombies", "<sprite name=\"Coin\">120", 12, 25);
    ui->MoveWeaponSlotUnlockButton({2.2f, 0.8f, 1.5f});
    Run(0.1f);
    const Engine::Image frame = Shot("hud");

    for (const char* path : {"Screen/CoinBar", "Screen/MissionPanel", "Screen/Buttons/Weapon",
                             "Screen/Buttons/Minion", "Screen/Buttons/Income"})
        ExpectOnScreen(path);

    // The coin counter's pill is dark, with the gold coin at its left end.
    const auto [coinLo, coinHi] = ScreenRect("Screen/CoinBar");
    // Samples 0.4 bar heights in from the right end, at mid height: 16 pixels in for a bar 40
    // high. Measuring in heights keeps the point at the same place in the rounded end whatever the
    // bar's width.
    const Rgb pill = At(frame, {coinHi.x - (coinHi.y - coinLo.y) * 0.4f, (coinLo.y + coinHi.y) * 0.5f});
    EXPECT_LT(pill.r + pill.g + pill.b, 150);
    // Walks the middle row from the left end for 1.2 bar heights and counts pixels with strong
    // red, medium green and little blue. At least four are needed, so a stray edge pixel can't
    // pass for the coin.
    int gold = 0;
    for (float x = coinLo.x; x < coinLo.x + (coinHi.y - coinLo.y) * 1.2f; x += 1.0f) {
        const Rgb c = At(frame, {x, (coinLo.y + coinHi.y) * 0.5f});
        if (c.r > 200 && c.g > 120 && c.b < 90) ++gold;
    }
    EXPECT_GT(gold, 3);

    // The affordable weapon button is green; the others are greyed by their disabled tint.
    const auto [wLo, wHi] = ScreenRect("Screen/Buttons/Weapon");
    const Rgb weapon = At(frame, {wLo.x + (wHi.x - wLo.x) * 0.9f, wLo.y + (wHi.y - wLo.y) * 0.55f});
    EXPECT_GT(weapon.g, weapon.r + 30);
    const auto [mLo, mHi] = ScreenRect("Screen/Buttons/Minion");
    const Rgb minion = At(frame, {mLo.x + (mHi.x - mLo.x) * 0.9f, mLo.y + (mHi.y - mLo.y) * 0.55f});
    EXPECT_LT(minion.g, weapon.g);

    // The mission bar is filled about half way (12 of 25): green at a fifth, dark at nine tenths.
    const auto [bLo, bHi] = ScreenRect("Screen/MissionPanel/Bar/Fill");
    // 12 of 25 is 0.48, so the sample at 0.2 of the width lies well inside the filled part and the
    // one at 0.9 well past its end. Fill's rectangle stands for the whole bar, filled or not.
    const float midY = (bLo.y + bHi.y) * 0.5f;
    const Rgb filled = At(frame, {bLo.x + (bHi.x - bLo.x) * 0.2f, midY + 3.0f});
    const Rgb empty = At(frame, {bLo.x + (bHi.x - bLo.x) * 0.9f, midY + 3.0f});
    EXPECT_GT(filled.g, filled.r + 40);
    EXPECT_LT(empty.g, 60);
}

TEST_P(HudRenderTest, TheLevelCompletePanelDarkensTheScreenAndFitsOnIt) {
    ui->ShowCompleteLevel(Callback<void()>([] {}));
    Run(1.6f);
    const Engine::Image frame = Shot("level-complete");
    for (const char* path :
         {"Screen/LevelComplete/Caption", "Screen/LevelComplete/Kills", "Screen/LevelComplete/Earned"})
        ExpectOnScreen(path);
    const auto [lo, hi] = ScreenRect("Screen/LevelComplete/Caption");
    // A fifth of the way along the caption, at mid height, the ribbon must be clearly red: red
    // above green by more than 60 of 255.
    const Rgb ribbon = At(frame, {lo.x + (hi.x - lo.x) * 0.2f, lo.y + (hi.y - lo.y) * 0.5f});
    EXPECT_GT(ribbon.r, ribbon.g + 60);
}

TEST_P(HudRenderTest, TheMergeStepDimsTheFieldAndTheHandPointsAtTheFirstSpawnerWhilePaused) {
    GameObject& from = scene().CreateObject("SpawnerA");
    from.transform().position({-1.5f, 0.5f, 2.0f});
    GameObject& to = scene().CreateObject("SpawnerB");
    to.transform().position({1.5f, 0.5f, 2.0f});
    Run(0.05f);
    // Taken before the background and the step card come on, as the undimmed reference for the
    // last check.
    const Engine::Image before = renderer->Read();
    ui->SetTutorialBackground(true);
    ui->SetTutorialStep3(true);
    // Time stops before the hand is set, so the hand has to appear while the game is paused.
    Time::timeScale(0.0f);
    ui->SetMergeHand(from.transform(), to.transform());
    Run(0.35f);
    const Engine::Image frame = Shot("tutorial");
    ExpectOnScreen("Screen/TutorialStep3");
    // Step 2 comes on only after the picture was taken, so its card and arrow are measured for
    // position without showing up in the pixels checked below.
    ui->SetTutorialStep2(true);
    Run(0.02f);
    ExpectOnScreen("Screen/TutorialStep2");
    ExpectOnScreen("Screen/TutorialStep2/Arrow");
    ui->SetTutorialStep2(false);
    Run(0.02f);

    // The projected point has y growing upwards, as At expects, so it can be used without a flip.
    const Vector3 p = Camera::main()->WorldToScreenPoint(from.transform().position());
    // Scans a square of 120 pixels around the spawner, every second pixel each way, and counts
    // light, warm ones. More than 20 of about 3,700 samples is enough, since the hand covers only
    // part of the square.
    int hand = 0;
    for (float y = p.y - 60; y <= p.y + 60; y += 2)
        for (float x = p.x - 60; x <= p.x + 60; x += 2) {
            const Rgb c = At(frame, {x, y});
            if (c.r > 220 && c.g > 190 && c.b > 160) ++hand;
        }
    EXPECT_GT(hand, 20);
    // The field away from the cards and the hand is dimmed.
    const Vector2 field{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.45f};
    const Rgb lit = At(before, field), dim = At(frame, field);
    // The dimmed green must be under 70% of the lit one: if it was 100 before, it must now be
    // below 70.
    EXPECT_LT(dim.g, lit.g * 0.7f);
}

// The tutorial dims the screen to point at the spawner button; the button itself stays bright.
TEST_P(HudRenderTest, TheButtonTheTutorialPointsAtIsNotDimmed) {
    ui->SetupButton(UpgradeType::Minion, 1, 10.0f);
    // Every button counts as affordable, so Minion has its enabled colour in both pictures and any
    // difference comes from the tutorial.
    ui->UpdateButtonStatuses([](UpgradeType) { return true; });
    Run(0.05f);
    const auto [lo, hi] = ScreenRect("Screen/Buttons/Minion");
    const Vector2 face{lo.x + (hi.x - lo.x) * 0.85f, lo.y + (hi.y - lo.y) * 0.55f};
    const Rgb lit = At(renderer->Read(), face);
    ui->SetTutorialBackground(true);
    ui->SetTutorialStep2(true);
    Run(0.05f);
    const Engine::Image frame = Shot("tutorial-buy");
    const Rgb shown = At(frame, face);
    // Six levels of 255 are allowed for small drawing differences; dimming the button with the
    // field would change it far more.
    EXPECT_NEAR(shown.g, lit.g, 6) << "the button is dimmed with the field";
    // The field beside the card is dimmed.
    const Vector2 field{static_cast<float>(width) * 0.08f, static_cast<float>(height) * 0.5f};
    // The reference for the field is read last, with the background off again; the dimmed value
    // still comes from the earlier picture.
    ui->SetTutorialBackground(false);
    Run(0.05f);
    const Rgb open = At(renderer->Read(), field);
    EXPECT_LT(At(frame, field).g, open.g * 0.7f);
}

TEST_P(HudRenderTest, ACoinRewardPopsCompletedAndSendsCoins) {
    auto& pool = scene().CreateObject("Pool").AddComponent<Halvorn::Core::Enitities::ObjectPoolManager>();
    // The flying coins are taken from this pool through GetNext, so the factory must be set before
    // the reward is shown.
    ui->SetupFlyingResource(Halvorn::Core::Enitities::PooledObjectFactory(
        Bind(pool, &Halvorn::Core::Enitities::ObjectPoolManager::GetNext)));
    ui->ShowCompleteMission("<sprite name=\"Coin\">120", nullptr, Callback<void()>());
    Run(0.9f);
    const Engine::Image frame = Shot("mission-complete");
    ExpectOnScreen("Screen/MissionComplete/Caption");
    const auto [lo, hi] = ScreenRect("Screen/MissionComplete/Caption");
    const Rgb ribbon = At(frame, {lo.x + (hi.x - lo.x) * 0.12f, (lo.y + hi.y) * 0.5f});
    EXPECT_GT(ribbon.g, ribbon.r + 40);
    // The burst is out: its coins are drawn (they fly to the counter on the fixed step).
    const auto* burst = scene().Find("HUD")->transform().Find("Screen")->Find("CoinsFlying");
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->gameObject().activeSelf());
    EXPECT_EQ(burst->childCount(), 14);
}

TEST_P(HudRenderTest, TheNewMissionBannerTakesItsTextWithItWhenItSweepsOut) {
    Run(0.05f);
    // The reference without the banner; the later pictures are compared with it pixel by pixel.
    const Engine::Image before = renderer->Read();
    auto* banner = scene().Find("HUD")->transform().Find("Screen")->Find("NewMission");
    ASSERT_NE(banner, nullptr);
    banner->gameObject().GetComponent<Halvorn::Core::UI::NewMissionPanel>()->Show("MISSION 1-2",
                                                                                  "Destroy 25 zombies");
    Run(1.0f);
    const Engine::Image shown = renderer->Read();
    Run(3.0f);
    const Engine::Image gone = Shot("banner-gone");
    // Along the middle of each bar: the banner showed, and afterwards not a letter of it is left.
    for (const char* path : {"Screen/NewMission/TitleBar", "Screen/NewMission/DescriptionBar"}) {
        const auto [lo, hi] = ScreenRect(path);
        const float y = (lo.y + hi.y) * 0.5f;
        int changedWhileShown = 0, leftBehind = 0;
        // The bar may reach past the screen, so the scan is cut to the visible columns; otherwise
        // At would count the same edge pixel again and again.
        for (float x = std::max(lo.x, 0.0f); x < std::min(hi.x, static_cast<float>(width)); x += 1.0f) {
            const Rgb a = At(before, {x, y}), b = At(shown, {x, y}), c = At(gone, {x, y});
            // The sums are done before the comparison, so each column adds 0 or 1. Going from
            // (20,20,20) to (45,45,45) differs by 75 and counts; a change of 20 in each channel
            // gives exactly 60 and does not.
            changedWhileShown += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
            leftBehind += std::abs(a.r - c.r) + std::abs(a.g - c.g) + std::abs(a.b - c.b) > 60;
        }
        EXPECT_GT(changedWhileShown, 20) << path;
        EXPECT_EQ(leftBehind, 0) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudRenderTest,
                         ::testing::Values(std::pair{390, 844}, std::pair{360, 640}, std::pair{1280, 800},
                                           std::pair{844, 390}, std::pair{1024, 768}),
                         [](const auto& info) {
                             // Names each run after its size, such as "390x844", which also keeps
                             // the names unique, as GoogleTest requires.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
