#pragma once

#include <memory>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/TypeName.h"

// How a class becomes known to content by name: one line beside the class, at namespace scope in
// its own .cpp, inside its namespace:
//
//     HALVORN_COMPONENT(Minion);        // templates and scenes place it: "type": "Minion"
//     HALVORN_ASSET(LevelDatabase);     // a data file holds it: "type": "LevelDatabase"
//
// Content names a class by its class name, or by its qualified name when two registered classes
// share one. Looking a class up registers nothing: Resources::LoadAsset<T> of a class never
// declared is an error, said at the first look.
//
// The registration is a static object in that .cpp, and a linker drops objects of a static library
// that no one references; a class used only by content would vanish. Every program therefore links
// the self-registering libraries whole (cmake/SelfRegistration.cmake does it for all executables of
// the build), so nothing has to be remembered per class or per program.

namespace Engine {

template <class T>
struct ComponentRegistration {
    ComponentRegistration() { ComponentRegistry::Register<T>(); }
};

template <class T>
struct AssetRegistration {
    AssetRegistration() {
        AssetRegistry::Add({QualifiedTypeName<T>(),
                            [](const std::string& key) -> void* { return &Resources::Emplace<T>(key); },
                            [](void* asset, FieldVisitor& v) { static_cast<T*>(asset)->Fields(v); },
                            [](void* asset) { AssetFile::Loaded(*static_cast<T*>(asset)); },
                            []() -> std::shared_ptr<void> { return std::make_shared<T>(); }});
    }
};

}  // namespace Engine

// A unique name for a registration object at namespace scope, unique even when several .cpp files
// are compiled as one translation unit (the unity build).
#define HALVORN_REGISTRATION_CONCAT2(a, b) a##b
#define HALVORN_REGISTRATION_CONCAT(a, b) HALVORN_REGISTRATION_CONCAT2(a, b)
#define HALVORN_REGISTRATION_NAME(prefix) HALVORN_REGISTRATION_CONCAT(prefix, __COUNTER__)

#define HALVORN_COMPONENT(Type)                                                                    \
    [[maybe_unused]] static const ::Engine::ComponentRegistration<Type> HALVORN_REGISTRATION_NAME( \
        halvornComponentRegistration_)

#define HALVORN_ASSET(Type)                                                                    \
    [[maybe_unused]] static const ::Engine::AssetRegistration<Type> HALVORN_REGISTRATION_NAME( \
        halvornAssetRegistration_)
