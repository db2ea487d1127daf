/*
 * Drives each frame as pump, run, present; the frame limit is tested first, so a spent limit pumps
 * no further events.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Runtime.h"

namespace Engine {

long RunLoop(Platform& platform, long maxFrames) {
    long frames = 0;
    while ((maxFrames == 0 || frames < maxFrames) && platform.PumpEvents()) {
        Runtime::Frame(platform.NextFrameSeconds());
        platform.Present();
        ++frames;
    }
    Runtime::SendApplicationQuit();
    return frames;
}

}  // namespace Engine
