#pragma once

#include "apps/halvornctl/simulate/GreedyPolicy.h"

namespace Simulate {

// A player with a life: opens the game at the start of every visit (every `everySeconds` of the
// calendar, from the first moment), plays it as the greedy player for `staySeconds`, and puts it
// away until the next visit. What the game pays for the time between is the game's own doing.
class CheckinPolicy final : public GreedyPolicy {
public:
    CheckinPolicy(double everySeconds, double staySeconds)
        : GreedyPolicy(true), _everySeconds(everySeconds), _staySeconds(staySeconds) {}

    double SecondsAway(const GameView& view) override;

private:
    double _everySeconds;
    double _staySeconds;
};

}  // namespace Simulate
