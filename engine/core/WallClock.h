#pragma once

#include <functional>

namespace Engine {

// The calendar time, for what depends on how long the player was away: whole seconds since
// 1970-01-01 UTC. Tests and the simulator put a clock of their own in its place; the player's
// own clock may be set anywhere, so callers never trust it to run forwards.
class WallClock {
public:
    static long long Now();
    // Replaces the system's clock; an empty function puts it back.
    static void Set(std::function<long long()> clock);
    static void Reset() { Set({}); }
};

}  // namespace Engine
