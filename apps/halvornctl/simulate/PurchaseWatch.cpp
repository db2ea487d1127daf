#include "apps/halvornctl/simulate/PurchaseWatch.h"

#include "apps/halvornctl/simulate/PlayerClock.h"
#include "game/core/managers/GameManager.h"

namespace Simulate {

PurchaseWatch::PurchaseWatch() : _answers(std::make_shared<std::vector<Answer>>()) {}

void PurchaseWatch::Follow(Halvorn::Core::Managers::GameManager& game) {
    if (_game.get() == &game) return;
    _game = &game;
    // The controller may outlive the watch by a frame or two at the end of a run: the handler
    // holds the list, not the watch.
    game.onPurchase += [answers = _answers](const Halvorn::Core::Managers::PurchaseOutcome& outcome) {
        answers->push_back({PlayerClock::Now(), outcome});
    };
}

std::vector<PurchaseWatch::Answer> PurchaseWatch::Take() {
    return std::exchange(*_answers, {});
}

}  // namespace Simulate
