#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "GameSaverRuntime/GameSaverSettings.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/Image.h"
#include "engine/core/Callback.h"

namespace Quillfen::GameSaver {

// The part of every saver type that does not depend on its record types: the settings, deleting
// the saves directory, pictures, and the file-name rules. All of it is static: saver types are
// used through their names, never instantiated.
class GameSaverBase {
public:
    // The settings in use: the designer asset "GameSaverSettings", or the defaults when there is
    // none; looked up on first use and again after assets were added, replaced or forgotten.
    static const GameSaverSettings& Settings();

    // Deletes every file directly in the saves directory, then raises OnSavesDeleted.
    static void DeleteAllSaves();
    // Deletes every file directly in the saves directory without telling anyone; none while the
    // files are left alone (LeaveFilesAlone).
    static void DeleteSaves();

    // Stores a picture as name.png in the saves directory, never scrambled.
    static void SaveTexture(const Engine::Image& texture, const std::string& name);
    // The picture stored under name, or none.
    static std::optional<Engine::Image> LoadTexture(const std::string& name);

    // The scrambling key the settings give for save and profile files in this kind of build:
    // development builds and the editing environment follow EncryptInDevBuilds, release builds
    // EncryptInRelease; 0 when the applicable flag is off.
    static int FileEncryptionKey();

    // Whether the latest write of a save or profile file failed. A failed write changes nothing
    // but the file (the record in memory is the same, and so is the game); the next write tries
    // again, and the game can tell the player meanwhile that progress is not being kept.
    static bool writeFailing() { return _writeFailing; }
    // Whether this run leaves the saved files alone (LeaveFilesAlone): nothing it does is saved.
    static bool LeavesFilesAlone() { return _leavesFilesAlone; }

    // As at program start, between tests and between runs played in one process: forgets the
    // settings and every subscriber to OnSavesDeleted. Reset the saver types
    // (GameSaverGeneric::Reset) first, so that they subscribe again on next use.
    static void Reset();

protected:
    GameSaverBase() = default;

    // Raised after DeleteAllSaves() has deleted the files; saver types subscribe their handlers.
    static inline Engine::Event<GameSaverBase, void()> OnSavesDeleted;
    static inline Engine::AssetRef<GameSaverSettings> _settings;
    // For saver types that keep a current profile; the library itself neither reads nor sets it.
    static inline std::string _currentProfileName;

    // The settings' ProfilePrefix followed by the profile's name, without an extension.
    static std::string GetProfileFileName(const std::string& profileName);

    // Names become file names in the saves directory: a name that could reach outside it (a path
    // separator, "..", NUL) is refused with an ArgumentError; any other name is used as it is.
    static void CheckFileName(const std::string& name, const char* what);

    // Settings().SavesFullDirectory() in storage kept between calls, for the writes that come on
    // every coin earned; valid until the next call.
    static const std::string& SavesDirectoryForWriting();

    // Sets JsonSaver's key for the next save or profile file operation.
    static void UseFileEncryptionKey();

    // Writes a save or profile file: whatever keeps the file from being written stops here, with
    // an error logged once for each cause in a row of failures, and a word when writing works again.
    template <class Write>
    static void WriteFile(Write write) {
        try {
            write();
        } catch (const Engine::FileSystemError& error) {
            WriteFailed(error.what());
            return;
        }
        if (_writeFailing) WriteRecovered();
    }

    // A save or profile file that is there but cannot be read at all (too large, no permission)
    // may still hold the player's progress: from then on this run keeps its records in memory,
    // and reads, writes and deletes no file in the saves directory. Logs `reason` once, and that
    // the run goes on from `record`.
    static void LeaveFilesAlone(const std::string& reason, std::string_view record = "a fresh record");

    // Copies a damaged save or profile file aside before anything is written over it
    // (JsonSaver::KeepUnreadableFile). Where not even the copy can be written (a full disk, a
    // read-only folder, something in its way), the file is the only trace of the player's
    // progress: the files are then left alone, the run going on from `record`.
    static void KeepDamagedFile(const std::string& directory, const std::string& fileName,
                                std::string_view record);

private:
    static void WriteFailed(const std::string& reason);
    static void WriteRecovered();

    static inline bool _writeFailing = false;
    static inline std::string _lastWriteFailure;
    static inline bool _leavesFilesAlone = false;
};

}  // namespace Quillfen::GameSaver
