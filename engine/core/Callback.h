#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

namespace Detail {
std::uint64_t NextDelegateId();
}

// One handler of a callback: any callable, or a member function bound to an object with Bind().
// Two bound handlers are equal when they name the same object and method; a plain callable is
// equal only to copies of itself, so `-=` takes the very handler that `+=` was given.
template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_r_v<R, F&, A...>>>
    Delegate(F&& f) : _fn(std::forward<F>(f)), _id(Detail::NextDelegateId()) {}

    R operator()(A... args) const { return _fn(std::forward<A>(args)...); }

    bool bound() const { return _methodSize != 0; }
    // The object a bound handler calls into; empty for plain callables and for destroyed targets.
    Ref<Object> target() const {
        Ref<Object> r;
        r.RebindUnchecked(ObjectRegistry::Resolve(_target));
        return r;
    }
    ObjectHandle targetHandle() const { return _target; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.bound() != b.bound()) return false;
        if (!a.bound()) return a._id == b._id;
        return a._target == b._target && a._methodSize == b._methodSize &&
               std::memcmp(a._method.data(), b._method.data(), a._methodSize) == 0;
    }

    template <class T, class M>
    static Delegate MakeBound(T& object, M method) {
        static_assert(sizeof(M) <= 16, "member pointer larger than expected");
        Ref<T> ref(object);
        Delegate d([ref, method](A... args) -> R { return (ref.Value().*method)(std::forward<A>(args)...); });
        d._target = object.handle();
        d._methodSize = sizeof(M);
        std::memcpy(d._method.data(), &method, sizeof(M));
        return d;
    }

private:
    std::function<R(A...)> _fn;
    std::uint64_t _id = 0;
    ObjectHandle _target;
    std::size_t _methodSize = 0;
    std::array<unsigned char, 16> _method{};
};

// Binds a member function to an object as a callback handler: `onDeath += Bind(*this, &Me::OnDeath)`.
template <class T, class C, class R, class... A, class = std::enable_if_t<std::is_base_of_v<C, T>>>
Delegate<R(A...)> Bind(T& object, R (C::*method)(A...)) {
    return Delegate<R(A...)>::MakeBound(object, method);
}
template <class T, class C, class R, class... A, class = std::enable_if_t<std::is_base_of_v<C, T>>>
Delegate<R(A...)> Bind(T& object, R (C::*method)(A...) const) {
    return Delegate<R(A...)>::MakeBound(object, method);
}

// An ordered list of handlers held in a public `on...` field. Raising calls every handler in order
// and yields the last one's value (a value-initialised R when there is none). The list is shared:
// copies of a callback and a raise in progress hold it too. A change copies it only while it is
// shared, so a handler that changes the list while it is being raised affects the next raise, not
// this one, and a callback nobody else holds grows in place (n subscriptions cost O(n), not O(n^2)).
template <class Sig>
class Callback;

template <class R, class... A>
class Callback<R(A...)> {
public:
    using Handler = Delegate<R(A...)>;

    Callback() = default;
    Callback(Handler h) { *this = std::move(h); }

    Callback& operator+=(Handler h) {
        Own().push_back(std::move(h));
        return *this;
    }
    // Removes the last handler equal to `h`, if any.
    Callback& operator-=(const Handler& h) {
        if (!_list) return *this;
        for (std::size_t i = _list->size(); i-- > 0;) {
            if ((*_list)[i] == h) {
                List& list = Own();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                if (list.empty()) _list.reset();
                break;
            }
        }
        return *this;
    }
    // Replaces the whole list with this one handler.
    Callback& operator=(Handler h) {
        _list = std::make_shared<List>(List{std::move(h)});
        return *this;
    }
    Callback& operator=(std::nullptr_t) {
        _list.reset();
        return *this;
    }

    R operator()(A... args) const {
        const std::shared_ptr<const List> list = _list;  // keeps this raise's list whatever handlers change
        if constexpr (std::is_void_v<R>) {
            if (!list) return;
            for (const Handler& h : *list) h(args...);
        } else {
            R result{};
            if (!list) return result;
            for (const Handler& h : *list) result = h(args...);
            return result;
        }
    }

    bool empty() const { return !_list || _list->empty(); }
    std::size_t size() const { return _list ? _list->size() : 0; }
    const Handler& operator[](std::size_t i) const { return _list->at(i); }

    // The live objects that bound handlers point at, in handler order.
    std::vector<Ref<Object>> Targets() const {
        std::vector<Ref<Object>> out;
        if (!_list) return out;
        for (const Handler& h : *_list)
            if (h.bound() && h.target()) out.push_back(h.target());
        return out;
    }
    bool Contains(const Handler& h) const {
        if (!_list) return false;
        for (const Handler& x : *_list)
            if (x == h) return true;
        return false;
    }

private:
    using List = std::vector<Handler>;

    // The list, unshared, ready to change: a copy only when someone else (a copy of this callback,
    // a raise under way) still holds the current one. Everything runs on the main thread, so the
    // use count cannot change between the test and the change.
    List& Own() {
        if (!_list)
            _list = std::make_shared<List>();
        else if (_list.use_count() > 1)
            _list = std::make_shared<List>(*_list);
        return *_list;
    }

    std::shared_ptr<List> _list;
};

// A callback that only its owner may raise or assign; everyone else subscribes and unsubscribes.
template <class Owner, class Sig>
class Event;

template <class Owner, class R, class... A>
class Event<Owner, R(A...)> {
    friend Owner;

public:
    using Handler = Delegate<R(A...)>;

    Event() = default;
    Event& operator+=(Handler h) {
        _callback += std::move(h);
        return *this;
    }
    Event& operator-=(const Handler& h) {
        _callback -= h;
        return *this;
    }
    bool empty() const { return _callback.empty(); }
    std::size_t size() const { return _callback.size(); }
    std::vector<Ref<Object>> Targets() const { return _callback.Targets(); }

private:
    Event& operator=(Handler h) {
        _callback = std::move(h);
        return *this;
    }
    R operator()(A... args) const { return _callback(std::forward<A>(args)...); }

    Callback<R(A...)> _callback;
};

}  // namespace Engine
