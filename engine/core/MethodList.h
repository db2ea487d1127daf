#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventArgument.h"

namespace Engine {

// A method that content may bind to an event: its name, the argument it takes, and how to call it
// on an object of its class (a component, or a game object itself).
struct InvocableMethod {
    std::string name;
    EventArgument argument;
    std::function<void(Object&, const EventValue&)> call;
};

// The methods of a component class that content may call from events, declared next to its fields
// in an override of Component::Methods:
//
//     void Methods(Engine::MethodList& m) override {
//         m("Upgrade", &Shop::Upgrade);        // no argument
//         m("AddCoins", &Shop::AddCoins);      // void AddCoins(int): content gives the number
//         m("Hit", &Shop::Hit);                // void Hit(Engine::Collider&): an object
//     }
//
// A method takes nothing, or one bool, int, float, std::string (by value or const reference), or
// object (`T&` or `T*` for a game object or component type T); what it returns is ignored.
class MethodList {
public:
    template <class T, class R>
    void operator()(const char* name, R (T::*method)()) {
        Add<T>(name, EventArgument{}, [method](T& self, const EventValue&) { (self.*method)(); });
    }
    template <class T, class R>
    void operator()(const char* name, R (T::*method)() const) {
        Add<T>(name, EventArgument{}, [method](T& self, const EventValue&) { (self.*method)(); });
    }
    template <class T, class R, class A>
    void operator()(const char* name, R (T::*method)(A)) {
        Add<T>(name, EventArgument::Of<A>(), [method](T& self, const EventValue& value) {
            (self.*method)(Detail::FromEventValue<A>(value));
        });
    }
    template <class T, class R, class A>
    void operator()(const char* name, R (T::*method)(A) const) {
        Add<T>(name, EventArgument::Of<A>(), [method](T& self, const EventValue& value) {
            (self.*method)(Detail::FromEventValue<A>(value));
        });
    }

    // Null when the class declares no method of that name.
    const InvocableMethod* Find(std::string_view name) const {
        for (const InvocableMethod& m : _methods)
            if (m.name == name) return &m;
        return nullptr;
    }
    const std::vector<InvocableMethod>& methods() const { return _methods; }

    // The methods `component`'s class declares.
    static MethodList Of(Component& component) {
        MethodList list;
        component.Methods(list);
        return list;
    }
    // What content may call on a game object itself (component "GameObject"): SetActive.
    static MethodList OfGameObject();

private:
    template <class T, class F>
    void Add(const char* name, EventArgument argument, F call) {
        static_assert(std::is_base_of_v<Component, T>, "methods bound from content belong to components");
        _methods.push_back({name, argument, [call](Object& o, const EventValue& value) {
                                call(static_cast<T&>(static_cast<Component&>(o)), value);
                            }});
    }

    std::vector<InvocableMethod> _methods;
};

}  // namespace Engine
