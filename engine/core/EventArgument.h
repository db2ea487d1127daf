#pragma once

#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/RefTarget.h"

namespace Engine {

// A value handed to a method that content binds to an event: nothing, a flag, a whole number, a
// number, a text, or an object (a game object or a component).
using EventValue = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

// The kind of value a bound method takes, or an event passes when it is raised.
struct EventArgument {
    enum class Kind { None, Bool, Int, Float, String, Object };
    Kind kind = Kind::None;
    RefTarget object{nullptr, {}};  // for Kind::Object: which objects fit

    // In the words of a content error: "no argument", "a whole number", "a Collider", ...
    std::string Describe() const;
    // Whether a value of kind `other` can be passed here: the same kind, and for objects the same type.
    bool Matches(const EventArgument& other) const;

    template <class A>
    static EventArgument Of();
};

namespace Detail {

template <class A>
using ArgumentValue = std::remove_cv_t<std::remove_reference_t<A>>;
// The object type behind a parameter `T&`, `const T&` or `T*`.
template <class A>
using ArgumentObject = std::remove_cv_t<std::remove_pointer_t<ArgumentValue<A>>>;

template <class A>
constexpr bool IsObjectArgument = std::is_base_of_v<Object, ArgumentObject<A>> &&
                                  (std::is_pointer_v<ArgumentValue<A>> || std::is_reference_v<A>);

template <class A>
EventValue ToEventValue(A&& value) {
    using V = ArgumentValue<A>;
    if constexpr (IsObjectArgument<A&&> && std::is_pointer_v<V>) {
        return Ref<Object>(static_cast<Object*>(const_cast<ArgumentObject<A>*>(value)));
    } else if constexpr (IsObjectArgument<A&&>) {
        return Ref<Object>(static_cast<Object*>(const_cast<V*>(&value)));
    } else {
        static_assert(std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                          std::is_same_v<V, std::string>,
                      "an event argument is a bool, an int, a float, a std::string or an object");
        return V(value);
    }
}

// The value for a parameter of type A. An object that is gone reads as null for a pointer and
// throws for a reference, like an empty Ref.
template <class A>
decltype(auto) FromEventValue(const EventValue& value) {
    using V = ArgumentValue<A>;
    if constexpr (IsObjectArgument<A>) {
        using T = ArgumentObject<A>;
        T* object = dynamic_cast<T*>(std::get<Ref<Object>>(value).get());
        if constexpr (std::is_pointer_v<V>) {
            return object;
        } else {
            if (!object)
                throw MissingReferenceError(std::string("the ") + std::string(TypeName<T>()) +
                                            " passed to this method is gone");
            return static_cast<T&>(*object);
        }
    } else {
        return std::get<V>(value);
    }
}

}  // namespace Detail

template <class A>
EventArgument EventArgument::Of() {
    using V = Detail::ArgumentValue<A>;
    if constexpr (Detail::IsObjectArgument<A>)
        return {Kind::Object, RefTarget::Of<Detail::ArgumentObject<A>>()};
    else if constexpr (std::is_same_v<V, bool>)
        return {Kind::Bool};
    else if constexpr (std::is_same_v<V, int>)
        return {Kind::Int};
    else if constexpr (std::is_same_v<V, float>)
        return {Kind::Float};
    else if constexpr (std::is_same_v<V, std::string>)
        return {Kind::String};
    else
        static_assert(sizeof(V) == 0,
                      "an event argument is a bool, an int, a float, a std::string or an object");
}

}  // namespace Engine
