#pragma once

namespace Engine {

// Short vibrations of the device, where it has a motor the platform reaches (a phone's browser);
// elsewhere a pulse is only counted. The player may switch them off.
class Haptics {
public:
    using Device = void (*)(int milliseconds);

    static bool enabled() { return _enabled; }
    static void enabled(bool value) { _enabled = value; }
    // Vibrates for `milliseconds` (1 to 1000) while enabled; anything else does nothing.
    static void Pulse(int milliseconds);
    // Pulses sent since the last Reset, whether or not a motor felt them.
    static long pulses() { return _pulses; }
    // The platform's motor; null for none.
    static void device(Device value) { _device = value; }
    static void Reset();

private:
    static inline bool _enabled = true;
    static inline long _pulses = 0;
    static inline Device _device = nullptr;
};

}  // namespace Engine
