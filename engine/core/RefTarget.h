#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace Engine {

// What a reference may point at: `accepts` checks a candidate, `typeName` names the type in
// messages. Ref fields and event arguments that are objects describe their type with it.
struct RefTarget {
    bool (*accepts)(Object* target);
    std::string_view typeName;

    template <class T>
    static RefTarget Of() {
        return {[](Object* target) { return target == nullptr || dynamic_cast<T*>(target) != nullptr; },
                TypeName<T>()};
    }
};

}  // namespace Engine
