/*
 * Plays small JSON scripts of taps, drags and waits against the shipped game scene on a headless
 * platform, then checks the JSON snapshots that the script's "state" steps took. A test that needs
 * a returning player first fills the saver's data and calls SaveChanged; Play then loads scene 0,
 * runs one frame and hands the steps to Continue, which also serves later scripts in the same
 * running game. Some checks go past the snapshots to the save file on disk, the mixer's counts or
 * the live scene objects. The second fixture adds a wall clock that reads a member of the test,
 * and a Reload that drops scene and saver state so the next start depends on what was stored.
 * Pointer, tweens, content, scenes and time scale are shared by the whole process, so set-up and
 * tear-down put them back around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <vector>

#include "engine/assets/Content.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Pointer.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "game/core/entities/Minion.h"
#include "game/play/GameSnapshot.h"
#include "game/play/ScriptedRun.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/ManagerFixture.h"

namespace {

using Json = nlohmann::json;

// The shipped game scene played by scripts, as `halvorn --headless --script` plays them.
class ScriptedRunTest : public ManagerTest::SaverState {
protected:
    // Clears the pointer and the tweens an earlier test may have left, before the scene can see
    // them. A content error is a fatal failure here, so googletest skips the test body but still
    // runs TearDown.
    void SetUp() override {
        SaverState::SetUp();
        Engine::Pointer::Reset();
        Engine::Tween::KillAll();
        const Engine::ContentErrors errors = Engine::Content::Load("content");
        ASSERT_TRUE(errors.empty()) << Engine::ToString(errors);
    }
    // The scene goes before the content it was built from. The time scale is put back because the
    // tutorial stops it at 0, and a test that ends there would freeze the next one.
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Content::Unload();
        Engine::Time::timeScale(1.0f);
        SaverState::TearDown();
    }
    // Starts the game and plays `script`; the snapshots it took.
    Json Play(const std::string& script) {
        // One frame runs before the script's first step, so a leading "state" shows a game that
        // has started, not one merely loaded.
        Engine::SceneManager::LoadSceneNow(0);
        Engine::RunFrame(platform);
        return Continue(script);
    }
    // Plays `script` on with the game already running.
    Json Continue(const std::string& script) {
        // Returns one entry for each "state" step, in script order, so a test indexes them by
        // position. The frame step of 1/60 s is the same as the platform's; keep the two equal
        // when changing either.
        return Json::parse(
            Play::ScriptedRun(platform, 1.0f / 60.0f).Run(Json::parse(script)).dump())["states"];
    }
    // Reads the file on disk rather than the saver's memory, so a check on it proves that the game
    // really wrote.
    Json Stored() const { return Json::parse(ReadUnscrambled(saveFile())); }

    Engine::HeadlessPlatform platform{1.0f / 60.0f, 7};
};

// Starts without preparing a save, so the tutorial runs. The later tests set isTutorialCompleted
// to get past it.
TEST_F(ScriptedRunTest, AFirstRunBoostsBuysAndMergesThroughTheTutorialAndTheResultIsStored) {
    // The waits add up to 19 seconds of boosted play, which must earn the price of the first
    // minion. By "can buy" the tutorial has moved to step 1 and stopped time, so the tap on the
    // button has to work at time scale 0.
    const Json states = Play(R"([
        {"state": "start"},
        {"tap": "boost"}, {"wait": 5.5}, {"tap": "boost"}, {"wait": 5.5}, {"tap": "boost"}, {"wait": 8},
        {"state": "can buy"},
        {"tap": {"button": "Minion"}},
        {"state": "bought"}])");
    ASSERT_EQ(states.size(), 3u);
    const Json& start = states[0];
    EXPECT_EQ(start["tutorialStep"], 0);
    EXPECT_EQ(start["spawners"], Json::parse(R"([{"column": 0, "row": 0, "level": 1}])"));
    EXPECT_EQ(start["weapons"], Json::parse(R"([{"slot": 0, "weapon": 0, "level": 0}])"));
    EXPECT_TRUE(start["hud"]["panels"]["tutorial1"]);
    // The tutorial hides the buttons it has not reached yet; Minion appears at step 1 and Income
    // after the merge.
    for (const char* button : {"Weapon", "Minion", "Income", "WeaponSlot"})
        EXPECT_FALSE(start["hud"]["buttons"][button]["visible"]) << button;
    EXPECT_EQ(start["hud"]["missionCaption"], "MISSION 1-1");
    EXPECT_FALSE(start["hud"]["panels"]["banner"]) << "no banner during the tutorial";

    const Json& canBuy = states[1];
    EXPECT_EQ(canBuy["tutorialStep"], 1);
    EXPECT_EQ(canBuy["timeScale"], 0.0);
    EXPECT_TRUE(canBuy["hud"]["buttons"]["Minion"]["visible"]);
    EXPECT_TRUE(canBuy["hud"]["buttons"]["Minion"]["interactable"]);
    EXPECT_FALSE(canBuy["hud"]["buttons"]["Weapon"]["visible"]);

    const Json& bought = states[2];
    EXPECT_EQ(bought["tutorialStep"], 2);
    ASSERT_EQ(bought["spawners"].size(), 2u);
    // Index 1 of the upgrades counts Minion purchases; index 0 counts those of Weapon.
    EXPECT_EQ(bought["upgrades"][1], 1);
    EXPECT_LT(bought["coins"].get<float>(), canBuy["coins"].get<float>());

    // The merge: the bought spawner, wherever it landed, dragged onto the first.
    const Json& second = bought["spawners"][1];
    // The cell of the bought spawner is not fixed, so the drag is built from the snapshot. With
    // the spawner at column 1, row 0 the step reads from cell [1, 0] to cell [0, 0].
    const std::string drag = R"([{"drag": {"from": {"cell": [)" + std::to_string(second["column"].get<int>()) + ", " +
                             std::to_string(second["row"].get<int>()) + R"(]}, "to": {"cell": [0, 0]}}}, {"state": "merged"}])";
    // A new ScriptedRun on the same platform carries on with the running game. Calling Play here
    // would load the scene again and lose the state the merge depends on.
    const Json merged = Json::parse(Play::ScriptedRun(platform, 1.0f / 60.0f).Run(Json::parse(drag)).dump())["states"][0];
    // Two level 1 spawners become one of level 2 on the cell where the drag ended.
    EXPECT_EQ(merged["spawners"], Json::parse(R"([{"column": 0, "row": 0, "level": 2}])"));
    EXPECT_TRUE(merged["tutorialCompleted"]);
    // A step of -1 means that no tutorial is running.
    EXPECT_EQ(merged["tutorialStep"], -1);
    EXPECT_EQ(merged["timeScale"], 1.0);
    EXPECT_TRUE(Stored()["isTutorialCompleted"]) << "written at the merge";
    EXPECT_TRUE(merged["hud"]["buttons"]["Income"]["visible"]);
    EXPECT_FALSE(merged["hud"]["buttons"]["WeaponSlot"]["visible"]) << "until the scene loads again";
}

// The save is prepared and written before Play, because loading the scene is what reads it. 500
// coins are enough for one minion and one weapon upgrade.
TEST_F(ScriptedRunTest, FocusLossAndQuitWriteTheGridAndRegainingFocusWritesNothing) {
    Halvorn::Core::Data::Saves::GameSaver::Save().isTutorialCompleted = true;
    Halvorn::Core::Data::Saves::GameSaver::Save().coins = 500;
    Halvorn::Core::Data::Saves::GameSaver::SaveChanged();
    const Json states = Play(R"([{"state": "start"}, {"tap": {"button": "Minion"}}, {"tap": {"button": "Weapon"}},
                                 {"focus": true}])");
    EXPECT_TRUE(states[0]["hud"]["panels"]["banner"]) << "a returning player sees the mission's banner";
    EXPECT_TRUE(states[0]["hud"]["buttons"]["WeaponSlot"]["visible"]);
    // Both purchases have changed the running game by now, yet the grid in the file is still the
    // empty one it was stored with.
    EXPECT_TRUE(Stored()["spawnGrid"]["values"].empty()) << "regaining focus writes nothing";
    // Losing the focus is what writes. The checks below therefore read the file again instead of
    // using the earlier snapshot.
    Play::ScriptedRun(platform, 1.0f / 60.0f).Run(Json::parse(R"([{"focus": false}])"));
    const Json stored = Stored();
    EXPECT_EQ(stored["spawnGrid"]["width"], 4);
    EXPECT_EQ(stored["upgrades"][0], 1);
    EXPECT_EQ(stored["upgrades"][1], 1);
    EXPECT_LT(stored["coins"].get<float>(), 500.0f);
    // A free cell holds 0 and a taken one its level, so counting values above 0 counts spawners:
    // the one a new game starts with and the one just bought.
    int spawners = 0;
    for (const Json& v : stored["spawnGrid"]["values"]) spawners += v.get<int>() > 0;
    EXPECT_EQ(spawners, 2);
}

// Counts sounds by clip name at the mixer, so it covers both the game raising its events and the
// content that binds them to clips.
TEST_F(ScriptedRunTest, TheGamesMomentsSoundThroughTheEventsContentBindsThemTo) {
    Halvorn::Core::Data::Saves::GameSaver::Save().isTutorialCompleted = true;
    Halvorn::Core::Data::Saves::GameSaver::Save().coins = 400;
    Halvorn::Core::Data::Saves::GameSaver::SaveChanged();
    // One minion and twelve weapon upgrades are asked for with 400 coins. The money must run out
    // on the way, so that a refusal is heard as well as purchases.
    std::string taps = R"([{"tap": {"button": "Minion"}})";
    for (int i = 0; i < 12; ++i) taps += R"(, {"tap": {"button": "Weapon"}})";
    Play(taps + R"(, {"tap": "boost"}, {"wait": 15}])");
    const Engine::Mixer& mixer = Engine::Audio::mixer();
    // A clip the mixer limited still counts as heard, since the game did ask for it. Counting
    // started ones alone would make the result depend on how many sounds overlap.
    const auto heard = [&](const char* clip) {
        return mixer.counts(clip).started + mixer.counts(clip).limited;
    };
    // The minion and at least one weapon upgrade; how many more succeed depends on the prices in
    // the content.
    EXPECT_GE(heard("Sounds/Purchase"), 2);
    EXPECT_GE(heard("Sounds/Refused"), 1) << "the coins run out before the twelfth weapon upgrade";
    EXPECT_EQ(heard("Sounds/BoostStart"), 1);
    for (const char* clip : {"Sounds/ShotBlaster", "Sounds/Hit", "Sounds/Kill", "Sounds/Coin"})
        EXPECT_GT(heard(clip), 0) << clip;
    EXPECT_EQ(heard("Sounds/MusicMeadow"), 1);
    EXPECT_EQ(heard("Sounds/TutorialStep"), 0) << "no tutorial for a returning player";
    EXPECT_LE(mixer.voices(), Engine::Mixer::maxVoices);
}

// Compares the snapshot's own count with a plain walk over the scene, which serves as the
// reference at each stage.
TEST_F(ScriptedRunTest, TheSnapshotCountsTheMinionsOnTheFieldOncePerObject) {
    // What a look over the scene's roots finds: active roots that carry a minion.
    const auto scanned = [] {
        int alive = 0;
        for (Engine::GameObject* root : Engine::SceneManager::activeScene().GetRootGameObjects())
            if (root->activeInHierarchy() && root->GetComponent<Halvorn::Core::Enitities::Minion>()) ++alive;
        return alive;
    };
    // Twelve seconds give the spawners time to put minions on the field; the check for more than 0
    // keeps the comparison from passing on an empty one.
    const Json states = Play(R"([{"wait": 12}, {"state": "walking"}])");
    const int walking = states[0]["minionsAlive"].get<int>();
    EXPECT_GT(walking, 0);
    EXPECT_EQ(walking, scanned());
    // A second minion on one object is still one object; a copy of a minion is one more.
    Engine::GameObject* root = nullptr;
    // The loop keeps the last match; any active minion would do.
    for (Engine::GameObject* r : Engine::SceneManager::activeScene().GetRootGameObjects())
        if (r->activeInHierarchy() && r->GetComponent<Halvorn::Core::Enitities::Minion>()) root = r;
    ASSERT_NE(root, nullptr);
    // The object now carries two Minion components and the copy made from it does too. Counting
    // components would give walking + 3, while counting objects gives walking + 1.
    root->AddComponent<Halvorn::Core::Enitities::Minion>();
    Engine::Instantiate(*root);
    EXPECT_EQ(Play::GameSnapshot::MinionsAlive(), walking + 1);
    EXPECT_EQ(Play::GameSnapshot::MinionsAlive(), scanned());
    // The next scene starts with an empty field: the last scene's minions are gone with it.
    Engine::SceneManager::LoadSceneNow(0);
    EXPECT_EQ(Play::GameSnapshot::MinionsAlive(), scanned());
}

// The drag must pick the spawner and its target although hundreds of minions lie between the
// camera and the grid.
TEST_F(ScriptedRunTest, TwoEqualSpawnersMergeByADragThroughACrowdOfMinions) {
    // A full grid of the top level with two level-6 spawners among them, and weapons too weak to
    // thin the crowd.
    auto& save = Halvorn::Core::Data::Saves::GameSaver::Save();
    save.isTutorialCompleted = true;
    // Weapon upgrades stay at 0 to keep the weapons weak, while 30 Minion upgrades go with the
    // full grid.
    save.upgrades = {0, 30, 0, 0};
    save.spawnGrid.width = 4;
    save.spawnGrid.height = 3;
    // Cells are stored row by row, so index = row * width + column. The two 6s are at index 0,
    // cell (0, 0), and index 6, cell (2, 1) since 6 = 1 * 4 + 2. These are the ends of the drag
    // below; move them together.
    save.spawnGrid.values = {6, 8, 8, 8, 8, 8, 6, 8, 8, 8, 8, 8};
    Halvorn::Core::Data::Saves::GameSaver::SaveChanged();
    const Json crowded = Play(R"([{"wait": 8}, {"state": "crowded"}])");
    // The zombies come out past the grid. Stood on the grid instead, over both spawners and along
    // the drag between them, the crowd lies under the finger all the way.
    const auto& grid = Play::GameSnapshot::FindGame()->gridManager();
    const Engine::Vector3 from = grid.GetMinionSlotPosition({0, 0}), to = grid.GetMinionSlotPosition({2, 1});
    const auto minions = [] {
        std::vector<Engine::Transform*> found;
        for (Engine::GameObject* root : Engine::SceneManager::activeScene().GetRootGameObjects())
            if (root->activeInHierarchy() && root->GetComponent<Halvorn::Core::Enitities::Minion>())
                found.push_back(&root->transform());
        return found;
    };
    const std::vector<Engine::Transform*> crowd = minions();
    // A smaller crowd would leave gaps on the path and the test would prove little, so it stops
    // here instead of passing by luck.
    ASSERT_GE(crowd.size(), 300u);
    EXPECT_EQ(crowded[0]["minionsAlive"].get<std::size_t>(), crowd.size());
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        // Fifty places from one spawner to the other in five lanes, 250 places in all. Minion 125
        // has along = 25/49, about halfway, and aside = 2 * 0.1 - 0.2 = 0, the middle lane. From
        // minion 250 on the places are used again.
        const float along = static_cast<float>(i % 50) / 49.0f,
                    aside = static_cast<float>(i / 50 % 5) * 0.1f - 0.2f;
        Engine::Vector3 at = from + (to - from) * along + Engine::Vector3{aside, 0.0f, aside};
        // The height stays the minion's own; only its place on the ground changes.
        at.y = crowd[i]->position().y;
        crowd[i]->position(at);
    }
    // Continue keeps the scene and the crowd just moved; Play would load a new one.
    const Json states =
        Continue(R"([{"drag": {"from": {"cell": [0, 0]}, "to": {"cell": [2, 1]}}}, {"state": "dropped"}])");
    // Gives 0 for a cell without a spawner, a level no real spawner has.
    const auto levelAt = [](const Json& state, int column, int row) {
        for (const Json& s : state["spawners"])
            if (s["column"] == column && s["row"] == row) return s["level"].get<int>();
        return 0;
    };
    // Twelve spawners less the one merged away; two of level 6 make one of level 7.
    EXPECT_EQ(states[0]["spawners"].size(), 11u);
    EXPECT_EQ(levelAt(states[0], 2, 1), 7);
    EXPECT_EQ(levelAt(states[0], 0, 0), 0) << "the dragged spawner merged away";
    // The drag went through the crowd: it still stands on the grid, near the cells the drag joined.
    const float gridEnd = from.z + 0.75f;
    // Looked up afresh, because minions may have come or gone while the drag ran and the earlier
    // pointers could belong to destroyed ones.
    const auto crowdAtTheEnd = minions();
    const auto onTheGrid =
        std::count_if(crowdAtTheEnd.begin(), crowdAtTheEnd.end(),
                      [&](const Engine::Transform* m) { return m->position().z < gridEnd; });
    EXPECT_GE(onTheGrid, 250);
}

// Drives the pointer by hand rather than by script, because the checks fall in the middle of a
// drag and on the exact frame after a release.
TEST_F(ScriptedRunTest,
       ADragWarnsOverASpawnerItCannotMergeWithSlidesBackWhenRefusedAndAMergeHidesBothAtOnce) {
    using Halvorn::Core::Enitities::MinionSpawner;
    auto& save = Halvorn::Core::Data::Saves::GameSaver::Save();
    save.isTutorialCompleted = true;
    save.spawnGrid.width = 4;
    save.spawnGrid.height = 3;
    // Row 0 holds levels 1, 2, 1 and a free cell. Dragging column 0 onto column 1 must be refused,
    // and onto column 2 must merge.
    save.spawnGrid.values = {1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Halvorn::Core::Data::Saves::GameSaver::SaveChanged();
    Play(R"([{"wait": 0.2}])");
    auto& game = *Play::GameSnapshot::FindGame();
    const auto& grid = game.gridManager();
    const auto cell = [&](int column) { return grid.GetMinionSlotPosition({column, 0}); };
    const auto screen = [&](int column) {
        const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(cell(column));
        return Engine::Vector2{s.x, s.y};
    };
    // Searches on each call, so after a merge the same column gives the spawner that stands there
    // now. It throws on an empty column, which ends the test with a clear message instead of a
    // null reference.
    const auto at = [&](int column) -> MinionSpawner& {
        for (const auto& s : game.activeMinionSpawners())
            if (grid.GetGridPosition(s->transform().position()) == Engine::Vector2Int(column, 0)) return *s;
        throw std::runtime_error("no spawner on column " + std::to_string(column));
    };
    Engine::Transform& highlight =
        *Engine::SceneManager::activeScene().Find("Field")->transform().Find("Highlight");
    // Also checks on each call that the highlight is on and that exactly one of its two looks is
    // active, so callers need only test which one.
    const auto refusing = [&] {
        EXPECT_TRUE(highlight.gameObject().activeSelf());
        const bool refusal = highlight.Find("Refusal")->gameObject().activeSelf();
        EXPECT_NE(refusal, highlight.Find("Marker")->gameObject().activeSelf()) << "one look at a time";
        return refusal;
    };
    const auto moveTo = [&](Engine::Vector2 p) {
        Engine::Pointer::InjectMove(p);
        Engine::RunFrame(platform);
        Engine::RunFrame(platform);
    };

    // Over the level-2 spawner the highlight warns; over the other level-1 one it invites.
    MinionSpawner& dragged = at(0);
    // The model is a child of the spawner. That lets the spawner return to its cell at once while
    // the model's own offset runs the slide.
    Engine::Transform& model = *dragged.transform().Find("Model");
    Engine::Pointer::InjectPress(screen(0));
    Engine::RunFrame(platform);
    moveTo(screen(1));
    EXPECT_TRUE(refusing());
    moveTo(screen(2));
    EXPECT_FALSE(refusing());
    moveTo(screen(1));
    EXPECT_TRUE(refusing());
    // Let go there: the spawner is home at once, its model slides back from where it was dropped.
    Engine::Pointer::InjectRelease(screen(1));
    Engine::RunFrame(platform);
    EXPECT_EQ(grid.GetGridPosition(dragged.transform().position()), Engine::Vector2Int(0, 0));
    // After one frame the model must still be nearer to column 1, where it was let go, than to its
    // home on column 0.
    const Engine::Vector3 dropped = model.position();
    EXPECT_LT(glm::length(dropped - cell(1)), glm::length(dropped - cell(0))) << "the slide has only begun";
    // Thirty frames are half a second, by which time the offset must be exactly zero and not just
    // small; a remainder would add up over repeated drags.
    for (int i = 0; i < 30; ++i) Engine::RunFrame(platform);
    EXPECT_EQ(model.localPosition(), Engine::Vector3{0.0f});

    // A merge: neither merged spawner shows again, not even for the step they still live.
    Engine::Ref<MinionSpawner> target(at(2));
    Engine::Pointer::InjectPress(screen(0));
    Engine::RunFrame(platform);
    moveTo(screen(2));
    Engine::Pointer::InjectRelease(screen(2));
    Engine::RunFrame(platform);
    // Level 1 and level 1 give level 2. This must hold first, as the checks below take at(2) to be
    // the new spawner and target the old one.
    ASSERT_EQ(at(2).level(), 2);
    ASSERT_TRUE(target) << "still there until the next fixed step";
    EXPECT_FALSE(target->transform().Find("Model")->gameObject().activeInHierarchy());
    EXPECT_FALSE(model.gameObject().activeInHierarchy());
    EXPECT_TRUE(at(2).transform().Find("Model")->gameObject().activeInHierarchy());
}

// Takes the mission count and the goal from the content file, so the test follows changes to the
// list as long as the last mission stays a weapon upgrade.
TEST_F(ScriptedRunTest, ALevelFoundCompleteAtLoadShowsItsLastMissionBehindTheResult) {
    // The first level's list as it ships, whose last mission is a weapon upgrade.
    std::ifstream file("content/data/Mission Database 1.json");
    const Json missions = Json::parse(file)["fields"]["missions"];
    const int count = static_cast<int>(missions.size());
    const std::string goal = std::to_string(missions.back()["minWeaponLevel"].get<int>());
    ASSERT_EQ(missions.back()["missionType"], "WeaponUpgrade");
    auto& save = Halvorn::Core::Data::Saves::GameSaver::Save();
    save.isTutorialCompleted = true;
    // Missions count from 0, so with a list of 10 the last is 9 and a saved 10 means all are done.
    // The caption counts from 1 and must stay at "MISSION 1-10", not run on to 11.
    save.mission = count;  // past the first level's last mission
    Halvorn::Core::Data::Saves::GameSaver::SaveChanged();
    const Json state = Play(R"([{"wait": 0.5}, {"state": "complete"}])")[0];
    EXPECT_TRUE(state["hud"]["panels"]["levelComplete"]);
    EXPECT_EQ(state["hud"]["missionCaption"], "MISSION 1-" + std::to_string(count));
    EXPECT_EQ(state["hud"]["missionDescription"], "Upgrade your weapons to level " + goal);
    EXPECT_EQ(state["hud"]["missionProgress"], goal + "/" + goal);
}

// The menu's next-levels card says what each purchase would give, and no tap on it buys; what it
// promised is then what the purchases give.
TEST_F(ScriptedRunTest, TheNextLevelsCardTellsWhatEachPurchaseGivesAndNoTapOnItBuys) {
    auto& save = Halvorn::Core::Data::Saves::GameSaver::Save();
    save.isTutorialCompleted = true;
    // Plenty of coins, so that unchanged coins and upgrades mean the card sold nothing, not that
    // the player could not pay.
    save.coins = 1e6f;
    Halvorn::Core::Data::Saves::GameSaver::SaveChanged();
    const std::string card = "Screen/Settings/Panel/NextLevels/";
    // Steps without the list's brackets and without a comma at either end, so they can be joined
    // into both scripts below. Each use adds one snapshot, named "open".
    const std::string look =
        R"({"tap": {"ui": "Screen/Settings/Open"}}, {"tap": {"ui": "Screen/Settings/Panel/Card/NextLevels"}}, {"state": "open"})";
    std::string taps;
    for (const char* row : {"WeaponText", "MinionText", "IncomeText", "WeaponSlotText", "Title"})
        taps += R"(, {"tap": {"ui": ")" + card + row + R"("}})";
    const Json looked = Play("[" + look + taps + R"(, {"state": "looked"}])");
    ASSERT_EQ(looked.size(), 2u);
    EXPECT_EQ(looked[1]["coins"], looked[0]["coins"]) << "the game stands still and nothing is bought";
    EXPECT_EQ(looked[1]["upgrades"], looked[0]["upgrades"]);

    // Reads the label in the live scene, so it gives what the card says at the moment of the call,
    // not at a snapshot.
    const auto shown = [&](const char* row) {
        return ManagerTest::SceneObject("HUD/" + card + row).GetComponent<Engine::UI::Label>()->text();
    };
    // The number a row's wording puts at `pattern`'s first group, or its whole text when it has none.
    const auto number = [&](const char* row, const char* pattern, int group = 1) {
        const std::string text = shown(row);
        std::smatch match;
        return std::regex_search(text, match, std::regex(pattern)) ? match[group].str() : text;
    };
    // These promises must be read before the purchases below, which change the card's text.
    const std::string damageNext = number("WeaponText", "Damage \\S+ → (\\S+) a second");
    const std::string incomeNext = number("IncomeText", "Income \\S+% → (\\S+)%");
    const std::string spawnerLevel = number("MinionText", "A level (\\d+) spawner on a free cell");
    const std::string weaponPrice = number("WeaponText", "for <sprite name=\"Coin\">(\\S+)\n");
    const std::size_t guns = looked[0]["weapons"].size();
    EXPECT_NE(shown("WeaponSlotText").find("Guns " + std::to_string(guns) + " → " + std::to_string(guns + 1)),
              std::string::npos)
        << shown("WeaponSlotText");
    EXPECT_NE(looked[0]["hud"]["buttons"]["Weapon"]["cost"].get<std::string>().find(weaponPrice),
              std::string::npos)
        << "the weapon's price is the button's: " << weaponPrice;

    // Leaves the card and the menu first, since the game stands still behind them, then buys one
    // of each and opens the card again for its new wording.
    const Json bought = Json::parse(Play::ScriptedRun(platform, 1.0f / 60.0f)
                                        .Run(Json::parse(R"([{"tap": {"ui": ")" + card + R"(Back"}},
        {"tap": {"ui": "Screen/Settings/Panel/Card/Resume"}},
        {"tap": {"button": "Weapon"}}, {"tap": {"button": "Income"}}, {"tap": {"button": "Minion"}},
        {"state": "bought"}, )" + look + "]"))
                                        .dump())["states"];
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(bought[0]["upgrades"][0], looked[0]["upgrades"][0].get<int>() + 1);
    // What stood right of the arrow must now stand left of it: a promise of "5 → 7" has to become
    // "7 → " and so on.
    EXPECT_EQ(number("WeaponText", "Damage (\\S+) → "), damageNext);
    EXPECT_EQ(number("IncomeText", "Income (\\S+)% → "), incomeNext);
    // The spawner bought last is taken from the end of the list.
    EXPECT_EQ(std::to_string(bought[0]["spawners"].back()["level"].get<int>()), spawnerLevel);
}

TEST_F(ScriptedRunTest, AScriptTooDeepOrWithTooManySnapshotsIsRefusedBeforeAnythingPlays) {
    std::string many = "[";
    // Runs from 0 to 10000 inclusive, which makes 10001 snapshots, one more than fits. The first
    // goes without a leading comma.
    for (int i = 0; i <= 10000; ++i) many += i ? R"(,{"state":"s"})" : R"({"state":"s"})";
    const struct {
        std::string script;
        const char* error;
    } cases[] = {
        {R"([{"tap": )" + std::string(65000, '[') + std::string(65000, ']') + "}]",
         "the script nests deeper than 16 levels; its steps are small objects in one list"},
        {many + "]", "the script takes 10001 snapshots; at most 10000 fit in one run"},
    };
    // The line after Play is reached only if nothing was thrown, and then reports the failure. The
    // message is compared in full, so a change of wording must be made here too.
    for (const auto& c : cases) {
        try {
            Play(c.script);
            ADD_FAILURE() << "played";
        } catch (const Play::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

// Steps are counted from 1 in the messages. In the first case the wait plays and the second step
// fails, because a new game's tutorial hides the Weapon button.
TEST_F(ScriptedRunTest, AStepThatCannotBePlayedIsNamed) {
    // The limits follow from the units: 24 * 3600 * 60 = 5184000 frames, so 86401 seconds, or
    // 5184060 frames, are just too many. 366 * 24 * 3600 = 31622400 seconds make the longest time
    // away. The huge waits check that the limit also holds for numbers far beyond it, 1e39 being
    // more than a float can hold.
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {R"([{"wait": 0.1}, {"tap": {"button": "Weapon"}}])", "step 2: the Weapon button is not on screen"},
        {R"([{"tap": {"screen": [-5, 10]}}])", "step 1: the target {\"screen\":[-5,10]} is not on screen"},
        {R"([{"tap": {"cell": [9, 0]}}])", "step 1: cell [9,0] is not on the 4 x 3 grid"},
        {R"([{"jump": 1}])", "step 1: unknown step \"jump\""},
        {R"([{"tap": {"button": "Shop"}}])",
         "step 1: a button is \"Weapon\", \"Minion\", \"Income\" or \"WeaponSlot\", not \"Shop\""},
        {R"([{"tap": {"cell": [-0.5, 0.9]}}])", "step 1: a cell is a whole column and row, not [-0.5,0.9]"},
        {R"([{"wait": 1e39}])",
         "step 1: wait 1e+39 runs more than 5184000 frames (a day at 60 frames a second)"},
        {R"([{"wait": 1e17}])",
         "step 1: wait 1e+17 runs more than 5184000 frames (a day at 60 frames a second)"},
        {R"([{"wait": 86401}])",
         "step 1: wait 86401 runs more than 5184000 frames (a day at 60 frames a second)"},
        {R"([{"away": 1.5}])", "step 1: away takes whole seconds, 0 to 31622400 (a year), not 1.5"},
        {R"([{"away": -60}])", "step 1: away takes whole seconds, 0 to 31622400 (a year), not -60"},
    };
    // Each case starts through Play and so gets a freshly loaded scene.
    for (const auto& c : cases) {
        try {
            Play(c.script);
            ADD_FAILURE() << c.script << " played";
        } catch (const Play::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

}  // namespace

namespace {

// A returning player, with the wall clock in the test's hands; "a reload" quits and starts the
// game again from what the disk holds.
class ReturningPlayerRun : public ScriptedRunTest {
protected:
    using GameSaver = Halvorn::Core::Data::Saves::GameSaver;
    static constexpr long long kEpoch = Halvorn::Core::Data::Saves::GameSaveData::kLastPlayedEpoch;

    void SetUp() override {
        ScriptedRunTest::SetUp();
        // The clock reads the member at each call, so a test moves time just by changing it, even
        // while the game runs.
        Engine::WallClock::Set([this] { return now; });
    }
    // Two level-3 spawners: 4 coins every 5 s each, 1.6 coins a second with the income multiplier 1.
    void Store(int level, long long leftAt) {
        // The grid is 2 x 1 with both cells at level 3. The time left is stored as an int counted
        // from kEpoch: two hours before the fixture's first "now" is 8640000 - 7200 = 8632800.
        auto& save = GameSaver::Save();
        save.isTutorialCompleted = true;
        save.level = level;
        save.coins = 1000;
        save.upgrades = {30, 20, 0, 2};
        save.spawnGrid = {2, 1, {3, 3}};
        save.lastPlayedAt = static_cast<int>(leftAt - kEpoch);
        GameSaver::SaveChanged();
    }
    // Reset drops the saver's copy in memory, so progress that was not written is lost. Scripts
    // played before a Reload therefore end with a quit step.
    Json Reload(const std::string& script) {
        Engine::SceneManager::UnloadAll();
        GameSaver::Reset();
        return Play(script);
    }
    // Starts 100 days after the epoch, which leaves room to set the clock back without the stored
    // time falling below 0.
    long long now = kEpoch + 100 * 24 * 3600;
};

TEST_F(ReturningPlayerRun, TimeAwayPaysTheGridsPassiveIncomeOnceUpToTheCapAndAClockSetBackTakesNothing) {
    Store(0, now - 2 * 3600);
    Json states =
        Play(R"([{"state": "back"}, {"tap": {"ui": "Screen/WelcomeBack/Box/Collect"}}, {"state": "collected"},
                           {"quit": true}])");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(states[0]["hud"]["panels"]["welcomeBack"]);
    // Two hours are 7200 s, at 1.6 coins a second 11520, so the player has 12520. The text shows
    // the 11520 shortened to 11.5K.
    EXPECT_NEAR(states[0]["coins"].get<float>(), 1000 + 1.6f * 7200, 1.0f);
    EXPECT_EQ(states[0]["hud"]["welcomeBackText"],
              "Your spawners kept working\nfor 2 hours and earned\n\n<sprite name=\"Coin\">11.5K");
    EXPECT_FALSE(states[1]["hud"]["panels"]["welcomeBack"]) << "collected by a tap";
    const float collected = Stored()["coins"].get<float>();
    EXPECT_GE(collected, 1000 + 1.6f * 7200 - 1.0f);

    // Half a minute later nothing is paid again; a clock set back a day takes nothing.
    for (const long long moved : {30LL, -24 * 3600LL}) {
        now += moved;
        states = Reload(R"([{"state": "again"}, {"quit": true}])");
        EXPECT_FALSE(states[0]["hud"]["panels"]["welcomeBack"]) << moved;
        EXPECT_NEAR(states[0]["coins"].get<float>(), collected, 5.0f) << moved;
    }
    // A clock set a year forward pays the eight hours of the cap, no more.
    now += 365 * 24 * 3600LL;
    states = Reload(R"([{"state": "far"}, {"quit": true}])");
    EXPECT_TRUE(states[0]["hud"]["panels"]["welcomeBack"]);
    // Eight hours are 28800 s and pay 46080 coins; a whole year would pay over 50 million. The
    // wider tolerance leaves room for coins earned while the game itself ran.
    EXPECT_NEAR(states[0]["coins"].get<float>() - collected, 1.6f * 8 * 3600, 50.0f);
}

TEST_F(ReturningPlayerRun, RegainingTheFocusAfterHoursAwayPaysThemOnceAndTheCollectedCoinsSurviveAReload) {
    Store(0, now);
    Play(R"([{"wait": 0.5}, {"focus": false}])");
    // Time moves while the game is loaded but without focus, so this covers the payment on
    // regaining focus rather than the one at load.
    now += 3 * 3600;
    // The tap on the panel comes in the very frame after it shows, and it is answered.
    Json states = Continue(R"([{"focus": true}, {"state": "back"},
        {"tap": {"ui": "Screen/WelcomeBack/Box/Collect"}},
        {"state": "collected"}, {"focus": false}, {"focus": true}, {"state": "again"}, {"quit": true}])");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_TRUE(states[0]["hud"]["panels"]["welcomeBack"]);
    // Three hours are 10800 s and pay 17280 coins on top of the 1000.
    EXPECT_NEAR(states[0]["coins"].get<float>(), 1000 + 1.6f * 3 * 3600, 5.0f);
    EXPECT_FALSE(states[1]["hud"]["panels"]["welcomeBack"]) << "collected by a tap";
    EXPECT_FALSE(states[2]["hud"]["panels"]["welcomeBack"]) << "no time away: nothing more";
    EXPECT_NEAR(states[2]["coins"].get<float>(), states[1]["coins"].get<float>(), 5.0f);
    const Json reloaded = Reload(R"([{"state": "reloaded"}, {"quit": true}])");
    EXPECT_FALSE(reloaded[0]["hud"]["panels"]["welcomeBack"]);
    EXPECT_GE(reloaded[0]["coins"].get<float>(), 1000 + 1.6f * 3 * 3600 - 5.0f);
}

// An away step moves the calendar on, whichever clock the game reads, with no frame run.
TEST_F(ReturningPlayerRun, AnAwayStepIsPaidAsHoursAwayWithoutAFrame) {
    Store(0, now);
    const Json states =
        Play(R"([{"wait": 0.5}, {"state": "left"}, {"away": 7200}, {"state": "back"}, {"quit": true}])");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_FALSE(states[0]["hud"]["panels"]["welcomeBack"]);
    EXPECT_TRUE(states[1]["hud"]["panels"]["welcomeBack"]);
    EXPECT_EQ(states[1]["time"], states[0]["time"]) << "no frame runs while away";
    // Compared with the snapshot taken just before leaving, so coins earned in the first half
    // second do not count as pay for the time away.
    EXPECT_NEAR(states[1]["coins"].get<float>() - states[0]["coins"].get<float>(), 1.6f * 7200, 1.0f);
}

TEST_F(ReturningPlayerRun,
       ARebirthAskedByThePointerStartsANewGameWithAPermanentIncomeFactorThatSurvivesAReload) {
    Store(7, now);  // level 8: the first that offers a rebirth
    // Declines once before confirming, so the third snapshot shows that opening and closing the
    // offer leaves the level alone. The short wait lets the new game start before it is looked at.
    Json states = Play(R"([{"state": "offered"}, {"tap": {"ui": "Screen/Rebirth"}}, {"state": "asked"},
        {"tap": {"ui": "Screen/RebirthOffer/Box/Cancel"}}, {"state": "declined"},
        {"tap": {"ui": "Screen/Rebirth"}}, {"tap": {"ui": "Screen/RebirthOffer/Box/Confirm"}}, {"wait": 0.1},
        {"state": "reborn"}, {"quit": true}])");
    ASSERT_EQ(states.size(), 4u);
    EXPECT_TRUE(states[0]["hud"]["panels"]["rebirthButton"]);
    EXPECT_TRUE(states[1]["hud"]["panels"]["rebirthOffer"]);
    EXPECT_FALSE(states[2]["hud"]["panels"]["rebirthOffer"]);
    EXPECT_EQ(states[2]["level"], 7) << "declining changes nothing";

    // Used for the running game and again after a reload, so both must show the same new game with
    // its factor.
    const auto check = [](const Json& reborn) {
        EXPECT_EQ(reborn["level"], 0);
        EXPECT_EQ(reborn["upgrades"], Json::parse("[0, 0, 0, 0]"));
        EXPECT_EQ(reborn["spawners"], Json::parse(R"([{"column": 0, "row": 0, "level": 1}])"));
        EXPECT_EQ(reborn["weapons"].size(), 1u);
        // A bound rather than 0, since the new game has already run for some frames and may have
        // earned a little.
        EXPECT_LT(reborn["coins"].get<float>(), 50.0f);
        EXPECT_EQ(reborn["incomeMultiplier"], 3.0) << "the shipped factor for one rebirth";
        EXPECT_EQ(reborn["tutorialStep"], -1) << "the tutorial does not run again";
        EXPECT_TRUE(reborn["tutorialCompleted"]);
        EXPECT_FALSE(reborn["hud"]["panels"]["rebirthButton"]) << "level 1 offers none";
    };
    check(states[3]);
    // Read after the quit step; this stored count is what the reload below has to bring the factor
    // back from.
    EXPECT_EQ(Stored()["rebirths"], 1);
    const Json reloaded = Reload(R"([{"state": "reloaded"}, {"quit": true}])");
    check(reloaded[0]);
}

}  // namespace
