#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>

#include "GameSaverRuntime/JsonSaver.h"
#include "GameSaverRuntime/Utf16Text.h"
#include "engine/assets/MemoryFileStore.h"
#include "engine/core/Log.h"
#include "tests/saver/TestRecords.h"
#include "tests/support/SaverFixture.h"

namespace SaverTest {
namespace {

using Engine::FileSystem;
using Quillfen::GameSaver::JsonRecordReader;
using Quillfen::GameSaver::JsonRecordWriter;
using Quillfen::GameSaver::JsonSaver;

class JsonSaverTest : public SaverFixture<> {
protected:
    std::string file() const { return FileSystem::Join(dataDirectory, "Record.json"); }
    std::unique_ptr<TestSave> Load() { return JsonSaver::LoadJson<TestSave>(dataDirectory, "Record"); }
};

struct RoundTrip {
    const char* text;
    int key;
};
void PrintTo(const RoundTrip& r, std::ostream* out) {
    *out << "key " << r.key << ": " << r.text;
}

class ScramblingRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ScramblingRoundTrip, DecodingTheEncodedBytesGivesTheText) {
    const auto [text, key] = GetParam();
    const std::string bytes = JsonSaver::EncodeFileText(text, key);
    EXPECT_EQ(JsonSaver::DecodeFileText(bytes, key), text);
    // Only the low 16 bits scramble: a key without them leaves the file plain.
    if ((key & 0xFFFF) == 0) {
        EXPECT_EQ(bytes, text);
    } else if (*text) {
        EXPECT_NE(bytes, text);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ScramblingRoundTrip,
                         ::testing::Values(RoundTrip{"", -274},
                                           RoundTrip{"{\"score\":12,\"name\":\"x\"}", -274},
                                           RoundTrip{"{\"a\":[1,2,3]}", 0}, RoundTrip{"plain text", 0x10000},
                                           RoundTrip{"caf\xC3\xA9 \xE2\x9C\x93", 12345},
                                           // a character outside the 16-bit plane is a surrogate pair
                                           RoundTrip{"\xF0\x9F\x98\x80 grin", 0},
                                           RoundTrip{"\xF0\x9F\x98\x80 grin", 0x0101}));

// A record's text with a string that reaches every kind of character: ASCII, two- and three-byte
// characters (U+2000..U+27FF become lone surrogates under the shipped key), one just below the
// surrogates, the top of the plane and one outside it (a surrogate pair in UTF-16).
constexpr const char* everyKindOfText =
    "{\"up\":[1,0],\"coins\":-1.5e+06,\"name\":\"caf\xC3\xA9 \xE2\x80\x94 \xE2\x9C\x93 "
    "\xED\x9F\xBF \xEF\xBF\xBD \xF0\x9F\x98\x80 \\\"q\\\"\",\"done\":true}";

bool TurnsIntoALoneSurrogate(std::u16string_view units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        const bool high = u >= 0xD800 && u <= 0xDBFF;
        const bool low = u >= 0xDC00 && u <= 0xDFFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            ++i;
        else if (high || low)
            return true;
    }
    return false;
}

TEST(JsonSaverText, EveryKeyRoundTripsAndWorkingKeysKeepTheirBytes) {
    using Quillfen::GameSaver::Utf16ToUtf8;
    using Quillfen::GameSaver::Utf8ToUtf16;
    const std::u16string units = Utf8ToUtf16(everyKindOfText);
    int changedMasks = 0;
    for (int mask = 0; mask <= 0xFFFF; ++mask) {
        // The upper bits play no part: a negative key stands for its low 16 bits.
        const int key = mask | (mask & 1 ? static_cast<int>(0xFFFF0000u) : 0);
        const std::string bytes = JsonSaver::EncodeFileText(everyKindOfText, key);
        const std::string text = JsonSaver::DecodeFileText(bytes, key);
        if (text != everyKindOfText) {
            ADD_FAILURE() << "the mask " << mask << " loses the text";
            break;
        }
        // A file that read back before is written exactly as before: plain UTF-8 of the units.
        std::u16string scrambled = units;
        for (char16_t& u : scrambled) u = static_cast<char16_t>(u ^ mask);
        if (TurnsIntoALoneSurrogate(scrambled) || scrambled.front() == 0xFEFF) {
            ++changedMasks;
        } else if (bytes != Utf16ToUtf8(scrambled)) {
            ADD_FAILURE() << "the mask " << mask << " writes other bytes than before";
            break;
        }
    }
    // The ones that could not round-trip: the whole D8..DF high byte and more, from the string.
    EXPECT_GT(changedMasks, 2048);
}

TEST(JsonSaverText, AsciiTextIsWrittenAsItsScrambledUnitsUnderEveryKey) {
    using Quillfen::GameSaver::AppendUtf16AsUtf8;
    using Quillfen::GameSaver::LoneSurrogates;
    using Quillfen::GameSaver::Utf8ToUtf16;
    // Every ASCII character, led by the brace every record starts with.
    std::string text = "{";
    for (int c = 0; c < 0x80; ++c) text += static_cast<char>(c);
    const std::u16string units = Utf8ToUtf16(text);
    for (int mask = 0; mask <= 0xFFFF; ++mask) {
        std::u16string scrambled = units;
        for (char16_t& u : scrambled) u = static_cast<char16_t>(u ^ mask);
        std::string expected = scrambled.front() == 0xFEFF ? "\xEF\xBB\xBF" : "";
        AppendUtf16AsUtf8(scrambled, expected, mask ? LoneSurrogates::Keep : LoneSurrogates::Replace);
        if (JsonSaver::EncodeFileText(text, mask) != expected) {
            ADD_FAILURE() << "the mask " << mask << " writes other bytes";
            break;
        }
    }
}

TEST(JsonSaverText, TheShippedKeyKeepsTheFileItAlwaysWrote) {
    // "{}" under -274 (mask 0xFEEE) is U+FE95 U+FE93: bytes that older builds wrote and must still read.
    EXPECT_EQ(JsonSaver::EncodeFileText("{}", -274), "\xEF\xBA\x95\xEF\xBA\x93");
    EXPECT_EQ(JsonSaver::DecodeFileText("\xEF\xBA\x95\xEF\xBA\x93", -274), "{}");
    // An em dash (U+2014) becomes a lone surrogate under it and is kept as its three bytes.
    EXPECT_EQ(JsonSaver::EncodeFileText("\xE2\x80\x94", -274), "\xED\xBB\xBA");
}

TEST(JsonSaverText, AByteOrderMarkAtTheStartIsSkipped) {
    EXPECT_EQ(JsonSaver::DecodeFileText("\xEF\xBB\xBF{\"a\":1}", 0), "{\"a\":1}");
    const std::string scrambled = JsonSaver::EncodeFileText("{\"a\":1}", -274);
    EXPECT_EQ(JsonSaver::DecodeFileText("\xEF\xBB\xBF" + scrambled, -274), "{\"a\":1}");
    // Only at the start: a mark inside the text is a character like any other.
    EXPECT_EQ(JsonSaver::DecodeFileText("x\xEF\xBB\xBF", 0), "x\xEF\xBB\xBF");
    // A key that turns the first character into the mark writes a real mark before it.
    const int key = '{' ^ 0xFEFF;
    EXPECT_EQ(JsonSaver::EncodeFileText("{}", key).substr(0, 6), "\xEF\xBB\xBF\xEF\xBB\xBF");
    EXPECT_EQ(JsonSaver::DecodeFileText(JsonSaver::EncodeFileText("{}", key), key), "{}");
    // The mark is for a first character that becomes it, not for a first byte that would.
    EXPECT_EQ(JsonSaver::EncodeFileText("\xC3\xA9", 0xC3 ^ 0xFEFF), "\xEF\xBB\x95");
}

TEST_F(JsonSaverTest, WritesCompactJsonInDeclarationOrder) {
    TestSave save;
    save.score = -3;
    save.name = "a \"quoted\"\nline\x01";
    save.ratio = 0.1f;
    save.history = {1, 2};
    save.done = true;
    JsonSaver::SaveToJson(&save, dataDirectory, "Record");
    EXPECT_EQ(Read(file()),
              R"({"score":-3,"name":"a \"quoted\"\nline\u0001","ratio":0.1,"history":[1,2],"done":true})");
    auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->score, -3);
    EXPECT_EQ(loaded->name, save.name);
    EXPECT_EQ(loaded->ratio, 0.1f);
    EXPECT_EQ(loaded->history, save.history);
    EXPECT_TRUE(loaded->done);
}

