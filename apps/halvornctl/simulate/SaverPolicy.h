#pragma once

#include "apps/halvornctl/simulate/Policy.h"

namespace Simulate {

// A player who thinks before spending: plays the tutorial, the boost and the merges like anyone,
// but buys only the upgrade that adds the most coins per second for each coin it costs, and saves
// up for it while it is too dear. The gains are a player's estimates from what the screen and
// the game's tables tell (see SaverPolicy.cpp); the upgrade the current mission asks for comes
// first, as it would for anyone who reads the mission panel.
class SaverPolicy final : public Policy {
protected:
    void Play(const GameView& view, double income, PlayerHands& hands) override;
};

}  // namespace Simulate
