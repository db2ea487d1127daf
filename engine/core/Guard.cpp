/*
 * Formats a caught exception as one error line and logs it, prefixed with the component's name,
 * class and failed operation, or with just the caller's context string.
 */
#include "engine/core/Guard.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

void ReportComponentError(const Component& c, std::string_view what, const std::exception& e) {
    const std::string_view type = c.type().name;
    Log::Error(fmt::format("{} ({}.{}): {}", c.name(), type.empty() ? "Component" : type, what, e.what()));
}

void ReportError(std::string_view context, const std::exception& e) {
    Log::Error(fmt::format("{}: {}", context, e.what()));
}

}  // namespace Engine
