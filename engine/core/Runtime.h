#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

// Points in the frame where the layers above the core plug in their work.
enum class Phase : std::uint8_t {
    FixedStep,  // after the fixed-step moments of each step: physics integration and contact events
    Input,      // before the frame moments: pointer events
    Animation,  // after routines: tweens and animators
    Render,     // after animation: the draw list and the backend
};

// The engine loop. One Frame() runs, in order:
//   1. pending Start calls
//   2. as many fixed steps as the scaled time asks for, at most maximumFixedStepsPerFrame; each:
//      FixedUpdate moments, FixedStep hooks (physics, contacts), routines waiting for a fixed
//      step, then destruction queued during the step
//   3. Input hooks (pointer events)
//   4. pending Start calls, Update moments
//   5. routines and delayed calls, delayed destructions
//   6. Animation hooks (tweens, animators)
//   7. Render hooks
//   8. deferred destruction, then a requested scene load
// Backends (headless, desktop window, browser) call Frame() with the real time that passed.
class Runtime {
public:
    using Hook = std::function<void()>;

    // Hooks run in phase, then `order`, then registration order. Returns an id for RemoveHook.
    static int AddHook(Phase phase, int order, Hook hook);
    static void RemoveHook(int id);

    static void Frame(float realDeltaSeconds);
    static void SendApplicationFocus(bool hasFocus);
    static void SendApplicationQuit();

private:
    static void RunHooks(Phase phase);
    static void FixedStep();
    struct Entry {
        int id;
        Phase phase;
        int order;
        Hook hook;
    };
    static std::vector<Entry>& Hooks();
};

}  // namespace Engine
