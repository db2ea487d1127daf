#pragma once

namespace Engine {

// What a backend (headless, desktop window, browser) gives the engine loop. Game code never
// talks to a backend; only the apps choose one.
class Platform {
public:
    virtual ~Platform() = default;
    // Moves window and pointer events into the engine; false once the user asked to quit.
    virtual bool PumpEvents() = 0;
    // Length of the frame about to run, in real seconds.
    virtual float NextFrameSeconds() = 0;
    // Shows the frame just rendered.
    virtual void Present() {}
};

// Runs frames until the platform asks to quit or `maxFrames` frames have run (0: no limit), then
// sends the application-quit moment. Returns the number of frames run.
long RunLoop(Platform& platform, long maxFrames = 0);

}  // namespace Engine
