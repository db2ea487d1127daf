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
    // listeners. The engine's layers install themselves again as they are next used.
    static void Reset();
};

}  // namespace Engine
