/*
 * Drives the static savers against files in the fixture's data directory and compares the bytes on
 * disk, the order of events and the log. The first Save() or GetProfile() reads a file, or creates
 * and writes a fresh record, and later calls return the same cached object; SaveChanged() and
 * SaveProfile() write it back, and Reset() drops the cache so that the next access reads again.
 * Tests therefore plant files, settings and event recording before the first access. Settings come
 * from the asset named GameSaverSettings, or from built-in defaults that scramble the files of a
 * release build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "GameSaverRuntime/JsonRecordReader.h"
#include "GameSaverRuntime/ScriptableSaveDataGeneric.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "tests/saver/TestRecords.h"
#include "tests/support/SaverFixture.h"

namespace SaverTest {
namespace {

using Engine::FileSystem;
using Quillfen::GameSaver::GameSaverBase;
using Quillfen::GameSaver::GameSaverSettings;
using Quillfen::GameSaver::JsonRecordReader;
using Quillfen::GameSaver::JsonSaver;
using Quillfen::GameSaver::ScriptableSaveDataGeneric;
using Strings = std::vector<std::string>;

// The exact text of a default TestSave, in the order its fields are declared. A new field or
// another default in that record changes this text too.
constexpr const char* kFreshSave = R"({"score":0,"name":"fresh","ratio":0.5,"history":[],"done":false})";

// A second saver type over other records, to show that each type keeps its own state.
struct OtherSave {
    int value = 1;
    void Fields(Engine::FieldVisitor& v) { v("value", value); }
};
class OtherSaver : public Quillfen::GameSaver::GameSaverGeneric<OtherSave, TestProfile> {};

// A record that wants to hear about reads and writes.
struct ReceivingSave : ISaveLoadReciever {
    int value = 0;
    // The two counters are left out of Fields, so they are neither written nor read back and count
    // only what happened to this object.
    int serialized = 0;
    int deserialized = 0;
    void OnBeforeSerialize() override { ++serialized; }
    void OnAfterDeserialize() override { ++deserialized; }
    void Fields(Engine::FieldVisitor& v) { v("value", value); }
};
class ReceivingSaver : public Quillfen::GameSaver::GameSaverGeneric<ReceivingSave, TestProfile> {};

// Names each saver type that the tests below use, since their cached records are reached through
// static calls and not through the fixture object.
class GameSaverTest : public SaverFixture<TestSaver, OtherSaver, ReceivingSaver> {
protected:
    // Follows the default directory and prefix; a test that changes those settings has to build
    // its own paths.
    std::string profileFile(const std::string& name) const {
        return FileSystem::Join(savesDirectory(), "Profile_" + name + ".json");
    }
    // Registers a settings asset whose fields are the defaults overlaid with `fieldsJson`.
    static GameSaverSettings& UseSettings(const char* fieldsJson) {
        GameSaverSettings settings;
        EXPECT_TRUE(JsonRecordReader::Read(fieldsJson, settings));
        // The reference is to the registered asset, not to the local copy, so a test can change
        // the settings later and the saver sees it.
        return Engine::Resources::AddAsset("GameSaverSettings", settings);
    }
    // The tests run as a release build unless they say otherwise, so this one flag lets them plant
    // and compare readable JSON.
    static void UsePlainFiles() { UseSettings(R"({"_encryptInRelease":false})"); }
    Strings events;
};

TEST_F(GameSaverTest, FirstAccessCreatesAndWritesAFreshSaveWithoutTheSavingEvents) {
    // Recording has to start before the first access, because the loading events are raised inside
    // it.
    TestSaver::RecordEvents(events);
    TestSave& save = TestSaver::Save();
    EXPECT_EQ(save.name, "fresh");
    EXPECT_EQ(events, (Strings{"BeforeLoadSave", "LoadedSave"}));
    // No settings asset, release build: the default place, scrambled with the default key.
    EXPECT_EQ(ReadUnscrambled(saveFile()), kFreshSave);
    EXPECT_NE(Read(saveFile()), kFreshSave);
}

TEST_F(GameSaverTest, ASecondAccessReturnsTheSameObjectWithoutReadingAgain) {
    UsePlainFiles();
    TestSave& first = TestSaver::Save();
    first.score = 4;
    // The file now says 99 and the object 4, so a second read would show in the score or in the
    // events.
    FileSystem::WriteAllBytes(saveFile(), R"({"score":99})");
    TestSaver::RecordEvents(events);
    EXPECT_EQ(&TestSaver::Save(), &first);
    EXPECT_EQ(TestSaver::Save().score, 4);
    EXPECT_TRUE(events.empty());
}

TEST_F(GameSaverTest, AnExistingFileIsReadAndSaveChangedWritesTheObject) {
    UsePlainFiles();
    FileSystem::CreateDirectory(savesDirectory());
    FileSystem::WriteAllBytes(saveFile(), R"({"score":12,"name":"kept"})");
    EXPECT_EQ(TestSaver::Save().score, 12);
    TestSaver::Save().history = {3};
    TestSaver::RecordEvents(events);
    TestSaver::SaveChanged();
    EXPECT_EQ(events, (Strings{"BeforeSavingSave", "SavedSave"}));
    // The file held only two keys. The others come from the record's defaults, and a save writes
    // the whole record, not just what was read or changed.
    EXPECT_EQ(Read(saveFile()), R"({"score":12,"name":"kept","ratio":0.5,"history":[3],"done":false})");
    // Each saver type has its own record.
    EXPECT_EQ(OtherSaver::Save().value, 1);
}

TEST_F(GameSaverTest, AnUnreadableSaveIsKeptAsideAndReplacedByAFreshOne) {
    UsePlainFiles();
    const std::string kept = FileSystem::Join(savesDirectory(), "Corrupt/SData.json.corrupt");
    for (const std::string bad : {"{\"score\":", "not json at all"}) {
        // Without this the second round would get the record cached by the first and never read
        // its own bad file.
        TestSaver::Reset();
        FileSystem::CreateDirectory(savesDirectory());
        FileSystem::WriteAllBytes(saveFile(), bad);
        Engine::LogCapture log;
        EXPECT_EQ(TestSaver::Save().name, "fresh");
        EXPECT_TRUE(log.Contains("Decryption of json save failed"));
        EXPECT_EQ(Read(saveFile()), kFreshSave);
        // The newest unreadable file is the one kept.
        EXPECT_EQ(Read(kept), bad);
    }
    // Deleting the saves, as the game does for a record without a finished tutorial, keeps it.
    GameSaverBase::DeleteAllSaves();
    // The copy survives because it lies in a subdirectory: deletion takes only the files directly
    // in the saves directory.
    EXPECT_EQ(Read(kept), "not json at all");
}

TEST_F(GameSaverTest, ASaveWithOneOddFieldKeepsTheRestAndIsCopiedAside) {
    UsePlainFiles();
    FileSystem::CreateDirectory(savesDirectory());
    // Only "name" is odd enough to be refused: 12.0 is a whole number and passes for an integer, 1
    // passes for a bool, but 7 is not a string. The absent "ratio" is no error.
    const std::string odd = R"({"score":12.0,"name":7,"history":[4],"done":1})";
    FileSystem::WriteAllBytes(saveFile(), odd);
    Engine::LogCapture log;
    EXPECT_EQ(TestSaver::Save().score, 12);
    EXPECT_EQ(TestSaver::Save().name, "fresh");
    EXPECT_EQ(TestSaver::Save().history, std::vector<int>{4});
    EXPECT_TRUE(TestSaver::Save().done);
    EXPECT_TRUE(log.Contains("\"name\""));
    EXPECT_FALSE(log.Contains("Decryption of json save failed"));
    // The copy holds the original bytes, because the next save would write "fresh" where the file
    // had 7.
    EXPECT_EQ(Read(FileSystem::Join(savesDirectory(), "Corrupt/SData.json.corrupt")), odd);
}

TEST_F(GameSaverTest, AKeyStoredTwiceTakesItsLastValueWithAWarningAndTheFileIsCopiedAside) {
    UsePlainFiles();
    FileSystem::CreateDirectory(savesDirectory());
    const std::string twice = R"({"score":1,"name":"a","score":5,"history":[2],"name":"b"})";
    FileSystem::WriteAllBytes(saveFile(), twice);
    Engine::LogCapture log;
    EXPECT_EQ(TestSaver::Save().score, 5);
    EXPECT_EQ(TestSaver::Save().name, "b");
    EXPECT_EQ(TestSaver::Save().history, std::vector<int>{2});
    // One warning for each repeated key, "score" and "name", not one for the file.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("\"score\"") && log.Contains("\"name\"") && log.Contains("more than once"));
    EXPECT_EQ(Read(FileSystem::Join(savesDirectory(), "Corrupt/SData.json.corrupt")), twice);
}

TEST_F(GameSaverTest, KeysRepeatedInsideListsAreNamedByTheirPath) {
    nlohmann::json root;
    Strings repeated;
    // List positions count from zero, so the second object in "a" is a[1]. The empty list between
    // its two "x" keys checks that leaving a nested value does not lose the keys already seen
    // around it.
    ASSERT_TRUE(JsonRecordReader::Parse(R"({"a":[{"x":1},{"x":2,"y":[],"x":3}],"b":{"c":{"d":0,"d":1}}})",
                                        root, &repeated));
    EXPECT_EQ(repeated, (Strings{"a[1].x", "b.c.d"}));
    EXPECT_EQ(root["a"][1]["x"], 3);
    // The same key in different objects is no repeat. The list still holds two names from the call
    // above, so this also shows that Parse clears it first.
    ASSERT_TRUE(
        JsonRecordReader::Parse(R"({"a":{"x":1},"b":{"x":1},"c":[[1,2],{"x":{}}]})", root, &repeated));
    EXPECT_TRUE(repeated.empty());
}

// A file that is there but cannot be read may still be the player's progress: the run goes on
// in memory and leaves it, and every other file, as it is.
TEST_F(GameSaverTest, ASaveThatCannotBeReadAtAllIsLeftAloneForTheWholeRun) {
    UsePlainFiles();
    FileSystem::CreateDirectory(savesDirectory());
    FileSystem::WriteAllBytes(saveFile(), "");
    // One byte more than the saver agrees to read. Growing the file on disk avoids building a text
    // of that size in memory.
    std::filesystem::resize_file(saveFile(), JsonSaver::maxFileBytes + 1);
    // A readable file beside the oversized one, to show that the saver stops touching the whole
    // directory and not just the file that failed.
    FileSystem::WriteAllBytes(profileFile("a"), R"({"coins":4})");
    Engine::LogCapture log;
    TestSaver::Save().score = 3;
    EXPECT_EQ(TestSaver::Save().name, "fresh");
    // The score of 3 stays in memory; the size check at the end shows that nothing was written
    // over the file.
    TestSaver::SaveChanged();
    EXPECT_EQ(TestSaver::GetProfile("a").coins, 0) << "no file is read once one could not be";
    TestSaver::SaveProfile("a");
    GameSaverBase::DeleteAllSaves();
    EXPECT_EQ(TestSaver::Save().score, 0) << "deleting still starts the records afresh";
    TestSaver::SaveChanged();

    // One error for the whole run, although two records were loaded and several writes and a
    // deletion were asked for after the failure.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(saveFile()) && log.Contains("fresh record kept in memory"));
    EXPECT_EQ(std::filesystem::file_size(saveFile()), JsonSaver::maxFileBytes + 1);
    EXPECT_EQ(Read(profileFile("a")), R"({"coins":4})");
    // Setting a file aside is for text that was read but made no sense; here nothing was read.
    EXPECT_FALSE(FileSystem::DirectoryExists(FileSystem::Join(savesDirectory(), "Corrupt")));
}

TEST_F(GameSaverTest, DeleteAllSavesEmptiesTheDirectoryAndWritesEmptyFilesForWhatWasCached) {
    UsePlainFiles();
    TestSaver::Save().score = 8;
    // Profile b is requested before a, so the events below can tell the order of requests from
    // alphabetical order.
    TestSaver::GetProfile("b").coins = 3;
    TestSaver::GetProfile("a");
    GameSaverBase::SaveTexture(Engine::Image(1, 1), "picture");
    // A file the saver never wrote: the deletion goes by place, not by name or extension.
    FileSystem::WriteAllBytes(FileSystem::Join(savesDirectory(), "stray.txt"), "x");
    FileSystem::CreateDirectory(FileSystem::Join(savesDirectory(), "sub"));
    FileSystem::WriteAllBytes(FileSystem::Join(savesDirectory(), "sub/inner.txt"), "y");
    TestSaver::RecordEvents(events);

    GameSaverBase::DeleteAllSaves();

    // Each cached record is written back as an empty file with the usual saving events: profiles
    // first, in the order they were requested, then the save.
    EXPECT_EQ(events, (Strings{"BeforeSavingProfile(b)", "SavedProfile(b)", "BeforeSavingProfile(a)",
                               "SavedProfile(a)", "BeforeSavingSave", "SavedSave"}));
    Strings left = FileSystem::ListFiles(savesDirectory());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Strings{profileFile("a"), profileFile("b"), saveFile()}));
    for (const std::string& file : left) EXPECT_EQ(Read(file), "") << file;
    EXPECT_EQ(Read(FileSystem::Join(savesDirectory(), "sub/inner.txt")), "y");

    events.clear();
    // An empty file counts as no record, so the next access creates a fresh one and writes it,
    // with the loading events but not the saving ones.
    EXPECT_EQ(TestSaver::Save().score, 0);
    EXPECT_EQ(Read(saveFile()), kFreshSave);
    EXPECT_EQ(TestSaver::GetProfile("b").coins, 0);
    EXPECT_EQ(Read(profileFile("b")), R"({"coins":0})");
    EXPECT_EQ(events, (Strings{"BeforeLoadSave", "LoadedSave", "BeforeLoadProfile(b)", "LoadedProfile(b)"}));
}

TEST_F(GameSaverTest, DeleteAllSavesBeforeTheSaverIsUsedWritesNothingBack) {
    FileSystem::CreateDirectory(savesDirectory());
    FileSystem::WriteAllBytes(saveFile(), "{}");
    // Nothing has been loaded yet, so there is no cached record to write back and the directory
    // ends up empty.
    GameSaverBase::DeleteAllSaves();
    EXPECT_TRUE(FileSystem::ListFiles(savesDirectory()).empty());
    // A missing directory is nothing to delete.
    FileSystem::DeleteDirectory(savesDirectory());
    GameSaverBase::DeleteAllSaves();
    EXPECT_FALSE(FileSystem::DirectoryExists(savesDirectory()));
}

TEST_F(GameSaverTest, AProfileIsReadOnceAndWrittenOnRequest) {
    UsePlainFiles();
    FileSystem::CreateDirectory(savesDirectory());
    FileSystem::WriteAllBytes(profileFile("p"), R"({"coins":5})");
    TestSaver::RecordEvents(events);
    TestProfile& profile = TestSaver::GetProfile("p");
    EXPECT_EQ(profile.coins, 5);
    // Changed behind the saver's back: the cached profile keeps 5, and the later save replaces
    // this 6 with 9.
    FileSystem::WriteAllBytes(profileFile("p"), R"({"coins":6})");
    EXPECT_EQ(&TestSaver::GetProfile("p"), &profile);
    EXPECT_EQ(profile.coins, 5);
    profile.coins = 9;
    TestSaver::SaveProfile("p");
    EXPECT_EQ(Read(profileFile("p")), R"({"coins":9})");
    EXPECT_EQ(events, (Strings{"BeforeLoadProfile(p)", "LoadedProfile(p)", "BeforeSavingProfile(p)",
                               "SavedProfile(p)"}));
    // A new name gets a fresh profile written at once, without the saving events.
    events.clear();
    TestSaver::GetProfile("q");
    EXPECT_EQ(Read(profileFile("q")), R"({"coins":0})");
    EXPECT_EQ(events, (Strings{"BeforeLoadProfile(q)", "LoadedProfile(q)"}));
}

TEST_F(GameSaverTest, SavingAProfileNeverRequestedFailsAfterItsFirstEvent) {
    TestSaver::RecordEvents(events);
    EXPECT_THROW(TestSaver::SaveProfile("never"), std::out_of_range);
    // The first event is raised before the profile is looked up, so a listener can hear of a save
    // that then throws and is never followed by SavedProfile.
    EXPECT_EQ(events, (Strings{"BeforeSavingProfile(never)"}));
    EXPECT_FALSE(FileSystem::FileExists(profileFile("never")));
}

TEST_F(GameSaverTest, NamesThatWouldLeaveTheSavesDirectoryAreRefused) {
    TestSaver::RecordEvents(events);
    // Parent steps, both kinds of separator, an absolute path and an embedded zero byte. The last
    // needs its length of 3 spelled out, or the string would end at the zero and be the harmless
    // "a".
    const std::string refused[] = {"../escape", "..", "a/b", "a\\b", "/etc/passwd", std::string("a\0b", 3)};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_THROW(TestSaver::GetProfile(name), Engine::ArgumentError);
        EXPECT_THROW(TestSaver::SaveProfile(name), Engine::ArgumentError);
        EXPECT_THROW(GameSaverBase::SaveTexture(Engine::Image(1, 1), name), Engine::ArgumentError);
        EXPECT_THROW(GameSaverBase::LoadTexture(name), Engine::ArgumentError);
    }
    // The name is checked before anything else happens, so unlike a profile that was never
    // requested, a refused one raises no event at all.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(FileSystem::FileExists(FileSystem::Join(dataDirectory, "escape.json")));
    EXPECT_FALSE(FileSystem::FileExists(FileSystem::Join(dataDirectory, "Profile_../escape.json")));
    // Ordinary names, spaces and letters beyond ASCII included, are file names as they are.
    for (const std::string name : {"Player One", "caf\xC3\xA9", "a.b", ""}) {
        TestSaver::GetProfile(name);
        EXPECT_TRUE(FileSystem::FileExists(profileFile(name))) << name;
    }
}

// One kind of build with its settings, and the key that its files must then be scrambled with; 0
// means plain text.
struct KeyCase {
    bool developmentBuild;
    bool editor;
    const char* settings;
    int expectedKey;
};
// GoogleTest finds this by argument-dependent lookup and prints it for a failing case, so it has
// to stay in the namespace of KeyCase.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << (c.developmentBuild ? "development" : "release") << (c.editor ? " editor " : " ") << c.settings;
}

class ScramblingRules : public GameSaverTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScramblingRules, TheBuildKindPicksTheFlag) {
    const KeyCase& c = GetParam();
    // The build kind and the settings must be in place before the first Save(), which already
    // writes the file with the key they give.
    Engine::Application::isDevelopmentBuild(c.developmentBuild);
    Engine::Application::isEditor(c.editor);
    if (*c.settings) UseSettings(c.settings);
    EXPECT_EQ(GameSaverBase::FileEncryptionKey(), c.expectedKey);
    TestSaver::Save();
    EXPECT_EQ(JsonSaver::DecodeFileText(Read(saveFile()), c.expectedKey), kFreshSave);
    // Only the low 16 bits scramble. For -274 they are 0xFEEE, so the bytes must differ from the
    // plain text; for 0 nothing changes.
    if (c.expectedKey & 0xFFFF) {
        EXPECT_NE(Read(saveFile()), kFreshSave);
    }
}

// A development build and the editor both follow _encryptInDevBuilds, which is off by default; a
// release build follows _encryptInRelease, which is on. The case with release off and development
// on shows that the other build's flag is not consulted, and the last one that a zero key leaves
// the file plain even with scrambling on.
INSTANTIATE_TEST_SUITE_P(
    Builds, ScramblingRules,
    ::testing::Values(KeyCase{false, false, "", -274}, KeyCase{true, false, "", 0},
                      KeyCase{false, true, "", 0},
                      KeyCase{true, false, R"({"_encryptInDevBuilds":true,"_encryptionKey":77})", 77},
                      KeyCase{false, true, R"({"_encryptInDevBuilds":true})", -274},
                      KeyCase{false, false, R"({"_encryptInRelease":false,"_encryptInDevBuilds":true})", 0},
                      KeyCase{false, false, R"({"_encryptionKey":0})", 0}));

TEST_F(GameSaverTest, TheSettingsAssetDecidesWhereTheFilesGo) {
    const GameSaverSettings& asset = UseSettings(R"({"_saveName":"Game","_savesRelativeDirectory":"Slots/One",
                   "_profilePrefix":"P-","_encryptInRelease":false})");
    TestSaver::Save();
    TestSaver::GetProfile("x");
    const std::string directory = FileSystem::Join(dataDirectory, "Slots/One");
    EXPECT_EQ(GameSaverBase::Settings().SavePath(), FileSystem::Join(directory, "Game.json"));
    EXPECT_EQ(Read(FileSystem::Join(directory, "Game.json")), kFreshSave);
    EXPECT_EQ(Read(FileSystem::Join(directory, "P-x.json")), R"({"coins":0})");
    // The default directory must not appear even as an empty folder when the settings name another
    // one.
    EXPECT_FALSE(FileSystem::DirectoryExists(savesDirectory()));
    // The saver uses the registered asset itself and not a copy of it.
    EXPECT_EQ(&GameSaverBase::Settings(), &asset);
}

// Content unloaded and loaded again frees the settings asset the saver read: it must follow the
// new one, not read the freed one.
TEST_F(GameSaverTest, SettingsReplacedByAReloadAreLookedUpAgain) {
    UseSettings(R"({"_saveName":"First"})");
    EXPECT_EQ(GameSaverBase::Settings().SaveName(), "First");
    // The new asset could land at the address of the freed one, so the test compares the names and
    // not the pointers.
    Engine::Resources::Clear();
    UseSettings(R"({"_saveName":"Second"})");
    EXPECT_EQ(GameSaverBase::Settings().SaveName(), "Second");
    // With no asset left the saver falls back to the defaults instead of keeping the last asset it
    // found.
    Engine::Resources::RemoveAsset<GameSaverSettings>("GameSaverSettings");
    EXPECT_EQ(&GameSaverBase::Settings(), &GameSaverSettings::DefaultSettings());
}

TEST_F(GameSaverTest, WithoutAnAssetTheDefaultsServeAndStayTheSameObject) {
    const GameSaverSettings& settings = GameSaverBase::Settings();
    EXPECT_EQ(&settings, &GameSaverSettings::DefaultSettings());
    // These values decide where existing files are looked for and how they are unscrambled. With
    // another default, a game without a settings asset would no longer find or read the saves its
    // players have.
    EXPECT_EQ(settings.SaveName(), "SData");
    EXPECT_EQ(settings.ProfilePrefix(), "Profile_");
    EXPECT_EQ(settings.DefaultProfileName(), "Default");
    EXPECT_EQ(settings.SavesRelativeDirectory(), "Prog");
    EXPECT_FALSE(settings.EncryptInDevBuilds());
    EXPECT_TRUE(settings.EncryptInRelease());
    EXPECT_EQ(settings.EncryptionKey(), -274);
    EXPECT_EQ(settings.SavePath(), saveFile());
}

TEST_F(GameSaverTest, RecordsThatListenHearOfEveryReadAndWrite) {
    ReceivingSave& fresh = ReceivingSaver::Save();
    // Creating a fresh record is not a read, so only the write is heard.
    EXPECT_EQ(fresh.deserialized, 0);
    EXPECT_EQ(fresh.serialized, 1);  // the fresh object is written at once
    ReceivingSaver::SaveChanged();
    EXPECT_EQ(fresh.serialized, 2);
    // Dropping the cache makes the next access read the file written above, which is one read. The
    // reference taken earlier must not be used after this.
    ReceivingSaver::Reset();
    EXPECT_EQ(ReceivingSaver::Save().deserialized, 1);
}

TEST_F(GameSaverTest, InsideTheEditorOverridesStandInForTheDisk) {
    Engine::Application::isEditor(true);
    TestSave prepared;
    prepared.score = 7;
    ScriptableSaveDataGeneric<TestSave> saveStore(prepared);
    ScriptableSaveDataGeneric<TestProfile> profileStore(TestProfile{21});
    ScriptableSaveDataGeneric<OtherSave> wrongType;
    GameSaverSettings& settings = UseSettings("{}");
    settings.SaveOverride(&saveStore);
    // Two entries share a name: the first holds another record type and is passed over, so the
    // second serves the profile.
    settings.ProfileOverrides({{"hero", &wrongType}, {"hero", &profileStore}});

    EXPECT_EQ(TestSaver::Save().score, 7);
    TestSaver::Save().score = 8;
    TestSaver::SaveChanged();
    // Saving puts the changed record into the store and marks it dirty, and the checks below find
    // no file on disk for either record.
    EXPECT_EQ(saveStore.SaveObject()->score, 8);
    EXPECT_TRUE(saveStore.dirty());
    EXPECT_EQ(TestSaver::GetProfile("hero").coins, 21);
    TestSaver::GetProfile("hero").coins = 22;
    TestSaver::SaveProfile("hero");
    EXPECT_EQ(profileStore.SaveObject()->coins, 22);
    EXPECT_FALSE(FileSystem::FileExists(saveFile()));
    EXPECT_FALSE(FileSystem::FileExists(profileFile("hero")));

    // A save override of another record type cannot serve: the disk does, with a warning.
    Engine::LogCapture log;
    settings.SaveOverride(&wrongType);
    // The override is consulted when a record is loaded, so the cached one has to go before the
    // new setting can show.
    TestSaver::Reset();
    TestSaver::Save();
    EXPECT_TRUE(FileSystem::FileExists(saveFile()));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2);  // the read and the write of the fresh save

    // Outside the editor the overrides are never consulted.
    Engine::Application::isEditor(false);
    settings.SaveOverride(&saveStore);
    TestSaver::Reset();
    // The store still holds the score of 8 saved above, so 0 shows that it was not asked.
    EXPECT_EQ(TestSaver::Save().score, 0);
}

TEST_F(GameSaverTest, PicturesArePlainPngFiles) {
    // Width and height differ and the bytes below vary, so swapped sides or shuffled rows and
    // channels would show in the comparison.
    Engine::Image picture(3, 2);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = static_cast<std::uint8_t>(i * 7);
    GameSaverBase::SaveTexture(picture, "shot");
    const std::string bytes = Read(FileSystem::Join(savesDirectory(), "shot.png"));
    // The eight-byte PNG signature. No settings asset is registered here, so a JSON file would be
    // scrambled, while a picture is written as it is.
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1A\n");
    const auto loaded = GameSaverBase::LoadTexture("shot");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 3);
    EXPECT_EQ(loaded->height, 2);
    EXPECT_EQ(loaded->pixels, picture.pixels);
    // A picture that was never saved gives an empty result, not an exception.
    EXPECT_FALSE(GameSaverBase::LoadTexture("never"));
    // Bytes that are not a picture still give a picture: the small blank one.
    FileSystem::WriteAllBytes(FileSystem::Join(savesDirectory(), "broken.png"), "nope");
    const auto broken = GameSaverBase::LoadTexture("broken");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->width, 2);
    EXPECT_EQ(broken->height, 2);
}

}  // namespace
}  // namespace SaverTest
