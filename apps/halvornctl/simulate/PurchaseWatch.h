#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/managers/GameManager.h"
#include "game/core/managers/PurchaseOutcome.h"

namespace Simulate {

// The game's own answers to the purchase taps, heard from the game scene's controller: what was
// charged and what it gave, instead of what an onlooker could guess from the levels on screen. A
// new level brings a new controller, so the watch follows whichever one the player looks at.
class PurchaseWatch {
public:
    struct Answer {
        double time = 0.0;  // the player's clock
        Halvorn::Core::Managers::PurchaseOutcome outcome;
    };

    PurchaseWatch();
    // Listens to this controller from now on, unless it is the one already heard.
    void Follow(Halvorn::Core::Managers::GameManager& game);
    // The answers since the last call, oldest first.
    std::vector<Answer> Take();

private:
    Engine::Ref<Halvorn::Core::Managers::GameManager> _game;
    std::shared_ptr<std::vector<Answer>> _answers;
};

}  // namespace Simulate
