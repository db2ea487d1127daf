#pragma once

#include <cstddef>
#include <limits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

// `dynamic_cast<T*>(&component)`, remembered for each class it has met. Look-ups ask the same few
// classes the same question for every object on every frame (the canvas walks, the physics'
// bodies), and a cast compares class names on each try; where the T sits in a class never changes.
template <class T>
T* CastByClass(Component& component) {
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;  // from the component to its T; notT when it has none
    };
    static constexpr std::ptrdiff_t notT = std::numeric_limits<std::ptrdiff_t>::min();
    static std::vector<Known> known;  // one UI thread; grows only with the classes met
    const std::type_info* type = &typeid(component);
    char* at = reinterpret_cast<char*>(&component);
    for (const Known& k : known)
        if (k.type == type) return k.offset == notT ? nullptr : reinterpret_cast<T*>(at + k.offset);
    T* cast = dynamic_cast<T*>(&component);
    known.push_back({type, cast ? reinterpret_cast<char*>(cast) - at : notT});
    return cast;
}

}  // namespace Engine
