/*
 * Tries its moves in a fixed order, tutorial, boost, merge, purchase, and stops at the first that
 * reports it acted, so coins are spent only when nothing earlier applied.
 */
#include "apps/halvornctl/simulate/GreedyPolicy.h"

namespace Simulate {

void GreedyPolicy::Play(const GameView& view, double /*income*/, PlayerHands& hands) {
    if (PlayTutorialStep(view, hands)) return;
    if ((_boosts && BoostWhenOff(view, hands)) || MergeAPair(view, hands)) return;
    // -1 means nothing is buyable; on equal prices the lower type wins.
    int cheapest = -1;
    for (int type = 0; type < 4; ++type)
        if (Buyable(type, view) &&
            (cheapest < 0 || view.upgrades[static_cast<std::size_t>(type)].price <
                                 view.upgrades[static_cast<std::size_t>(cheapest)].price))
            cheapest = type;
    if (cheapest >= 0) Buy(cheapest, view, hands);
}

}  // namespace Simulate
