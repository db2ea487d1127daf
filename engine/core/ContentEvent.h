#pragma once

#include "engine/core/Callback.h"
#include "engine/core/ContentEventBase.h"
#include "engine/core/Guard.h"

namespace Engine {

// An event that designers bind in content and code subscribes to. Content lists, in the field,
// which methods to call: object and component are found like a Ref, the method by the name its
// class declares in Methods() (see MethodList), each with an optional fixed argument:
//
//     "onClick": [ { "object": "HUD", "component": "Shop", "method": "AddCoins", "argument": 250 } ]
//
// ContentEvent<> passes nothing when raised; ContentEvent<A> is raised with one value (a bool, int,
// float, std::string or an object such as `Collider&`), which goes to every bound method that takes
// an A and has no fixed argument.
//
// Raising calls the bound methods in content order, then the handlers code added with `+=`, each
// on its own: one that throws is logged and the others still run. A bound target that has been
// destroyed is skipped with a warning. Copying (Instantiate) copies both lists, and bindings to
// objects inside a copied template move to the copy, like Refs.
template <class... A>
class ContentEvent final : public ContentEventBase {
    static_assert(sizeof...(A) <= 1, "a content event passes at most one value");

public:
    using Handler = Delegate<void(A...)>;

    ContentEvent() : ContentEventBase(RaisedArgument()) {}
    // Names the event in messages before any field list has been walked (objects built by code).
    explicit ContentEvent(const char* name) : ContentEvent() { fieldName(name); }

    // The handlers code adds; content's bindings are not touched by these.
    ContentEvent& operator+=(Handler h) {
        _handlers += std::move(h);
        return *this;
    }
    ContentEvent& operator-=(const Handler& h) {
        _handlers -= h;
        return *this;
    }
    ContentEvent& operator=(Handler h) {
        _handlers = std::move(h);
        return *this;
    }
    ContentEvent& operator=(std::nullptr_t) {
        _handlers = nullptr;
        return *this;
    }

    // Raises the event; a handler's error is logged with the field's name.
    void operator()(A... args) const {
        CallBindings(RaisedValue(args...));
        const Callback<void(A...)> handlers = _handlers;
        for (std::size_t i = 0; i < handlers.size(); ++i)
            RunGuarded(displayName(), [&] { handlers[i](args...); });
    }
    // Raises the event on behalf of `owner`, whose name a handler's error is logged with.
    void Raise(const Component& owner, A... args) const {
        CallBindings(RaisedValue(args...));
        const Callback<void(A...)> handlers = _handlers;
        for (std::size_t i = 0; i < handlers.size(); ++i)
            RunGuarded(owner, displayName(), [&] { handlers[i](args...); });
    }

    bool empty() const { return bindings().empty() && _handlers.empty(); }
    const Callback<void(A...)>& handlers() const { return _handlers; }

private:
    static EventArgument RaisedArgument() {
        if constexpr (sizeof...(A) == 0)
            return {};
        else
            return EventArgument::Of<A...>();
    }
    template <class... V>
    static EventValue RaisedValue(V&&... values) {
        if constexpr (sizeof...(V) == 0)
            return {};
        else
            return Detail::ToEventValue(std::forward<V>(values)...);
    }

    Callback<void(A...)> _handlers;
};

}  // namespace Engine
