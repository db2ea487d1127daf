/*
 * Checks how the game's save record is written, read back, deleted and changed in place.
 * GameSaver::Save() hands out a reference to one shared record in memory, and SaveChanged writes
 * that record to the file. The tests therefore edit the record directly, then compare the
 * unscrambled file text or a separately parsed copy. Reset comes between writing and reading where
 * the record has to be loaded from disk again.
 */
#include <gtest/gtest.h>

#include "game/core/data/saves/GameSaver.h"
#include "tests/support/SaverFixture.h"

namespace {

using Halvorn::Core::Data::Saves::GameSaveData;
using Halvorn::Core::Data::Saves::GameSaver;
using Quillfen::GameSaver::JsonRecordReader;
using Quillfen::GameSaver::JsonRecordWriter;

using GameSaveDataTest = SaverTest::SaverFixture<GameSaver>;

// The comparison is on exact text, so adding, renaming or reordering a field of the record means
// changing this string as well.
constexpr const char* kFreshRecord =
    R"({"upgrades":[0,0,0,0],"coins":0,"spawnGrid":{"width":0,"height":0,"values":[]},"level":0,"mission":0,)"
    R"("missionProgress":0,"coinsCollected":0,"minionsKilled":0,"isTutorialCompleted":false,"lastPlayedAt":0,)"
    R"("rebirths":0})";

TEST_F(GameSaveDataTest, AFreshRecordIsWrittenKeyByKey) {
    // No SaveChanged follows, so this first call must both create the record and write it to the
    // file.
    const GameSaveData& record = GameSaver::Save();
    EXPECT_EQ(record.upgrades, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(record.spawnGrid.values.empty());
    EXPECT_FALSE(record.isTutorialCompleted);
    // The game's release build: persistent data / Prog / SData.json, scrambled with the default key.
    EXPECT_EQ(ReadUnscrambled(saveFile()), kFreshRecord);
    // The profile type has no fields.
    EXPECT_EQ(JsonRecordWriter::Write(Halvorn::Core::Data::Saves::GameSaveProfile{}), "{}");
}

TEST_F(GameSaveDataTest, AMidGameRecordSurvivesAWriteAndARead) {
    GameSaveData& record = GameSaver::Save();
    record.upgrades = {3, 7, 2, 4};
    // Expected in the file as 12345.678, the short form that identifies the float. Widened to a
    // double it would read 12345.677734375.
    record.coins = 12345.678f;
    record.spawnGrid.width = 4;
    record.spawnGrid.height = 5;
    record.spawnGrid.values.assign(20, 0);
    // Cells are stored row by row, so column 2 of row 1 in a grid 4 wide is index 2 + 4 * 1 = 6.
    record.spawnGrid.values[2 + 4 * 1] = 3;  // a level-3 spawner in column 2, row 1
    record.level = 11;
    record.mission = 2;
    record.missionProgress = 0.75f;
    record.coinsCollected = 1e9f;
    record.minionsKilled = 4321;
    record.isTutorialCompleted = true;
    record.lastPlayedAt = 94608000;
    record.rebirths = 2;
    GameSaver::SaveChanged();
    const std::string text = ReadUnscrambled(saveFile());
    EXPECT_EQ(
        text,
        R"({"upgrades":[3,7,2,4],"coins":12345.678,"spawnGrid":{"width":4,"height":5,"values":)"
        R"([0,0,0,0,0,0,3,0,0,0,0,0,0,0,0,0,0,0,0,0]},"level":11,"mission":2,"missionProgress":0.75,)"
        R"("coinsCollected":1e+09,"minionsKilled":4321,"isTutorialCompleted":true,"lastPlayedAt":94608000,)"
        R"("rebirths":2})");

    // Without this, Save() would return the record just filled in and the checks below would say
    // nothing about reading.
    GameSaver::Reset();
    const GameSaveData& loaded = GameSaver::Save();
    // Writing the loaded record out again compares all its fields at once.
    EXPECT_EQ(JsonRecordWriter::Write(loaded), text);
    EXPECT_EQ(loaded.spawnGrid.values[6], 3);
}

TEST_F(GameSaveDataTest, ARecordFromBeforeTheLastPlayedTimeAndTheRebirthsReadsAsNeverLeftAndNoRebirthYet) {
    GameSaveData loaded;
    // The text ends after isTutorialCompleted. Reading must still succeed, and the two absent keys
    // leave their fields at zero.
    ASSERT_TRUE(JsonRecordReader::Read(
        R"({"upgrades":[3,7,2,4],"coins":10,"spawnGrid":{"width":0,"height":0,"values":[]},"level":3,"mission":2,)"
        R"("missionProgress":0,"coinsCollected":0,"minionsKilled":0,"isTutorialCompleted":true})",
        loaded));
    EXPECT_EQ(loaded.level, 3);
    EXPECT_EQ(loaded.lastPlayedAt, 0);
    EXPECT_EQ(loaded.rebirths, 0);
}

TEST_F(GameSaveDataTest, DeletingTheSavesGivesAFreshRecordDespiteProgressInMemory) {
    GameSaver::Save().coins = 500;
    GameSaver::Save().isTutorialCompleted = true;
    GameSaver::DeleteAllSaves();
    // This has to come before the next Save(), which writes a fresh file in place of the deleted
    // one.
    EXPECT_EQ(Read(saveFile()), "");
    EXPECT_EQ(GameSaver::Save().coins, 0);
    EXPECT_FALSE(GameSaver::Save().isTutorialCompleted);
    EXPECT_EQ(ReadUnscrambled(saveFile()), kFreshRecord);
}

TEST_F(GameSaveDataTest, AChangeMadeInPlaceReachesTheDiskWithTheNextWrite) {
    std::vector<int>& upgrades = GameSaver::Save().upgrades;  // shared, as the game manager holds it
    // Changed through the reference taken earlier, so the write must pick up this very vector and
    // not a copy made before.
    upgrades[1] = 5;
    GameSaver::Save().coinsCollected += 10;
    GameSaver::SaveChanged();
    GameSaveData onDisk;
    ASSERT_TRUE(JsonRecordReader::Read(ReadUnscrambled(saveFile()), onDisk));
    EXPECT_EQ(onDisk.upgrades, (std::vector<int>{0, 5, 0, 0}));
    EXPECT_EQ(onDisk.coinsCollected, 10);
}

}  // namespace