TEST_F(JsonSaverTest, FloatsReadBackAsTheSameFloat) {
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            1e-45f,
                            1.17549435e-38f,
                            3.4028235e38f,
                            16777217.0f,
                            123456.79f,
                            -2.5f,
                            -0.0f,
                            1e20f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (const float value : values) {
        SCOPED_TRACE(value);
        TestSave save;
        save.ratio = value;
        TestSave loaded;
        ASSERT_TRUE(JsonRecordReader::Read(JsonRecordWriter::Write(save), loaded));
        EXPECT_EQ(loaded.ratio, value);
        EXPECT_EQ(std::signbit(loaded.ratio), std::signbit(value));
    }
    TestSave save;
    save.ratio = std::numeric_limits<float>::quiet_NaN();
    TestSave loaded;
    ASSERT_TRUE(JsonRecordReader::Read(JsonRecordWriter::Write(save), loaded));
    EXPECT_TRUE(std::isnan(loaded.ratio));
}

struct GeometrySave {
    Engine::Vector3 position{0, 0, 0};
    Engine::Vector2Int cell{0, 0};
    Engine::Color tint;
    Engine::Quaternion rotation{1, 0, 0, 0};
    void Fields(Engine::FieldVisitor& v) {
        v("position", position);
        v("cell", cell);
        v("tint", tint);
        v("rotation", rotation);
    }
};

