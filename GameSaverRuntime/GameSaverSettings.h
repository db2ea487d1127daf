#pragma once

#include <string>
#include <vector>

#include "GameSaverRuntime/ScriptableSaveDataGeneric.h"
#include "engine/core/FieldVisitor.h"

namespace Quillfen::GameSaver {

// The designer asset "GameSaverSettings": where the saves live, how their files are named and
// whether their text is scrambled. Without an asset the saver uses DefaultSettings().
class GameSaverSettings {
public:
    // Inside the editing environment: an asset that holds the profile `Name` instead of the disk.
    struct ProfileOverride {
        std::string Name;
        ScriptableSaveDataBase* Profile = nullptr;
    };

    // The constructor values, created the first time they are asked for.
    static GameSaverSettings& DefaultSettings();

    const std::string& SaveName() const { return _saveName; }
    void SaveName(std::string value) { _saveName = std::move(value); }
    const std::string& SavesRelativeDirectory() const { return _savesRelativeDirectory; }
    void SavesRelativeDirectory(std::string value) { _savesRelativeDirectory = std::move(value); }
    const std::string& ProfilePrefix() const { return _profilePrefix; }
    const std::string& DefaultProfileName() const { return _defaultProfileName; }
    bool EncryptInDevBuilds() const { return _encryptInDevBuilds; }
    bool EncryptInRelease() const { return _encryptInRelease; }
    int EncryptionKey() const { return _encryptionKey; }

    // The overrides are the editing environment's: it sets them on the asset a designer works with.
    ScriptableSaveDataBase* SaveOverride() const { return _saveOverride; }
    void SaveOverride(ScriptableSaveDataBase* value) { _saveOverride = value; }
    const std::vector<ProfileOverride>& ProfileOverrides() const { return _profileOverrides; }
    void ProfileOverrides(std::vector<ProfileOverride> value) { _profileOverrides = std::move(value); }

    // The persistent data directory joined with SavesRelativeDirectory().
    std::string SavesFullDirectory() const;
    // The same into `directory`, which keeps its storage.
    void SavesFullDirectory(std::string& directory) const;
    // The full path of the save file.
    std::string SavePath() const;

    // The first override for profile `name` whose asset holds objects of type T, or nullptr.
    template <class T>
    ScriptableSaveDataGeneric<T>* TryGetProfileOverride(const std::string& name) const {
        for (const ProfileOverride& entry : _profileOverrides)
            if (entry.Name == name)
                if (auto* profile = dynamic_cast<ScriptableSaveDataGeneric<T>*>(entry.Profile))
                    return profile;
        return nullptr;
    }

    void Fields(Engine::FieldVisitor& v) {
        v("_saveName", _saveName);
        v("_profilePrefix", _profilePrefix);
        v("_defaultProfileName", _defaultProfileName);
        v("_savesRelativeDirectory", _savesRelativeDirectory);
        v("_encryptInDevBuilds", _encryptInDevBuilds);
        v("_encryptInRelease", _encryptInRelease);
        v("_encryptionKey", _encryptionKey);
    }

private:
    std::string _saveName = "SData";
    std::string _profilePrefix = "Profile_";
    std::string _defaultProfileName = "Default";
    std::string _savesRelativeDirectory = "Prog";
    ScriptableSaveDataBase* _saveOverride = nullptr;
    std::vector<ProfileOverride> _profileOverrides;
    bool _encryptInDevBuilds = false;
    bool _encryptInRelease = true;
    int _encryptionKey = -274;
};

}  // namespace Quillfen::GameSaver
