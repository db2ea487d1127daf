#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace Engine {

// No device: the mixer is still run at the speed a speaker would take its samples, so voices end,
// limits hold and counts grow as they would be heard. Headless runs, tests and CI use it; a capture
// keeps the samples for a WAV file.
class SilentOutput final : public AudioOutput {
public:
    bool Start() override { return _started = true; }
    bool started() const override { return _started; }
    void Update(Mixer& mixer, float seconds) override;

    // While capturing, every sample mixed is kept.
    void capturing(bool value) { _capturing = value; }
    const std::vector<std::int16_t>& captured() const { return _captured; }

private:
    std::vector<std::int16_t> _buffer;
    std::vector<std::int16_t> _captured;
    double _owed = 0.0;  // samples of real time not yet mixed
    bool _started = false;
    bool _capturing = false;
};

}  // namespace Engine
