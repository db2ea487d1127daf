#pragma once

#include "apps/halvornctl/simulate/Policy.h"

namespace Simulate {

// A new player who wants everything now: finishes the tutorial, keeps the boost running, merges
// every pair of equal spawners and buys the cheapest upgrade it can afford, one a moment. Without
// `boosts` it is the same player who never taps the boost once the tutorial has had its tap: what
// the game pays to someone who plays without it.
class GreedyPolicy : public Policy {
public:
    explicit GreedyPolicy(bool boosts) : _boosts(boosts) {}

protected:
    void Play(const GameView& view, double income, PlayerHands& hands) override;

private:
    bool _boosts;
};

}  // namespace Simulate
