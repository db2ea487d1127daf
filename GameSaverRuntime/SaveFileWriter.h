#pragma once

#include <string>
#include <string_view>

#include "GameSaverRuntime/JsonRecordWriter.h"

namespace Quillfen::GameSaver {

// Writes records as save files, one after another: the game writes its record on every kill and
// every coin earned, so the writer keeps the record's JSON text, its UTF-16 form, the file's bytes
// and the file's path between writes. Once those have grown to the record's size a write
// allocates nothing of its own. The bytes are exactly JsonSaver::EncodeFileText's for the
// record's JsonRecordWriter text.
class SaveFileWriter {
public:
    // Replaces directory/fileName.json with the record (an empty file for nullptr), scrambled with
    // `key` when it is not 0; a missing directory is created.
    template <class T>
    void Write(const T* record, const std::string& directory, std::string_view fileName, int key) {
        if (record) {
            _records.WriteTo(*record, _text);
        } else {
            _text.clear();
        }
        WriteText(directory, fileName, key);
    }

private:
    void WriteText(const std::string& directory, std::string_view fileName, int key);

    JsonRecordWriter _records;
    std::string _text;
    std::u16string _units;
    std::string _bytes;
    std::string _path;
};

}  // namespace Quillfen::GameSaver
