#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/assets/AssetFile.h"
#include "engine/assets/RegistrationName.h"
#include "engine/assets/Resources.h"
#include "engine/core/TypeName.h"

namespace Engine {

// Typed asset classes (data assets, materials, ...) by the name their files give in "type", so that
// a whole content tree can be loaded and checked without knowing in advance what each file holds.
// A class registers itself with one line at namespace scope in its .cpp (linked whole like
// components, see ComponentRegistry):
//
//     HALVORN_ASSET(MissionDatabase);
class AssetRegistry {
public:
    struct Entry {
        std::string_view name;
        // Puts a default-constructed asset into Resources under `key` and returns it.
        void* (*emplace)(const std::string& key);
        AssetFile::FieldsFn fields;
        void (*loaded)(void* asset);
    };

    template <class T>
    static void Register() {
        entries().emplace(
            std::string(TypeName<T>()),
            Entry{TypeName<T>(), [](const std::string& key) -> void* { return &Resources::Emplace<T>(key); },
                  [](void* asset, FieldVisitor& v) { static_cast<T*>(asset)->Fields(v); },
                  [](void* asset) { AssetFile::Loaded(*static_cast<T*>(asset)); }});
    }
    static const Entry* Find(std::string_view name);

private:
    static std::map<std::string, Entry, std::less<>>& entries();
};

struct AssetRegistration {
    template <class T>
    explicit AssetRegistration(T*) {
        AssetRegistry::Register<T>();
    }
};

}  // namespace Engine

#define HALVORN_ASSET(Type)                                                              \
    [[maybe_unused]] static const ::Engine::AssetRegistration HALVORN_REGISTRATION_NAME( \
        halvornAssetRegistration_) {                                                     \
        static_cast<Type*>(nullptr)                                                      \
    }
