#pragma once

#include <cstdint>

#include "engine/platform/Platform.h"

namespace Engine {

// No window: every frame has the same length, so a run is deterministic for a given seed.
// Tests, simulations and tools drive the engine through this.
class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(float frameSeconds = 1.0f / 60.0f, std::uint64_t seed = 1);

    bool PumpEvents() override { return true; }
    float NextFrameSeconds() override { return _frameSeconds; }

    // Runs `count` frames of the set length.
    void Frames(long count);
    // Runs `count` frames that each last exactly one fixed step.
    void FixedSteps(long count);

private:
    float _frameSeconds;
};

}  // namespace Engine
