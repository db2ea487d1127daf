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
    // At the end of every fixed step and frame, after the moments of objects being destroyed and
    // before they are freed: what was queued for others to hear (a contact ended because a
    // collider was switched off or destroyed) goes out while everything it names still exists.
    Settle,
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
//   8. deferred destruction (with the Settle hooks), then a requested scene load
// Backends (headless, desktop window, browser) call Frame() with the real time that passed.
class Runtime {
public:
    using Hook = std::function<void()>;

    // Hooks run in phase, then `order`, then registration order. Returns an id for RemoveHook.
    // A hook may add and remove hooks while it runs: a hook removed then does not run again, not
    // even later in the same phase; one added joins from the next time its phase runs.
    static int AddHook(Phase phase, int order, Hook hook);
    static void RemoveHook(int id);
    // Whether the hook is still registered (or waiting to be); ids are never reused, so a layer
    // that installs itself lazily can tell that a reset took its hook away.
    static bool HasHook(int id);
    // Takes every hook away, as at start-up; part of the engine's reset between tests.
    static void ClearHooks();

    static void Frame(float realDeltaSeconds);
    static void SendApplicationFocus(bool hasFocus);
    static void SendApplicationQuit();

private:
    friend class Scene;
    static void RunHooks(Phase phase);
    static void FixedStep();
    struct Entry {
        int id;
        Phase phase;
        int order;
        Hook hook;
        bool removed = false;
    };
    static void Insert(Entry entry);
    static void ApplyQueuedHookChanges();
    static inline std::vector<Entry> _hooks;
    // Changes made while hooks run: the list being walked holds the running std::function.
    static inline std::vector<Entry> _added;
    static inline int _walking = 0;
};

}  // namespace Engine
