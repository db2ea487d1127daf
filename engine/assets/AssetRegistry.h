#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetFile.h"

namespace Engine {

// Typed asset classes (data assets, materials, ...) by the name their files give in "type", so that
// a whole content tree can be loaded and checked without knowing in advance what each file holds. A
// class is added by declaring it with HALVORN_ASSET beside it (engine/reflect/Registration.h).
class AssetRegistry {
public:
    struct Entry {
        std::string_view qualifiedName;
        // Puts a default-constructed asset into Resources under `key` and returns it.
        void* (*emplace)(const std::string& key);
        AssetFile::FieldsFn fields;
        void (*loaded)(void* asset);
        // A default-constructed asset outside the store, for tools that look at the field list.
        std::shared_ptr<void> (*make)();
    };

    static void Add(const Entry& entry);
    // Null when no class has that name; `error` then says why.
    static const Entry* Find(std::string_view name, std::string* error = nullptr);
    // The name files should use: the class name unless another asset class shares it.
    static std::string ContentName(std::string_view qualifiedName);
    // Every registered class, by qualified name.
    static std::vector<const Entry*> All();
};

}  // namespace Engine
