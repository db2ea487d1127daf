/*
 * Turns a record's JSON text into the bytes of a save file and back, and sorts failed reads by
 * cause. On the way out, SaveFileWriter passes EncodeFileText its key and reused buffers; on the
 * way in, ReadText feeds the file through DecodeFileText, and ReadJson parses the result. ReadText
 * takes the key from the shared _encryptionKey, so that must be set before a load.
 */
#include "GameSaverRuntime/JsonSaver.h"

#include "GameSaverRuntime/Utf16Text.h"
#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"

namespace Quillfen::GameSaver {

using Engine::FileSystem;

void JsonSaver::CheckOrCreateDirectory(const std::string& directory) {
    if (!FileSystem::DirectoryExists(directory)) FileSystem::CreateDirectory(directory);
}

std::string JsonSaver::FilePath(const std::string& directory, const std::string& fileName) {
    return FileSystem::Join(directory, fileName + ".json");
}

namespace {
// Only the key's low 16 bits scramble, one UTF-16 unit at a time.
char16_t MaskOf(int encryptionKey) {
    // Going through unsigned keeps negative keys well defined: -1 gives 0xFFFF, while 65536 gives
    // 0 and changes nothing.
    return static_cast<char16_t>(static_cast<unsigned>(encryptionKey) & 0xFFFFu);
}
}  // namespace

void JsonSaver::EncryptOrDecrypt(std::u16string& units, int encryptionKey) {
    const char16_t mask = MaskOf(encryptionKey);
    // Exclusive-or undoes itself, so one method serves both ways: with mask 3, 0x41 becomes 0x42
    // and then 0x41 again.
    for (char16_t& unit : units) unit = static_cast<char16_t>(unit ^ mask);
}

SaveFileWriter& JsonSaver::Writer() {
    static SaveFileWriter writer;
    return writer;
}

namespace {
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr char16_t byteOrderMarkUnit = 0xFEFF;
}  // namespace

std::string JsonSaver::EncodeFileText(std::string_view text, int key) {
    std::u16string units;
    std::string bytes;
    EncodeFileText(text, key, units, bytes);
    return bytes;
}

void JsonSaver::EncodeFileText(std::string_view text, int key, std::u16string& units, std::string& bytes) {
    // Reading skips a leading byte-order mark; when the text (scrambling, mostly) begins with that
    // character, a real mark in front keeps it from being taken for one.
    bytes.clear();
    const char16_t mask = MaskOf(key);
    // For example, '{' (0x7B) under mask 0xFE84 becomes 0xFEFF.
    if (!text.empty() && (static_cast<unsigned char>(text.front()) ^ mask) == byteOrderMarkUnit)
        bytes = byteOrderMark;
    // A record's JSON is nearly always ASCII: its bytes are its units, scrambled and encoded in one
    // pass. Unscrambled, the same pass copies them.
    if (AppendMaskedAsciiAsUtf8(text, mask, bytes)) return;
    // Drops a mark chosen from the first byte alone, which for non-ASCII text is not the first
    // unit; the test is repeated below on the real unit.
    bytes.clear();
    Utf8ToUtf16(text, units, LoneSurrogates::Replace);
    if (key != 0) EncryptOrDecrypt(units, key);
    if (!units.empty() && units.front() == byteOrderMarkUnit) bytes = byteOrderMark;
    // Key 0xD800 turns 'A' into the lone surrogate 0xD841; replacing it would lose the letter for
    // good.
    AppendUtf16AsUtf8(units, bytes, key != 0 ? LoneSurrogates::Keep : LoneSurrogates::Replace);
}

std::string JsonSaver::DecodeFileText(std::string_view bytes, int key) {
    if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark) bytes.remove_prefix(byteOrderMark.size());
    if (key == 0) return Utf16ToUtf8(Utf8ToUtf16(bytes));
    std::u16string units = Utf8ToUtf16(bytes, LoneSurrogates::Keep);
    EncryptOrDecrypt(units, key);
    // A wrong key raises no error here; it just yields different text, left for the parser to
    // reject.
    return Utf16ToUtf8(units);
}

JsonSaver::FileState JsonSaver::ReadText(const std::string& path, std::string& text, std::string& reason) {
    if (!FileSystem::FileExists(path)) return FileState::Missing;
    try {
        text = DecodeFileText(FileSystem::ReadAllBytes(path, maxFileBytes), _encryptionKey);
    } catch (const Engine::FileSystemError& e) {
        reason = e.what();
        return FileState::Unreadable;
    }
    // Judged after decoding, so a file holding only a byte-order mark counts as Empty.
    return text.empty() ? FileState::Empty : FileState::Loaded;
}

void JsonSaver::ReportUnparsable() {
    Engine::Log::Error("Decryption of json save failed");
}

void JsonSaver::ReportOddFields(const std::string& path, const std::vector<std::string>& unread,
                                const std::vector<std::string>& repeated) {
    for (const std::string& field : unread)
        Engine::Log::Warning("The save field \"" + field + "\" in " + path +
                             " cannot be read; it keeps its default value");
    for (const std::string& field : repeated)
        Engine::Log::Warning("The save field \"" + field + "\" in " + path +
                             " is stored more than once; its last value is used");
}

void JsonSaver::KeepUnreadableFile(const std::string& directory, const std::string& fileName) {
    const std::string keptDirectory = FileSystem::Join(directory, unreadableFilesDirectory);
    CheckOrCreateDirectory(keptDirectory);
    // Copies the raw bytes, so no key is needed. Call this before the fresh record is written, as
    // it reads the file at its usual path; a FileSystemError reaches the caller.
    FileSystem::WriteAllBytesAtomic(FileSystem::Join(keptDirectory, fileName + ".json.corrupt"),
                                    FileSystem::ReadAllBytes(FilePath(directory, fileName), maxFileBytes));
}

}  // namespace Quillfen::GameSaver
