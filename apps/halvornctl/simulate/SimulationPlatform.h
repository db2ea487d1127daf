#pragma once

#include <cstdint>

#include "engine/core/Random.h"
#include "engine/platform/Platform.h"

namespace Simulate {

// No window and frames of a length the simulation picks: short ones while a hand touches the
// screen, so a tap or a drag takes as long as a finger's, and long ones while the player only
// waits, where every frame runs the most fixed steps the loop allows. The game's economy runs on
// the fixed step, so both give it the same steps; only the frame-bound parts (tweens, panels,
// drags) see fewer, longer frames.
class SimulationPlatform final : public Engine::Platform {
public:
    static constexpr float touchFrameSeconds = 1.0f / 60.0f;
    static constexpr float waitFrameSeconds = 0.2f;

    explicit SimulationPlatform(std::uint64_t seed) { Engine::Random::InitState(seed); }

    bool PumpEvents() override { return true; }
    float NextFrameSeconds() override { return _frameSeconds; }

    void touching(bool value) { _frameSeconds = value ? touchFrameSeconds : waitFrameSeconds; }

private:
    float _frameSeconds = waitFrameSeconds;
};

}  // namespace Simulate