TEST_F(JsonSaverTest, VectorsColoursAndRotationsAreSmallObjects) {
    GeometrySave save;
    save.position = {1.5f, -2, 0.25f};
    save.cell = {3, -4};
    save.tint = {0.5f, 0.25f, 1, 0.75f};
    save.rotation = Engine::Quaternion(0.5f, 0.5f, -0.5f, 0.5f);
    const std::string text = JsonRecordWriter::Write(save);
    EXPECT_EQ(text,
              R"({"position":{"x":1.5,"y":-2,"z":0.25},"cell":{"x":3,"y":-4},)"
              R"("tint":{"r":0.5,"g":0.25,"b":1,"a":0.75},"rotation":{"x":0.5,"y":-0.5,"z":0.5,"w":0.5}})");
    GeometrySave loaded;
    ASSERT_TRUE(JsonRecordReader::Read(text, loaded));
    EXPECT_EQ(loaded.position, save.position);
    EXPECT_EQ(loaded.cell, save.cell);
    EXPECT_EQ(loaded.tint, save.tint);
    EXPECT_EQ(loaded.rotation, save.rotation);
    std::vector<std::string> unread;
    ASSERT_TRUE(JsonRecordReader::Read(R"({"cell":{"x":1.5,"y":7},"position":[1,2,3]})", loaded, &unread));
    EXPECT_EQ(unread, (std::vector<std::string>{"position", "cell.x"}));
    EXPECT_EQ(loaded.cell, Engine::Vector2Int(3, 7));
    EXPECT_EQ(loaded.position, save.position);
}

// The writer keeps its buffers from one save to the next: every write must still give exactly
// the bytes of its own record, whatever longer or differently scrambled file came before, on the
// disk and in memory alike, and the replacement leaves no temporary behind.
TEST_F(JsonSaverTest, EachWriteGivesItsOwnRecordsBytesWhateverCameBefore) {
    TestSave longer;
    longer.name = std::string(300, 'x') + "\u00e9\u2014";
    longer.history = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    TestSave shorter;
    shorter.name = "a";
    const int keepsAMarkInFront = '{' ^ 0xFEFF;
    const struct {
        const TestSave* record;
        int key;
    } writes[] = {{&longer, 0}, {&shorter, 0}, {&longer, -274}, {&shorter, keepsAMarkInFront},
                  {nullptr, -274}, {&shorter, -274}, {&longer, keepsAMarkInFront}, {&shorter, 0}};
    Engine::MemoryFileStore memory;
    for (const bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "in memory" : "on disk");
        if (inMemory) FileSystem::Use(memory);
        for (const auto& write : writes) {
            JsonSaver::EncryptionKey(write.key);
            JsonSaver::SaveToJson(write.record, dataDirectory, "Record");
            const std::string text = write.record ? JsonRecordWriter::Write(*write.record) : "";
            ASSERT_EQ(Read(file()), JsonSaver::EncodeFileText(text, write.key)) << "key " << write.key;
            // Beside the file at most its one temporary, kept for the next write.
            std::vector<std::string> files = FileSystem::ListFiles(dataDirectory);
            std::sort(files.begin(), files.end());
            ASSERT_FALSE(files.empty());
            EXPECT_EQ(files[0], file());
            EXPECT_LE(files.size(), 2u);
            if (files.size() == 2) {
                EXPECT_EQ(files[1].rfind(file() + ".tmp-", 0), 0u) << files[1];
            }
        }
    }
    FileSystem::UseDisk();
}

