#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/detail/Coroutine.h"

namespace Engine {

class Component;

enum class RoutineWait : std::uint8_t { None, GameTime, RealTime, FixedStep, NextFrame };

// What the scheduler knows of a running routine. It is the coroutine's promise, so the routine
// carries it without any allocation of its own, and it is linked into its owner's list so that
// deactivating the owner's object can stop every routine it runs.
struct RoutineState {
    Component* owner = nullptr;
    RoutineState* prevInOwner = nullptr;
    RoutineState* nextInOwner = nullptr;
    std::uint64_t id = 0;
    RoutineWait wait = RoutineWait::None;
    double wakeAt = 0.0;         // game or real time, per `wait`
    std::uint64_t wakeTick = 0;  // frame or fixed-step number, per `wait`
    bool stopped = false;
};

// The return type of a timed routine: `Routine Blink() { co_await WaitForSeconds(0.5f); ... }`,
// started with `StartRoutine(Blink())`. It does nothing until started.
class Routine {
public:
    struct promise_type : RoutineState {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from free lists kept per size and go back to them, so that steady play, which
        // starts the same few routines over and over (effects that expire, delayed calls), does
        // not allocate.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

// Identifies a started routine for StopRoutine; stays harmless after the routine ends.
struct RoutineId {
    std::uint64_t value = 0;
    friend bool operator==(RoutineId, RoutineId) = default;
};

namespace Detail {
struct RoutineAwaiter {
    RoutineWait wait;
    double amount;  // seconds for time waits
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
}  // namespace Detail

// Resumes once game time has advanced by `seconds` (never in the frame it started waiting).
inline Detail::RoutineAwaiter WaitForSeconds(float seconds) {
    return {RoutineWait::GameTime, seconds};
}
// The same in real time: runs on while the time scale is 0.
inline Detail::RoutineAwaiter WaitForSecondsRealtime(float seconds) {
    return {RoutineWait::RealTime, seconds};
}
// Resumes after the next fixed step's physics.
inline Detail::RoutineAwaiter WaitForFixedStep() {
    return {RoutineWait::FixedStep, 0.0};
}
// Resumes in the next frame's routine phase.
inline Detail::RoutineAwaiter NextFrame() {
    return {RoutineWait::NextFrame, 0.0};
}

// Owns every running routine and resumes each when its wait is over.
class RoutineScheduler {
public:
    static RoutineId Start(Component& owner, Routine routine);
    static void Stop(RoutineState& state);
    // Resumes routines waiting on game time, real time or the next frame.
    static void RunFrame();
    // Resumes routines waiting for a fixed step.
    static void RunFixedStep();
    static std::size_t runningCount();
    // Frees the frames of routines that have ended, without waiting for the next frame (scene
    // unloads, so that nothing of an old scene outlives it).
    static void CollectEnded();
    // Ends every routine at once (scene teardown and tests).
    static void Clear();
};

}  // namespace Engine
