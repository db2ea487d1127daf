/*
 * Puts an argument's kind into words and decides whether two kinds fit each other.
 */
#include "engine/core/EventArgument.h"

#include <fmt/format.h>

namespace Engine {

std::string EventArgument::Describe() const {
    switch (kind) {
        case Kind::None: return "no argument";
        case Kind::Bool: return "true or false";
        case Kind::Int: return "a whole number";
        case Kind::Float: return "a number";
        case Kind::String: return "a string";
        case Kind::Object: return fmt::format("a {}", object.typeName);
    }
    return {};
}

// Objects are compared by type name, not by inheritance: a derived type does not match its base.
bool EventArgument::Matches(const EventArgument& other) const {
    return kind == other.kind && (kind != Kind::Object || object.typeName == other.object.typeName);
}

}  // namespace Engine
