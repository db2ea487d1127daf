#pragma once

#include <functional>
#include <string>

#include "engine/core/EventArgument.h"
#include "engine/core/Ref.h"

namespace Engine {

class Component;

// One entry of a content-bound event: call `method` on the component `target`, with the fixed
// `argument`, or with the value the event is raised with when `passRaised` is set.
struct EventBinding {
    Ref<Object> target;     // the component, or the object for "GameObject"; content resolves it
                            // from an object path and a type
    std::string component;  // the target's type as content names it
    std::string method;
    EventValue argument;
    bool passRaised = false;
    std::function<void(Object&, const EventValue&)> call;
    std::string objectName;  // the target's object, for the warning when it has gone
};

}  // namespace Engine
