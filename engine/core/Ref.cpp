/*
 * Builds and throws the error for dereferencing an empty reference, quoting the field name when
 * one was set and the type alone otherwise.
 */
#include "engine/core/Ref.h"

#include <fmt/format.h>

namespace Engine {

void RefBase::ThrowEmpty(std::string_view typeName) const {
    if (_field)
        throw MissingReferenceError(fmt::format(
            "the {} referenced by '{}' is missing: it was destroyed or never set", typeName, _field));
    throw MissingReferenceError(
        fmt::format("the {} reference is empty: its target was destroyed or never set", typeName));
}

}  // namespace Engine