TEST_F(JsonSaverTest, AnAbsentObjectWritesAnEmptyFileThatReadsAsNothingSilently) {
    JsonSaver::EncryptionKey(-274);
    JsonSaver::SaveToJson<TestSave>(nullptr, dataDirectory, "Record");
    EXPECT_EQ(Read(file()), "");
    Engine::LogCapture log;
    EXPECT_EQ(JsonSaver::ReadJson<TestSave>(dataDirectory, "Record").state, JsonSaver::FileState::Empty);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(JsonSaverTest, TheDirectoryIsCreatedOnTheFirstWriteAndAMissingFileReadsAsNothing) {
    const std::string directory = FileSystem::Join(dataDirectory, "a/b");
    Engine::LogCapture log;
    EXPECT_EQ(JsonSaver::ReadJson<TestSave>(directory, "Record").state, JsonSaver::FileState::Missing);
    TestSave save;
    JsonSaver::SaveToJson(&save, directory, "Record");
    EXPECT_TRUE(FileSystem::FileExists(FileSystem::Join(directory, "Record.json")));
    EXPECT_TRUE(JsonSaver::LoadJson<TestSave>(directory, "Record"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(JsonSaverTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    FileSystem::WriteAllBytes(file(), R"({"score":5,"unknown":{"deep":[1]},"history":[7]})");
    auto loaded = Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->score, 5);
    EXPECT_EQ(loaded->name, "fresh");
    EXPECT_EQ(loaded->ratio, 0.5f);
    EXPECT_EQ(loaded->history, std::vector<int>{7});
}

TEST_F(JsonSaverTest, TextThatIsNoRecordReadsAsNothingWithTheErrorLine) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string nestedTooDeep = "{\"history\":" + std::string(65, '[') + std::string(65, ']') + "}";
    const std::string cases[] = {
        "{\"score\":",  // not JSON
        "[1,2]",        // not an object
        deep,           // would exhaust the stack of a recursive reader
        nestedTooDeep,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        FileSystem::WriteAllBytes(file(), text);
        Engine::LogCapture log;
        const auto result = JsonSaver::ReadJson<TestSave>(dataDirectory, "Record");
        EXPECT_EQ(result.state, JsonSaver::FileState::Unparsable);
        EXPECT_FALSE(result.value);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, Engine::LogLevel::Error);
        EXPECT_EQ(log.lines()[0].text, "Decryption of json save failed");
    }
}

TEST_F(JsonSaverTest, AValueThatDoesNotFitKeepsItsFieldsDefaultAndTheRestIsRead) {
    struct Case {
        const char* text;
        const char* unread;  // nullptr: everything read
    };
    const Case cases[] = {
        {R"({"score":"ten","done":true})", "score"},
        {R"({"score":1.5,"done":true})", "score"},         // a fraction for an integer
        {R"({"score":4294967296,"done":true})", "score"},  // beyond a 32-bit integer
        {R"({"history":[1,"x",3],"done":true})", "history[1]"},
        {R"({"ratio":1e39,"done":true})", "ratio"},  // beyond a float
        {R"({"done":2})", "done"},
        {R"({"score":3.0,"done":1})", nullptr},  // whole numbers are integers, 0 and 1 bools
        {R"({"score":3e0,"done":true})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FileSystem::WriteAllBytes(file(), c.text);
        Engine::LogCapture log;
        const auto result = JsonSaver::ReadJson<TestSave>(dataDirectory, "Record");
        ASSERT_EQ(result.state, JsonSaver::FileState::Loaded);
        ASSERT_TRUE(result.value);
        if (!c.unread) {
            EXPECT_TRUE(result.unreadFields.empty());
            EXPECT_EQ(result.value->score, 3);
            EXPECT_TRUE(result.value->done);
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        EXPECT_EQ(result.unreadFields, std::vector<std::string>{c.unread});
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, Engine::LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find(std::string("\"") + c.unread + "\""), std::string::npos);
        // The field keeps its constructor value; the rest of the record is there.
        const TestSave fresh;
        const std::string unread = c.unread;
        if (unread == "score") {
            EXPECT_EQ(result.value->score, fresh.score);
        } else if (unread == "ratio") {
            EXPECT_EQ(result.value->ratio, fresh.ratio);
        } else if (unread == "history[1]") {
            EXPECT_EQ(result.value->history, (std::vector<int>{1, 0, 3}));
        }
        if (unread != "done") {
            EXPECT_TRUE(result.value->done);
        }
    }
}

TEST_F(JsonSaverTest, AFileReadWithAnotherKeyDoesNotParse) {
    TestSave save;
    JsonSaver::EncryptionKey(-274);
    JsonSaver::SaveToJson(&save, dataDirectory, "Record");
    EXPECT_NE(Read(file()).front(), '{');
    JsonSaver::EncryptionKey(0);
    Engine::LogCapture log;
    EXPECT_FALSE(Load());
    EXPECT_TRUE(log.Contains("Decryption of json save failed"));
    JsonSaver::EncryptionKey(-274 + 0x30000);  // same low 16 bits: the same key for the file
    EXPECT_TRUE(Load());
}

}  // namespace
}  // namespace SaverTest
