/*
 * Reads the replacement clock when one is set and the system clock otherwise, then adds the
 * seconds gathered by Advance, which Set clears.
 */
#include "engine/core/WallClock.h"

#include <chrono>

namespace Engine {

namespace {
// Built on first use, so it is ready even during static initialization.
std::function<long long()>& replacement() {
    static std::function<long long()> clock;
    return clock;
}
long long advanced = 0;
}  // namespace

long long WallClock::Now() {
    if (const auto& clock = replacement()) return clock() + advanced;
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
               .count() +
           advanced;
}

void WallClock::Set(std::function<long long()> clock) {
    replacement() = std::move(clock);
    advanced = 0;
}

void WallClock::Advance(long long seconds) {
    advanced += seconds;
}

}  // namespace Engine
