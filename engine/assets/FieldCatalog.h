#pragma once

#include <string>
#include <vector>

namespace Engine {

// The designer's reference to what content can set: every registered component and asset type
// with its fields (name, kind, rule, default), and the methods components let events call.
// Generated from the same Fields() and Methods() lists that loading uses, so it cannot go stale.
class FieldCatalog {
public:
    struct Field {
        std::string path;          // "_hp", "levels[].name" for the fields of each element of a list
        std::string kind;          // "a number", "a list of", "a reference to a Transform", ...
        std::string rule;          // "at least 0", "the name of a sprite", or empty
        std::string defaultValue;  // as JSON
    };
    struct Method {
        std::string name;
        std::string argument;  // "no argument", "a whole number", ...
    };
    struct Type {
        std::string name;  // as content names it
        std::string qualifiedName;
        bool component = false;  // else a data asset type
        std::vector<Field> fields;
        std::vector<Method> methods;
    };

    // Every registered type, components first, each group by name.
    static std::vector<Type> All();
    // The type content calls `name`; null with `error` set (with the nearest names) when none.
    static const Type* Find(const std::vector<Type>& all, const std::string& name, std::string& error);
    // A readable page of one type.
    static std::string Describe(const Type& type);
};

}  // namespace Engine
