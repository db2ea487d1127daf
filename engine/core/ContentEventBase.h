#pragma once

#include <memory>
#include <vector>

#include "engine/core/EventArgument.h"
#include "engine/core/EventBinding.h"

namespace Engine {

class Component;

// The part of every ContentEvent that loading, copying and writing see: the bound methods from
// content and the kind of value the event passes when raised.
class ContentEventBase {
public:
    const char* fieldName() const { return _field; }
    void fieldName(const char* name) { _field = name; }
    // What raising passes to bound methods that take it: nothing, or the event's argument.
    const EventArgument& raised() const { return _raised; }

    const std::vector<EventBinding>& bindings() const;
    void bindings(std::vector<EventBinding> list);

protected:
    explicit ContentEventBase(EventArgument raised) : _raised(raised) {}

    // Calls every bound method in order. A target that has gone is skipped with a warning naming
    // the field; one that throws is logged with its object's name, and the rest still run.
    void CallBindings(const EventValue& raised) const;
    const char* displayName() const { return _field ? _field : "event"; }

private:
    EventArgument _raised;
    // Shared and replaced whole, so a raise walks the list as it was when the raise began.
    std::shared_ptr<const std::vector<EventBinding>> _bindings;
    const char* _field = nullptr;
};

}  // namespace Engine
