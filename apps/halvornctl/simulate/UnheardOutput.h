#pragma once

#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"

namespace Simulate {

// A run nobody listens to: the mixer's voices move on with the player's clock and end when they
// would, so the game's sounds are refused and counted as they would be, but no sample is worked
// out. Mixing was a fifth of a crowded run's time.
class UnheardOutput final : public Engine::AudioOutput {
public:
    bool Start() override { return _started = true; }
    bool started() const override { return _started; }
    void Update(Engine::Mixer& mixer, float seconds) override {
        if (!(seconds > 0.0f)) return;
        _owed += static_cast<double>(seconds) * Engine::Mixer::sampleRate;
        const double whole = std::floor(_owed);
        _owed -= whole;
        mixer.Advance(static_cast<std::size_t>(whole));
    }

private:
    double _owed = 0.0;  // samples of play not yet passed on
    bool _started = false;
};

}  // namespace Simulate
