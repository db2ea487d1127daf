#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "GameSaverRuntime/GameSaverBase.h"
#include "GameSaverRuntime/ISaveLoadReciever.h"
#include "GameSaverRuntime/JsonSaver.h"
#include "engine/assets/FileSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Quillfen::GameSaver {

// A saver type: `class MySaver : public GameSaverGeneric<MySave, MyProfile> {};`. It keeps one save
// object and any number of named profiles in static storage, one set per pair of types, and
// writes them as JSON files only when asked. TSave and TProfile are records with a Fields() list
// and a constructor without arguments.
//
// The save object is read on the first access of Save() and lives until the saves are deleted;
// references to it stay valid until then. On first use of any operation the type subscribes its
// deletion handler to OnSavesDeleted.
template <class TSave, class TProfile>
class GameSaverGeneric : public GameSaverBase {
public:
    // The save object, read from disk (or created and written) on first access.
    static TSave& Save() {
        Use();
        if (s_save) return *s_save;
        OnBeforeLoadSave();
        if (auto* store = SaveOverrideStore()) {
            s_save = Copy(store->SaveObject());
            if (s_save) AfterDeserialize(*s_save, {});
        } else {
            UseFileEncryptionKey();
            s_save = ReadFile<TSave>(Settings().SaveName());
        }
        if (!s_save) {
            s_save = std::make_unique<TSave>();
            WriteSave();
        }
        OnLoadedSave();
        return *s_save;
    }

    // Writes whatever the save object is at this moment; an absent one gives an empty file. A write
    // that fails is logged (see writeFailing) and never throws: the next one tries again.
    static void SaveChanged() {
        Use();
        OnBeforeSavingSave();
        WriteSave();
        OnSavedSave();
    }

    // The profile `name`, read from disk (or created and written) on its first request.
    static TProfile& GetProfile(const std::string& name) {
        Use();
        CheckFileName(name, "profile");
        if (ProfileEntry* entry = FindProfile(name); entry && entry->profile) return *entry->profile;
        OnBeforeLoadProfile(name);
        std::unique_ptr<TProfile> profile;
        if (auto* store = ProfileOverrideStore(name)) {
            profile = Copy(store->SaveObject());
            if (profile) AfterDeserialize(*profile, {});
        } else {
            UseFileEncryptionKey();
            profile = ReadFile<TProfile>(GetProfileFileName(name));
        }
        ProfileEntry& entry = StoreProfile(name, std::move(profile));
        if (!entry.profile) {
            entry.profile = std::make_unique<TProfile>();
            WriteProfile(name, entry.profile.get());
        }
        OnLoadedProfile(name);
        return *entry.profile;
    }

    // Writes the profile `name`, which GetProfile must have returned before.
    static void SaveProfile(const std::string& name) {
        Use();
        CheckFileName(name, "profile");
        OnBeforeSavingProfile(name);
        ProfileEntry* entry = FindProfile(name);
        if (!entry)
            throw std::out_of_range("SaveProfile: no profile named \"" + name + "\" was ever requested");
        WriteProfile(name, entry->profile.get());
        OnSavedProfile(name);
    }

    // Copies the save file aside as unreadable files are (JsonSaver::KeepUnreadableFile), for a
    // record whose owner had to bring values it read into range: call it before the record is
    // written. Nothing happens while the files are left alone or the editor's override serves.
    static void KeepSaveFileAside() {
        if (LeavesFilesAlone() || SaveOverrideStore()) return;
        const std::string directory = Settings().SavesFullDirectory();
        if (Engine::FileSystem::FileExists(JsonSaver::FilePath(directory, Settings().SaveName())))
            KeepDamagedFile(directory, Settings().SaveName(), "the repaired record");
    }

    // As at program start, between tests and between runs played in one process: forgets the save
    // object, the profiles and every subscriber of this type's events, and unsubscribes its
    // deletion handler.
    static void Reset() {
        if (s_deletionHandler) OnSavesDeleted -= *s_deletionHandler;
        s_deletionHandler.reset();
        s_save.reset();
        s_profiles.clear();
        OnBeforeSavingSave = {};
        OnSavedSave = {};
        OnBeforeLoadSave = {};
        OnLoadedSave = {};
        OnBeforeLoadProfile = {};
        OnLoadedProfile = {};
        OnBeforeSavingProfile = {};
        OnSavedProfile = {};
    }

protected:
    GameSaverGeneric() = default;

    template <class... A>
    using SaverEvent = Engine::Event<GameSaverGeneric, void(A...)>;

    static inline SaverEvent<> OnBeforeSavingSave;
    static inline SaverEvent<> OnSavedSave;
    static inline SaverEvent<> OnBeforeLoadSave;
    static inline SaverEvent<> OnLoadedSave;
    static inline SaverEvent<const std::string&> OnBeforeLoadProfile;
    static inline SaverEvent<const std::string&> OnLoadedProfile;
    static inline SaverEvent<const std::string&> OnBeforeSavingProfile;
    static inline SaverEvent<const std::string&> OnSavedProfile;

