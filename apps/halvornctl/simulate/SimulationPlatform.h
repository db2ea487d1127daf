#pragma once

#include <cstdint>

#include "engine/core/Random.h"
#include "engine/platform/Platform.h"

namespace Simulate {

// No window and frames of a length the simulation picks: short ones while a hand touches the
// screen, so a tap or a drag takes as long as a finger's, and long ones while the player only
// waits, where every frame runs the most fixed steps the loop allows. The game's economy runs on
// the fixed step, so both give it the same steps; only the frame-bound parts (tweens, panels,
// drags) see fewer, longer frames. The tutorial is the exception: it stops the clock in the
// middle of a step, and a long frame would still run the rest of its steps after the stop, so it
// is played in short frames throughout, as the game plays it.
class SimulationPlatform final : public Engine::Platform {
public:
    static constexpr float touchFrameSeconds = 1.0f / 60.0f;
    static constexpr float waitFrameSeconds = 0.2f;

    explicit SimulationPlatform(std::uint64_t seed) { Engine::Random::InitState(seed); }

    bool PumpEvents() override { return true; }
    float NextFrameSeconds() override { return frameSeconds(); }

    void touching(bool value) { _touching = value; }
    void inTutorial(bool value) { _inTutorial = value; }

private:
    bool _touching = false;
    bool _inTutorial =
        true;  // until a look says otherwise: the scene starts in a short frame, as the game's does
    float frameSeconds() const { return _touching || _inTutorial ? touchFrameSeconds : waitFrameSeconds; }
};

}  // namespace Simulate
