#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/RegistrationName.h"
#include "engine/core/Component.h"

namespace Engine {

// Component types by the name content files use for them. A type registers itself with one line
// at namespace scope in its own .cpp, inside its namespace:
//
//     HALVORN_COMPONENT(Minion);
//
// Content names a type by its class name ("Minion"), or by its qualified name
// ("Halvorn::Core::Enitities::Minion") when two registered classes share a class name.
//
// The registration is a static object in that .cpp, and a linker drops objects of a static library
// that no one references; a component used only by content would vanish. Every program therefore
// links the self-registering libraries whole (cmake/SelfRegistration.cmake does it for all
// executables of the build), so nothing has to be remembered per component or per program.
class ComponentRegistry {
public:
    struct Entry {
        const ComponentType* type;
        std::unique_ptr<Component> (*create)();
    };

    template <class T>
    static void Register() {
        Add({&ComponentType::Of<T>(), [] { return std::unique_ptr<Component>(std::make_unique<T>()); }});
    }

    // Null when no type has that name; `error` then says why (unknown, or which names to use instead).
    static const Entry* Find(std::string_view name, std::string* error = nullptr);
    // The name content should use for a type: its class name unless another type shares it.
    static std::string ContentName(const ComponentType& type);
    // Every registered type, by qualified name.
    static std::vector<const Entry*> All();

private:
    static void Add(Entry entry);
};

struct ComponentRegistration {
    template <class T>
    explicit ComponentRegistration(T*) {
        ComponentRegistry::Register<T>();
    }
};

}  // namespace Engine

#define HALVORN_COMPONENT(Type)                                                              \
    [[maybe_unused]] static const ::Engine::ComponentRegistration HALVORN_REGISTRATION_NAME( \
        halvornComponentRegistration_) {                                                     \
        static_cast<Type*>(nullptr)                                                          \
    }
