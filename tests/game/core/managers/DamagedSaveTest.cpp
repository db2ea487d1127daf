#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/core/data/saves/GameSaveRanges.h"
#include "game/core/managers/TutorialManager.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using Halvorn::Core::Data::Saves::GameSaver;
using Halvorn::Core::Data::Saves::GameSaveRanges;
using Quillfen::GameSaver::JsonSaver;

// Launches on a save file written by hand, as a player or a cheat tool would leave it.
class DamagedSave : public ManagerTest::GameSceneFixture {
protected:
    std::string savesDirectory() const { return Engine::FileSystem::Join(dataDirectory, "Prog"); }
    std::string saveFile() const { return Engine::FileSystem::Join(savesDirectory(), "SData.json"); }
    std::string keptFile() const {
        return Engine::FileSystem::Join(savesDirectory(), "Corrupt/SData.json.corrupt");
    }

    // The file holds `text`, scrambled as a release build writes it; nothing of it is read yet.
    void StoreText(const std::string& text) {
        GameSaver::Reset();
        Engine::FileSystem::CreateDirectory(savesDirectory());
        Engine::FileSystem::WriteAllBytes(saveFile(), JsonSaver::EncodeFileText(text, -274));
    }
    std::string StoredText() const { return ManagerTest::SaverState::ReadUnscrambled(saveFile()); }
    bool Kept() const { return Engine::FileSystem::FileExists(keptFile()); }
};

struct FlagCase {
    const char* name;
    const char* flag;
    const char* rest;
    bool completed;
};

class TutorialFlag : public DamagedSave, public ::testing::WithParamInterface<FlagCase> {};

