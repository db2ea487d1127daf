#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetFile.h"
#include "engine/assets/FileSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace Engine {

// Data assets and other typed content (materials, ...) by path and type. A path names a file under
// the content root without its extension; its folders are matched in lower case, so
// "Materials/OutlineMask" is content/materials/OutlineMask.json. A data asset's name is its path
// under data/: LoadAsset<T>("GameSaverSettings") is content/data/GameSaverSettings.json.
//
// Assets added in memory (tests, tools) and those of a content tree loaded whole at start-up are
// found first. Once a content root is set but before a whole tree is loaded, a missing asset is
// read from its file on first use; after, the loaded tree is the whole truth. Without a root no
// file is read, so that nothing depends on what the working directory happens to hold. The result
// is nullptr when no asset of that path and type exists (or its file has errors, which are logged).
class Resources {
public:
    template <class T>
    static const T* LoadAsset(std::string_view name) {
        return Find<T>(DataKey(name));
    }
    template <class T>
    static const T* Load(std::string_view path) {
        return Find<T>(Key(path));
    }

    template <class T>
    static T& AddAsset(std::string_view name, T asset) {
        return Emplace<T>(DataKey(name), std::move(asset));
    }
    template <class T>
    static void RemoveAsset(std::string_view name) {
        Erase<T>(DataKey(name));
    }

    // The directory files are read from; empty (none) until set here or by Content::Load.
    static const std::string& contentRoot();
    static void contentRoot(std::string root);
    // Where fonts and sprites are read from: the root of the tree being loaded or in use, so that
    // a check of another tree looks at that tree's own; with none, the shipped content.
    static const std::string& contentFolder();
    // True once a whole content tree is in memory: files are then no longer read one by one.
    static bool treeLoaded();
    static void treeLoaded(bool value);
    // Forgets every asset of every type (content unload, tests).
    static void Clear();
    // Moves on whenever an asset is added, replaced or forgotten: whoever keeps a pointer from
    // LoadAsset across content loads looks it up again when this changed, never reading a freed one.
    static std::uint64_t generation() { return s_generation; }

    // For loaders: the store key of a path, and direct access to the store by key.
    static std::string Key(std::string_view path);
    static std::string DataKey(std::string_view name) { return Key("data/" + std::string(name)); }
    template <class T>
    static T& Emplace(const std::string& key, T asset = T{}) {
        ++s_generation;
        auto& slot = Store<T>()[key];
        slot = std::make_unique<T>(std::move(asset));
        return *slot;
    }
    template <class T>
    static void Erase(const std::string& key) {
        ++s_generation;
        auto& store = Store<T>();
        if (auto it = store.find(key); it != store.end()) store.erase(it);
    }

private:
    static inline std::uint64_t s_generation = 0;

    template <class T>
    using StoreOf = std::map<std::string, std::unique_ptr<T>, std::less<>>;

    template <class T>
    static StoreOf<T>& Store() {
        // Assets that are engine objects (materials) unregister when destroyed, at exit too: the
        // object registry must be made first so that it is taken down after the store.
        if constexpr (std::is_base_of_v<Object, T>) [[maybe_unused]]
            static const auto made = ObjectRegistry::liveCount();
        static StoreOf<T> store;
        [[maybe_unused]] static const bool clearable = (OnClear([] { Store<T>().clear(); }), true);
        return store;
    }
    static void OnClear(void (*clear)());

    // Throws std::logic_error when no class of that name was declared with HALVORN_ASSET.
    static void RequireDeclared(std::string_view qualifiedName);

    template <class T>
    static const T* Find(const std::string& key) {
        [[maybe_unused]] static const bool declared = (RequireDeclared(QualifiedTypeName<T>()), true);
        auto& store = Store<T>();
        if (auto it = store.find(key); it != store.end()) return it->second.get();
        if (treeLoaded() || contentRoot().empty()) return nullptr;
        return ReadFile<T>(key);
    }

    template <class T>
    static const T* ReadFile(const std::string& key) {
        const std::string path = contentRoot() + "/" + key + ".json";
        if (!FileSystem::FileExists(path)) return nullptr;
        // In the store before its fields are read, so that assets that refer to each other resolve.
        T& asset = Emplace<T>(key);
        auto fields = [](void* a, FieldVisitor& v) { static_cast<T*>(a)->Fields(v); };
        if (AssetFile::LoadAndLog(path, QualifiedTypeName<T>(), &asset, fields)) {
            AssetFile::Loaded(asset);
            return &asset;
        }
        Erase<T>(key);
        return nullptr;
    }
};

}  // namespace Engine