    // A profile name stays in the list once requested; after a deletion it holds no profile.
    struct ProfileEntry {
        std::string name;
        std::unique_ptr<TProfile> profile;
    };

    static inline std::unique_ptr<TSave> s_save;
    // In the order the names were first requested, which is the order a deletion writes them.
    static inline std::vector<ProfileEntry> s_profiles;

private:
    static void Use() {
        if (s_deletionHandler) return;
        s_deletionHandler.emplace([] { HandleSavesDeleted(); });
        OnSavesDeleted += *s_deletionHandler;
    }

    // Every cached name gets an empty file and the save file too, so the next reads create fresh
    // objects; the events tell listeners about each of those writes.
    static void HandleSavesDeleted() {
        s_save.reset();
        std::vector<std::string> names;
        names.reserve(s_profiles.size());
        for (const ProfileEntry& entry : s_profiles) names.push_back(entry.name);
        for (const std::string& name : names) {
            FindProfile(name)->profile.reset();
            SaveProfile(name);
        }
        SaveChanged();
    }

    template <class T>
    static constexpr bool receives = std::is_base_of_v<ISaveLoadReciever, T>;

    template <class T>
    static void AfterDeserialize(T& object, const std::vector<std::string>& unreadFields) {
        if constexpr (receives<T>) {
            if (!unreadFields.empty()) object.OnUnreadFields(unreadFields);
            object.OnAfterDeserialize();
        }
    }
    template <class T>
    static void BeforeSerialize(T* object) {
        if constexpr (receives<T>)
            if (object) object->OnBeforeSerialize();
    }

    template <class T>
    static std::unique_ptr<T> Copy(const T* object) {
        return object ? std::make_unique<T>(*object) : nullptr;
    }

    template <class T>
    static std::unique_ptr<T> ReadFile(const std::string& fileName) {
        // Once a file could not be read, this run reads none: each would start afresh anyway.
        if (LeavesFilesAlone()) return nullptr;
        const std::string directory = Settings().SavesFullDirectory();
        auto result = JsonSaver::ReadJson<T>(directory, fileName);
        if (result.state == JsonSaver::FileState::Unreadable) {
            LeaveFilesAlone(result.reason);
            return nullptr;
        }
        // The next write replaces whatever did not read: the original stays aside.
        if (result.state == JsonSaver::FileState::Unparsable || !result.unreadFields.empty() ||
            !result.repeatedFields.empty())
            KeepDamagedFile(directory, fileName, result.value ? "the partly read record" : "a fresh record");
        if (result.value) AfterDeserialize(*result.value, result.unreadFields);
        return std::move(result.value);
    }

    static void WriteSave() {
        BeforeSerialize(s_save.get());
        if (auto* store = SaveOverrideStore()) {
            store->SaveObject(s_save.get());
            store->SetDirty();
            return;
        }
        if (LeavesFilesAlone()) return;
        UseFileEncryptionKey();
        WriteFile(
            [] { JsonSaver::SaveToJson(s_save.get(), SavesDirectoryForWriting(), Settings().SaveName()); });
    }

    static void WriteProfile(const std::string& name, TProfile* profile) {
        BeforeSerialize(profile);
        if (auto* store = ProfileOverrideStore(name)) {
            store->SaveObject(profile);
            store->SetDirty();
            return;
        }
        if (LeavesFilesAlone()) return;
        UseFileEncryptionKey();
        WriteFile(
            [&] { JsonSaver::SaveToJson(profile, SavesDirectoryForWriting(), GetProfileFileName(name)); });
    }

    // The editing environment's stand-ins for the disk; never consulted outside it.
    static ScriptableSaveDataGeneric<TSave>* SaveOverrideStore() {
        if (!Engine::Application::isEditor() || !Settings().SaveOverride()) return nullptr;
        auto* store = dynamic_cast<ScriptableSaveDataGeneric<TSave>*>(Settings().SaveOverride());
        // An override for another record type cannot hold this save: the disk serves instead.
        if (!store) Engine::Log::Warning("The save override holds another save type; using the save file");
        return store;
    }
    static ScriptableSaveDataGeneric<TProfile>* ProfileOverrideStore(const std::string& name) {
        if (!Engine::Application::isEditor()) return nullptr;
        return Settings().template TryGetProfileOverride<TProfile>(name);
    }

    static ProfileEntry* FindProfile(const std::string& name) {
        for (ProfileEntry& entry : s_profiles)
            if (entry.name == name) return &entry;
        return nullptr;
    }
    static ProfileEntry& StoreProfile(const std::string& name, std::unique_ptr<TProfile> profile) {
        if (ProfileEntry* entry = FindProfile(name)) {
            entry->profile = std::move(profile);
            return *entry;
        }
        s_profiles.push_back({name, std::move(profile)});
        return s_profiles.back();
    }

    static inline std::optional<Engine::Delegate<void()>> s_deletionHandler;
};

}  // namespace Quillfen::GameSaver
