#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

// A callback kept inside a pooled tween or sequence step. Tweens are made by the hundred every
// second, so their actions live in a fixed inline buffer instead of a heap-allocating function
// object: any callable whose captures fit in `capacity` bytes (a `this` and a Ref, an
// Engine::Callback, a few values) is accepted, and a larger one is refused at compile time.
class TweenAction {
public:
    static constexpr std::size_t capacity = 24;

    TweenAction() = default;
    TweenAction(const TweenAction&) = delete;
    TweenAction& operator=(const TweenAction&) = delete;
    TweenAction(TweenAction&& other) noexcept { MoveFrom(other); }
    TweenAction& operator=(TweenAction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    ~TweenAction() { Reset(); }

    template <class F, class D = std::decay_t<F>, class = std::enable_if_t<!std::is_same_v<D, TweenAction>>>
    void Assign(F&& f) {
        static_assert(std::is_invocable_v<D&>, "a tween action takes no arguments");
        static_assert(sizeof(D) <= capacity, "the action captures too much to be stored in a tween");
        static_assert(alignof(D) <= alignof(void*), "the action's captures are over-aligned");
        static_assert(std::is_nothrow_move_constructible_v<D>, "the action must be nothrow-movable");
        Reset();
        ::new (static_cast<void*>(_storage)) D(std::forward<F>(f));
        _ops = &OpsFor<D>::ops;
    }

    explicit operator bool() const { return _ops != nullptr; }
    void operator()() { _ops->invoke(_storage); }
    void Reset() {
        if (_ops) _ops->destroy(_storage);
        _ops = nullptr;
    }

private:
    struct Ops {
        void (*invoke)(void*);
        void (*move)(void* from, void* to);
        void (*destroy)(void*);
    };
    template <class D>
    struct OpsFor {
        static constexpr Ops ops{
            [](void* s) { (*static_cast<D*>(s))(); },
            [](void* from, void* to) {
                ::new (to) D(std::move(*static_cast<D*>(from)));
                static_cast<D*>(from)->~D();
            },
            [](void* s) { static_cast<D*>(s)->~D(); },
        };
    };

    void MoveFrom(TweenAction& other) {
        if (!other._ops) return;
        other._ops->move(other._storage, _storage);
        _ops = other._ops;
        other._ops = nullptr;
    }

    alignas(void*) unsigned char _storage[capacity];
    const Ops* _ops = nullptr;
};

}  // namespace Engine
