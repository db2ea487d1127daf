/*
 * Drives the engine without a window by calling Runtime::Frame in a loop, passing either the frame
 * length set at construction or the current fixed step.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {

HeadlessPlatform::HeadlessPlatform(float frameSeconds, std::uint64_t seed) : _frameSeconds(frameSeconds) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(frameSeconds > 0.0f)) throw ArgumentError("a headless frame must last longer than zero seconds");
    Random::InitState(seed);
}

void HeadlessPlatform::Frames(long count) {
    for (long i = 0; i < count; ++i) Runtime::Frame(_frameSeconds);
}

void HeadlessPlatform::FixedSteps(long count) {
    for (long i = 0; i < count; ++i) Runtime::Frame(Time::fixedDeltaTime());
}

}  // namespace Engine
