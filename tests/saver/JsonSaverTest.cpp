#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GameSaverRuntime/JsonSaver.h"
#include "engine/core/Log.h"
#include "tests/saver/SaverFixture.h"
#include "tests/saver/TestRecords.h"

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

TEST(JsonSaverText, AKeyThatMakesSurrogatesLosesTheText) {
    // ASCII scrambled with bits 8..15 of the key at D8..DF lands on lone surrogate units, which
    // UTF-8 cannot hold: each is written as U+FFFD and the text is gone.
    for (const int key : {0xD800, 0xDB41, 0xDC00, 0xDFFF, static_cast<int>(0xFFFFD9A0u)}) {
        SCOPED_TRACE(key);
        const std::string bytes = JsonSaver::EncodeFileText("{}", key);
        EXPECT_EQ(bytes, "\xEF\xBF\xBD\xEF\xBF\xBD");
        EXPECT_NE(JsonSaver::DecodeFileText(bytes, key), "{}");
    }
    // Just below and above the range the text survives.
    for (const int key : {0xD700, 0xE000})
        EXPECT_EQ(JsonSaver::DecodeFileText(JsonSaver::EncodeFileText("{}", key), key), "{}");
}

TEST(JsonSaverText, AByteOrderMarkAtTheStartIsSkipped) {
    EXPECT_EQ(JsonSaver::DecodeFileText("\xEF\xBB\xBF{\"a\":1}", 0), "{\"a\":1}");
    const std::string scrambled = JsonSaver::EncodeFileText("{\"a\":1}", -274);
    EXPECT_EQ(JsonSaver::DecodeFileText("\xEF\xBB\xBF" + scrambled, -274), "{\"a\":1}");
    // Only at the start: a mark inside the text is a character like any other.
    EXPECT_EQ(JsonSaver::DecodeFileText("x\xEF\xBB\xBF", 0), "x\xEF\xBB\xBF");
    // A key that turns the first character into the mark loses that character on reading.
    const int key = '{' ^ 0xFEFF;
    EXPECT_EQ(JsonSaver::DecodeFileText(JsonSaver::EncodeFileText("{}", key), key), "}");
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
    EXPECT_FALSE(JsonRecordReader::Read(R"({"cell":{"x":1.5}})", loaded));
    EXPECT_FALSE(JsonRecordReader::Read(R"({"position":[1,2,3]})", loaded));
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

TEST_F(JsonSaverTest, TextThatDoesNotFitTheRecordReadsAsNothingWithTheErrorLine) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string nestedTooDeep = "{\"history\":" + std::string(65, '[') + std::string(65, ']') + "}";
    const std::string cases[] = {
        "{\"score\":",              // not JSON
        "[1,2]",                    // not an object
        R"({"score":"ten"})",       // wrong kind of value
        R"({"score":1.5})",         // a fraction for an integer
        R"({"score":4294967296})",  // beyond a 32-bit integer
        R"({"history":[1,"x"]})",   // wrong kind inside a list
        R"({"done":1})",            // a number for a bool
        deep,                       // would exhaust the stack of a recursive reader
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
