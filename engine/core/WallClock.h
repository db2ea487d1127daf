#pragma once

#include <functional>

namespace Engine {

// The calendar time, for what depends on how long the player was away: whole seconds since
// 1970-01-01 UTC. Tests and the simulator put a clock of their own in its place; the player's
// own clock may be set anywhere, so callers never trust it to run forwards.
class WallClock {
public:
    static long long Now();
    // Replaces the system's clock, with no time away added; an empty function puts it back.
    static void Set(std::function<long long()> clock);
    static void Reset() { Set({}); }
    // Moves the calendar on by `seconds` from now on, on top of whichever clock it reads: the time
    // a scripted player spends away, which no frame runs through.
    static void Advance(long long seconds);
};

}  // namespace Engine
