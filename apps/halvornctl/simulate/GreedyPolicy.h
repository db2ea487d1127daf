#pragma once

#include "apps/halvornctl/simulate/Policy.h"

namespace Simulate {

// A new player who wants everything now: finishes the tutorial, keeps the boost running, merges
// every pair of equal spawners and buys the cheapest upgrade it can afford, one a moment.
class GreedyPolicy final : public Policy {
protected:
    void Play(const GameView& view, double income, PlayerHands& hands) override;
};

}  // namespace Simulate
