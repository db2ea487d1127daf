#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameSaverRuntime/JsonRecordReader.h"
#include "GameSaverRuntime/JsonRecordWriter.h"
#include "GameSaverRuntime/SaveFileWriter.h"

namespace Quillfen::GameSaver {

// Writes records as JSON text files and reads them back, scrambling the text with EncryptionKey()
// when it is not 0. Every write replaces the file atomically.
class JsonSaver {
public:
    // What a read found at the path. Unreadable: something is there, but it could not be read at
    // all (too large, no permission); nothing is known of what it holds.
    enum class FileState { Missing, Empty, Unreadable, Unparsable, Loaded };

    template <class T>
    struct LoadResult {
        std::unique_ptr<T> value;
        FileState state = FileState::Missing;
        // Loaded, but these fields did not fit and kept their constructor values.
        std::vector<std::string> unreadFields;
        // Loaded, and these keys were stored more than once; the last value was taken.
        std::vector<std::string> repeatedFields;
        // Unreadable: why, naming the path.
        std::string reason;
    };

    // The key for the next write or read; the saver sets it before each one.
    static int EncryptionKey() { return _encryptionKey; }
    static void EncryptionKey(int value) { _encryptionKey = value; }

    // Writes `objectToSave` as directory/fileName.json, creating the directory if it is missing; an
    // absent object (nullptr) writes an empty file.
    template <class T>
    static void SaveToJson(const T* objectToSave, const std::string& directory, const std::string& fileName) {
        Writer().Write(objectToSave, directory, fileName, _encryptionKey);
    }

    // A new T read from directory/fileName.json, or nullptr when the file is missing, empty, cannot
    // be read or does not parse (which logs "Decryption of json save failed"). A field whose value
    // does not fit keeps its constructor value, and a key stored twice its last value, with a
    // warning naming it.
    template <class T>
    static std::unique_ptr<T> LoadJson(const std::string& directory, const std::string& fileName) {
        return ReadJson<T>(directory, fileName).value;
    }

    // LoadJson, telling also why nothing was read.
    template <class T>
    static LoadResult<T> ReadJson(const std::string& directory, const std::string& fileName) {
        LoadResult<T> result;
        std::string text;
        result.state = ReadText(FilePath(directory, fileName), text, result.reason);
        if (result.state != FileState::Loaded) return result;
        auto object = std::make_unique<T>();
        if (!JsonRecordReader::Read(text, *object, &result.unreadFields, &result.repeatedFields)) {
            ReportUnparsable();
            result.state = FileState::Unparsable;
            result.unreadFields.clear();
            result.repeatedFields.clear();
            return result;
        }
        ReportOddFields(FilePath(directory, fileName), result.unreadFields, result.repeatedFields);
        result.value = std::move(object);
        return result;
    }

    static void CheckOrCreateDirectory(const std::string& directory);

    // directory/fileName.json
    static std::string FilePath(const std::string& directory, const std::string& fileName);

    // The bytes a file holds for `text` written with `key`: scrambled when the key is not 0, then
    // UTF-8 without a byte-order mark.
    static std::string EncodeFileText(std::string_view text, int key);
    // The same into storage the caller keeps: `units` is where the text is scrambled, `bytes` gets
    // the result.
    static void EncodeFileText(std::string_view text, int key, std::u16string& units, std::string& bytes);
    // The text of a file's bytes read with `key`: a leading byte-order mark is skipped, the rest
    // decoded as UTF-8 and unscrambled when the key is not 0.
    static std::string DecodeFileText(std::string_view bytes, int key);

    // Copies an unreadable (or partly unreadable) file aside as its name plus ".corrupt" (replacing an older
    // copy), so that the fresh record written over it does not destroy the only trace of the player's
    // progress. The copies live in the subdirectory unreadableFilesDirectory, which deleting the saves leaves
    // alone: the game deletes the saves at once when the record it finds has no finished tutorial,
    // and a fresh record never has.
    static void KeepUnreadableFile(const std::string& directory, const std::string& fileName);
    static constexpr const char* unreadableFilesDirectory = "Corrupt";

    // A save holds a few hundred bytes; a file far beyond that is not one, and is refused unread.
    static constexpr std::size_t maxFileBytes = 16u * 1024u * 1024u;

private:
    static void EncryptOrDecrypt(std::u16string& units, int encryptionKey);
    // The one writer of every save and profile file.
    static SaveFileWriter& Writer();
    static FileState ReadText(const std::string& path, std::string& text, std::string& reason);
    static void ReportUnparsable();
    static void ReportOddFields(const std::string& path, const std::vector<std::string>& unread,
                                const std::vector<std::string>& repeated);

    static inline int _encryptionKey = 0;
};

}  // namespace Quillfen::GameSaver
