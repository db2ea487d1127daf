#pragma once

namespace Engine {

// The engine's process-wide state in one place, so that every test starts as a fresh process
// would: whatever an earlier test loaded, registered, pressed, queued or installed is gone.
class EngineState {
public:
    // Unloads every scene and forgets the scene registry, routines, tweens, the physics world's
    // contacts and layer matrix, the pointer's events and handlers, the screen size, the clocks,
    // the random state, the UI atlas, the renderer's backend and sources, every hook, the main
    // camera override, the ambient light, the application flags and the file system's store and
    // listeners. The engine's layers install themselves again as they are next used. Last, the
    // reset hooks run.
    static void Reset();

    // Adds `hook` to what every later Reset runs: how state kept above the engine (a cache of the
    // game's, keyed by engine objects) goes with the engine's. Hooks stay for the whole process;
    // one is typically added while statics start up.
    static void AddResetHook(void (*hook)());
};

}  // namespace Engine
