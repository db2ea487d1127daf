/*
 * Drives frames on a backend: events come in before the runtime and audio advance by the same
 * seconds, and presenting comes last.
 */
#include "engine/platform/Platform.h"

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"

namespace Engine {

bool RunFrame(Platform& platform) {
    if (!platform.PumpEvents()) return false;
    const float seconds = platform.NextFrameSeconds();
    Runtime::Frame(seconds);
    Audio::Update(seconds);
    platform.Present();
    return true;
}

long RunLoop(Platform& platform, long maxFrames) {
    long frames = 0;
    while ((maxFrames == 0 || frames < maxFrames) && RunFrame(platform)) ++frames;
    // This is also sent when the frame limit ends the loop.
    Runtime::SendApplicationQuit();
    return frames;
}

}  // namespace Engine
