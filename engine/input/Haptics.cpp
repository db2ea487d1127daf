/*
 * Drops pulses while disabled or out of range, counts the rest, then passes them to the device.
 */
#include "engine/input/Haptics.h"

namespace Engine {

void Haptics::Pulse(int milliseconds) {
    if (!_enabled || milliseconds < 1 || milliseconds > 1000) return;
    ++_pulses;
    if (_device) _device(milliseconds);
}

void Haptics::Reset() {
    _enabled = true;
    _pulses = 0;
    _device = nullptr;
}

}  // namespace Engine