// Only a stored false starts the tutorial over (and wipes the record); a flag of another kind is
// read from what the record holds.
TEST_P(TutorialFlag, AFlagOfAnotherKindFollowsTheProgressTheRecordShows) {
    const FlagCase c = GetParam();
    StoreText(std::string(R"({"isTutorialCompleted":)") + c.flag + "," + c.rest + "}");
    Launch();
    EXPECT_EQ(save().isTutorialCompleted, c.completed);
    EXPECT_EQ(game->tutorialManager().currentStep(), c.completed ? -1 : 0);
    if (!c.completed) return;
    EXPECT_TRUE(Kept()) << "the file as it was stays aside";
    Engine::Runtime::SendApplicationFocus(false);
    const Json stored = Stored();
    EXPECT_EQ(stored["isTutorialCompleted"], true) << "the next write settles the flag";
    const Json rest = Json::parse(std::string("{") + c.rest + "}");
    for (const auto& [key, value] : rest.items()) EXPECT_EQ(stored[key], value) << key << " is kept";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialFlag,
    ::testing::Values(FlagCase{"Text", R"("yes")", R"("upgrades":[2,0,0,1])", true},
                      FlagCase{"Null", "null", R"("coins":40)", true},
                      FlagCase{"List", "[]", R"("spawnGrid":{"width":3,"height":2,"values":[0,0,2,0,0,0]})",
                               true},
                      FlagCase{"Object", "{}", R"("level":1,"mission":0)", true},
                      FlagCase{"Number", "7", R"("coins":3)", true},
                      FlagCase{"TextWithoutProgress", R"("yes")", R"("coins":0,"upgrades":[0,0,0,0])", false},
                      FlagCase{"FalseWipes", "false", R"("coins":40,"upgrades":[2,0,0,1])", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RangeCase {
    const char* name;
    const char* record;
    const char* field;  // named by a warning
    std::function<void(const Halvorn::Core::Managers::GameManager&)> check;
};

class OutOfRange : public DamagedSave, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(OutOfRange, AValueOutOfRangeIsBroughtIntoRangeWithAWarningAndTheFileKeptAside) {
    const RangeCase& c = GetParam();
    const std::string text = std::string(R"({"isTutorialCompleted":true,)") + c.record + "}";
    StoreText(text);
    Engine::LogCapture log;
    Launch();
    c.check(*game);
    EXPECT_TRUE(log.Contains(c.field)) << "a warning names " << c.field;
    EXPECT_EQ(ManagerTest::SaverState::ReadUnscrambled(keptFile()), text);
    // Play goes on from the values in range: purchases, kills and the next write.
    game->UpgradeWeapons();
    game->IncreaceIncome();
    game->AddSpawner();
    Play(1);
    Engine::Runtime::SendApplicationFocus(false);
    EXPECT_EQ(Stored()["isTutorialCompleted"], true);
}

constexpr int kLargest = GameSaveRanges::largestCount;
auto& Record() {
    return GameSaver::Save();
}
using Game = Halvorn::Core::Managers::GameManager;

INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfRange,
    ::testing::Values(
        RangeCase{"UpgradesAtTheIntegerLimit",
                  R"("coins":1e30,"upgrades":[2147483647,2147483647,2147483647,2147483647])", "upgrades[0]",
                  [](const Game& g) {
                      EXPECT_EQ(Record().upgrades, (std::vector<int>{kLargest, kLargest, kLargest, 3}));
                      EXPECT_EQ(g.activeWeaponSpawners().size(), 3u);
                  }},
        RangeCase{"LevelAtTheIntegerLimit", R"("level":2147483647,"mission":2147483647)", "level",
                  [](const Game&) {
                      EXPECT_EQ(Record().level, kLargest);
                      EXPECT_EQ(Record().mission, kLargest);
                  }},
        RangeCase{"KillsAtTheIntegerLimit", R"("minionsKilled":2147483647)", "minionsKilled",
                  [](const Game&) { EXPECT_EQ(Record().minionsKilled, kLargest); }},
        RangeCase{"CoinsNaN", R"("coins":"NaN")", "coins", [](const Game& g) { EXPECT_EQ(g.coins(), 0.0f); }},
        RangeCase{"CoinsInfinite", R"("coins":"Infinity","coinsCollected":"-Infinity")", "coinsCollected",
                  [](const Game& g) {
                      EXPECT_EQ(g.coins(), 0.0f);
                      EXPECT_EQ(Record().coinsCollected, 0.0f);
                  }},
        RangeCase{"CoinsBeyondAFloat", R"("coins":1e39)", "coins",
                  [](const Game& g) { EXPECT_EQ(g.coins(), 0.0f); }},
        RangeCase{"CoinsNegative", R"("coins":-5,"missionProgress":-1)", "missionProgress",
                  [](const Game& g) {
                      EXPECT_EQ(g.coins(), 0.0f);
                      EXPECT_EQ(Record().missionProgress, 0.0f);
                  }},
        RangeCase{"GridLargerThanTheScenes",
                  R"("spawnGrid":{"width":4,"height":3,"values":[1,0,0,3, 0,0,2,0, 3,3,3,3]})", "spawnGrid",
                  [](const Game&) {
                      EXPECT_EQ(Record().spawnGrid.width, 3);
                      EXPECT_EQ(Record().spawnGrid.height, 2);
                      EXPECT_EQ(Record().spawnGrid.values, (std::vector<int>{1, 0, 0, 0, 0, 2}));
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedSave, AHugeStoredGridCostsNoMoreThanTheScenesGrid) {
    std::string values;
    for (int i = 0; i < 256 * 256; ++i) values += i ? ",1" : "1";
    StoreText(R"({"isTutorialCompleted":true,"spawnGrid":{"width":256,"height":256,"values":[)" + values +
              "]}}");
    Engine::LogCapture log;
    Launch();
    EXPECT_EQ(game->activeMinionSpawners().size(), 6u);
    EXPECT_TRUE(log.Contains("65530 spawners outside"));
}

TEST_F(DamagedSave, ARecordInRangeIsReadAndWrittenBackUnchanged) {
    // The grid as every write stores it: the scene's size, with the spawners where they stand.
    const std::string text =
        R"({"upgrades":[1,2,1,2],"coins":7.5,"spawnGrid":{"width":3,"height":2,"values":[1,0,0,0,2,0]},"level":1,)"
        R"("mission":0,"missionProgress":0,"coinsCollected":12,"minionsKilled":30,"isTutorialCompleted":true,)"
        R"("lastPlayedAt":94608000,"rebirths":2})";
    // The clock stands where the record was left, so the game stamps the same time back.
    Engine::WallClock::Set(
        [] { return Halvorn::Core::Data::Saves::GameSaveData::kLastPlayedEpoch + 94608000LL; });
    StoreText(text);
    Engine::LogCapture log;
    Launch();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    GameSaver::SaveChanged();
    EXPECT_EQ(StoredText(), text);
    EXPECT_FALSE(Kept());
}

// Too large to be a save, yet maybe the player's: the game plays on a fresh record in memory and
// touches no file, the tutorial's wipe included.
TEST_F(DamagedSave, ASaveThatCannotBeReadAtAllStartsAFreshGameAndLeavesEveryFileAlone) {
    const std::string tooLarge(JsonSaver::maxFileBytes + 1, ' ');
    StoreText("");
    Engine::FileSystem::WriteAllBytes(saveFile(), tooLarge);
    const std::string profile = Engine::FileSystem::Join(savesDirectory(), "Profile_Default.json");
    Engine::FileSystem::WriteAllBytes(profile, "{}");
    Engine::LogCapture log;
    Launch();
    EXPECT_EQ(game->tutorialManager().currentStep(), 0);
    auto& spawner = *game->activeMinionSpawners()[0];
    spawner.onDrop(5.0f, spawner.transform().position());
    Engine::Runtime::SendApplicationFocus(false);
    Engine::Runtime::SendApplicationQuit();
    EXPECT_EQ(game->coins(), 5.0f);
    EXPECT_TRUE(log.Contains("fresh record kept in memory"));
    EXPECT_TRUE(Engine::FileSystem::ReadAllBytes(saveFile()) == tooLarge);
    EXPECT_TRUE(Engine::FileSystem::FileExists(profile));
}

struct UnkeptCase {
    const char* name;
    const char* text;
    float coins;
    int errors;  // logged: that nothing is kept aside, and for a text that is no record that too
};

class NothingCanBeKeptAside : public DamagedSave, public ::testing::WithParamInterface<UnkeptCase> {};

// Where not even the copy of a damaged save can be written (a file stands where its folder would
// be; a full disk or a read-only folder alike), the damaged file is the only trace of the player's
// progress: the game starts whole on what it could read, and nothing writes over the file.
TEST_P(NothingCanBeKeptAside, TheGameStartsWholeAndLeavesTheDamagedFileAsItIs) {
    const UnkeptCase& c = GetParam();
    StoreText(c.text);
    Engine::FileSystem::WriteAllBytes(Engine::FileSystem::Join(savesDirectory(), "Corrupt"), "in the way");
    const std::string damaged = Engine::FileSystem::ReadAllBytes(saveFile());
    Engine::LogCapture log;
    Launch();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.errors);
    EXPECT_TRUE(log.Contains("cannot be kept aside")) << "the player is told why nothing is saved";
    EXPECT_EQ(game->coins(), c.coins);
    ASSERT_EQ(game->activeMinionSpawners().size(), 1u);
    auto& spawner = *game->activeMinionSpawners()[0];
    spawner.onDrop(5.0f, spawner.transform().position());
    EXPECT_EQ(game->coins(), c.coins + 5.0f);
    Play(1);
    EXPECT_TRUE(Object("HUD/Screen/SaveNotice").activeSelf()) << "the player sees that nothing is saved";
    Engine::Runtime::SendApplicationFocus(false);
    Engine::Runtime::SendApplicationQuit();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.errors) << "nothing failed in play";
    EXPECT_EQ(Engine::FileSystem::ReadAllBytes(saveFile()), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingCanBeKeptAside,
    ::testing::Values(
        UnkeptCase{"AFieldOfAnotherKind", R"({"isTutorialCompleted":"yes","coins":40})", 40.0f, 1},
        UnkeptCase{"AValueOutOfRange", R"({"isTutorialCompleted":true,"coins":40,"level":-3})", 40.0f, 1},
        UnkeptCase{"NoRecordAtAll", "not a record", 0.0f, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
