#include "GameSaverRuntime/SaveFileWriter.h"

#include "GameSaverRuntime/JsonSaver.h"
#include "engine/assets/FileSystem.h"

namespace Quillfen::GameSaver {

using Engine::FileSystem;

void SaveFileWriter::WriteText(const std::string& directory, std::string_view fileName, int key) {
    FileSystem::Join(directory, fileName, _path);
    _path += ".json";
    JsonSaver::EncodeFileText(_text, key, _units, _bytes);
    // The directory is looked at only when a write fails: it is there nearly every time.
    try {
        FileSystem::WriteAllBytesAtomic(_path, _bytes);
    } catch (const Engine::FileSystemError&) {
        if (FileSystem::DirectoryExists(directory)) throw;
        FileSystem::CreateDirectory(directory);
        FileSystem::WriteAllBytesAtomic(_path, _bytes);
    }
}

}  // namespace Quillfen::GameSaver
