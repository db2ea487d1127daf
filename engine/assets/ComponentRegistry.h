#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

// Component types by the name content files use for them; a class is added by declaring it with
// HALVORN_COMPONENT beside it (engine/reflect/Registration.h).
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

}  // namespace Engine
