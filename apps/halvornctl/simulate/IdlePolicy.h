#pragma once

#include "apps/halvornctl/simulate/Policy.h"

namespace Simulate {

// A player who does the tutorial, then puts the phone away: what the game earns on its own.
class IdlePolicy final : public Policy {
protected:
    void Play(const GameView& view, double /*income*/, PlayerHands& hands) override { PlayTutorialStep(view, hands); }
};

}  // namespace Simulate
