#pragma once

#include "engine/core/Time.h"

namespace Simulate {

// The player's clock: seconds since the run began by the calendar. While the game is open it is
// the game's own unscaled time, its pauses included; while the player is away it jumps by the
// time away, with no frame run, as a phone in a pocket runs none.
class PlayerClock {
public:
    static double Now() { return Engine::Time::unscaledTimeAsDouble() + _awaySeconds; }
    static void PassAway(double seconds) { _awaySeconds += seconds; }
    // Back to no time away: every run starts its calendar afresh.
    static void Reset() { _awaySeconds = 0.0; }

private:
    static inline double _awaySeconds = 0.0;
};

}  // namespace Simulate
