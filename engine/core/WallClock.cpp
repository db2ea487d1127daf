#include "engine/core/WallClock.h"

#include <chrono>

namespace Engine {

namespace {
std::function<long long()>& replacement() {
    static std::function<long long()> clock;
    return clock;
}
}  // namespace

long long WallClock::Now() {
    if (const auto& clock = replacement()) return clock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void WallClock::Set(std::function<long long()> clock) {
    replacement() = std::move(clock);
}

}  // namespace Engine
