// The save record reader, on plain and scrambled files, with a write/read round trip: whatever
// reads must write a text that reads back to the same record, under the same key.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GameSaverRuntime/JsonRecordReader.h"
#include "GameSaverRuntime/JsonRecordWriter.h"
#include "GameSaverRuntime/JsonSaver.h"
#include "engine/core/Log.h"
#include "game/core/data/saves/GameSaveData.h"

namespace {

using Halvorn::Core::Data::Saves::GameSaveData;
using Quillfen::GameSaver::JsonRecordReader;
using Quillfen::GameSaver::JsonRecordWriter;
using Quillfen::GameSaver::JsonSaver;

void Check(bool condition) {
    if (!condition) std::abort();
}

void RoundTrip(const std::string& text, int key) {
    GameSaveData record;
    if (!JsonRecordReader::Read(text, record)) return;
    const std::string written = JsonRecordWriter::Write(record);
    GameSaveData again;
    std::vector<std::string> unread;
    Check(JsonRecordReader::Read(written, again, &unread));
    Check(unread.empty());
    Check(JsonRecordWriter::Write(again) == written);
    Check(JsonSaver::DecodeFileText(JsonSaver::EncodeFileText(written, key), key) == written);
}

}  // namespace

// The first two bytes are the key's low 16 bits, the rest the file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::LogCapture quiet;  // the reader's warnings are expected here
    quiet.Clear();
    if (size < 2) return 0;
    const int key = data[0] << 8 | data[1];
    const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    RoundTrip(bytes, key);
    RoundTrip(JsonSaver::DecodeFileText(bytes, key), key);
    return 0;
}
