/*
 * Holds the state and file handling that saver types share: finding the settings, deleting the
 * saves, storing pictures, checking names and tracking failures. Two conditions are kept apart: a
 * failed write sets _writeFailing until a later write succeeds, while an unreadable file, or a
 * damaged one that cannot be copied, sets _leavesFilesAlone, which lasts until Reset(). Saver
 * types call UseFileEncryptionKey() before they read or write, because JsonSaver holds the key
 * between calls.
 */
#include "GameSaverRuntime/GameSaverBase.h"

#include "GameSaverRuntime/JsonSaver.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/Png.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace Quillfen::GameSaver {

using Engine::FileSystem;

const GameSaverSettings& GameSaverBase::Settings() {
    // Bound by name: after content was unloaded and loaded again (a second run in one process, a
    // tool that reloads) the reference finds the new asset instead of the freed one.
    if (_settings.name().empty()) _settings.Bind("GameSaverSettings");
    if (const GameSaverSettings* settings = _settings.get()) return *settings;
    return GameSaverSettings::DefaultSettings();
}

void GameSaverBase::DeleteAllSaves() {
    // The files go first: a subscriber may write fresh ones, as GameSaverGeneric does, and these
    // would be deleted if the event came before. The event is raised even when DeleteSaves()
    // leaves the files, so the records in memory start afresh all the same.
    DeleteSaves();
    OnSavesDeleted();
}

void GameSaverBase::DeleteSaves() {
    const std::string directory = Settings().SavesFullDirectory();
    if (_leavesFilesAlone || !FileSystem::DirectoryExists(directory)) return;
    for (const std::string& file : FileSystem::ListFiles(directory)) FileSystem::DeleteFile(file);
}

void GameSaverBase::SaveTexture(const Engine::Image& texture, const std::string& name) {
    CheckFileName(name, "picture");
    const std::string directory = Settings().SavesFullDirectory();
    JsonSaver::CheckOrCreateDirectory(directory);
    FileSystem::WriteAllBytesAtomic(FileSystem::Join(directory, name + ".png"), Engine::Png::Encode(texture));
}

std::optional<Engine::Image> GameSaverBase::LoadTexture(const std::string& name) {
    CheckFileName(name, "picture");
    const std::string path = FileSystem::Join(Settings().SavesFullDirectory(), name + ".png");
    if (!FileSystem::FileExists(path)) return std::nullopt;
    Engine::Image picture(2, 2);
    // A file that does not decode leaves the small blank picture: the caller gets a picture either way.
    Engine::Png::Decode(FileSystem::ReadAllBytes(path), picture);
    return picture;
}

int GameSaverBase::FileEncryptionKey() {
    const GameSaverSettings& settings = Settings();
    const bool development = Engine::Application::isDevelopmentBuild() || Engine::Application::isEditor();
    const bool encrypt = development ? settings.EncryptInDevBuilds() : settings.EncryptInRelease();
    return encrypt ? settings.EncryptionKey() : 0;
}

const std::string& GameSaverBase::SavesDirectoryForWriting() {
    // One string serves all calls, so a reference from an earlier call shows the newer path; copy
    // it to keep it.
    static std::string directory;
    Settings().SavesFullDirectory(directory);
    return directory;
}

void GameSaverBase::UseFileEncryptionKey() {
    JsonSaver::EncryptionKey(FileEncryptionKey());
}

std::string GameSaverBase::GetProfileFileName(const std::string& profileName) {
    return Settings().ProfilePrefix() + profileName;
}

void GameSaverBase::CheckFileName(const std::string& name, const char* what) {
    // The explicit length 3 keeps the NUL in the search set; without it the string would end
    // before it. Two dots in a row are refused even inside a name such as "a..b".
    const bool leaves = name.find_first_of(std::string("/\\\0", 3)) != std::string::npos ||
                        name.find("..") != std::string::npos;
    if (leaves)
        throw Engine::ArgumentError(std::string("the ") + what + " name \"" + name +
                                    "\" is refused: it would leave the saves directory");
}

void GameSaverBase::WriteFailed(const std::string& reason) {
    // The flag is set before the early return. Reasons A, A, B, A give three log entries, since
    // just the latest reason is remembered.
    _writeFailing = true;
    if (reason == _lastWriteFailure) return;
    _lastWriteFailure = reason;
    Engine::Log::Error("Progress cannot be saved: " + reason +
                       "; the game goes on and saves again with its next change");
}

void GameSaverBase::WriteRecovered() {
    _writeFailing = false;
    // With the reason forgotten, the same cause is logged again if it returns after this recovery.
    _lastWriteFailure.clear();
    Engine::Log::Info("Progress is saved again");
}

void GameSaverBase::LeaveFilesAlone(const std::string& reason, std::string_view record) {
    // The first reason is the one logged; later calls change nothing until Reset() clears the
    // flag.
    if (_leavesFilesAlone) return;
    _leavesFilesAlone = true;
    Engine::Log::Error(reason + ". This run starts on " + std::string(record) +
                       " kept in memory: progress made now is not saved, "
                       "and the saved files stay as they are");
}

void GameSaverBase::KeepDamagedFile(const std::string& directory, const std::string& fileName,
                                    std::string_view record) {
    try {
        JsonSaver::KeepUnreadableFile(directory, fileName);
    } catch (const Engine::FileSystemError& error) {
        LeaveFilesAlone(std::string("A damaged save file cannot be kept aside: ") + error.what(), record);
    }
}

void GameSaverBase::Reset() {
    _writeFailing = false;
    _lastWriteFailure.clear();
    _leavesFilesAlone = false;
    _settings.Clear();
    _currentProfileName.clear();
    OnSavesDeleted = decltype(OnSavesDeleted){};
}

}  // namespace Quillfen::GameSaver
