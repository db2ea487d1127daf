/*
 * Pulls samples from the mixer at the pace of real time, with no device behind it.
 */
#include "engine/audio/SilentOutput.h"

#include <cmath>

#include "engine/audio/Mixer.h"

namespace Engine {

void SilentOutput::Update(Mixer& mixer, float seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0.0f)) return;
    _owed += static_cast<double>(seconds) * Mixer::sampleRate;
    const auto count = static_cast<std::size_t>(std::floor(_owed));
    // The fraction carries over, so short frames do not lose time: 4.41 samples owed mix 4 and
    // keep 0.41.
    _owed -= static_cast<double>(count);
    _buffer.resize(count);
    mixer.Mix(_buffer);
    if (_capturing) _captured.insert(_captured.end(), _buffer.begin(), _buffer.end());
}

}  // namespace Engine
