#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/TypeName.h"

namespace Engine {

class Component;

// The lifecycle moments that the engine keeps a dispatch list for. A component enters a list only
// when its class overrides that moment, so a moment costs nothing for components without it.
enum class ListedMoment : std::uint8_t { FixedUpdate, Update, ApplicationFocus, ApplicationQuit, Count };

using MomentMask = std::uint8_t;
constexpr MomentMask MaskOf(ListedMoment m) {
    return static_cast<MomentMask>(1u << static_cast<unsigned>(m));
}

// What the engine knows about a component class: its name, which listed moments it overrides,
// whether it listens to pointer gestures, and how to copy one (for templates).
struct ComponentType {
    std::string_view name;           // unqualified class name
    std::string_view qualifiedName;  // with namespaces
    MomentMask moments = 0;
    // Overrides OnPointerDown, OnPointerDrag or OnPointerUp: world picking looks only for objects
    // that have such a component, so a trigger volume or a walking minion never swallows a press.
    bool takesPointer = false;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;

    template <class T>
    static const ComponentType& Of();
};

}  // namespace Engine
