#pragma once

#include "game/core/data/UpgradeType.h"

namespace Halvorn::Core::Managers {

// What one press of a purchase button came to, for whoever watches the economy from outside (the
// balancing tools): whether the game took the coins, and what the purchase acts on before and
// after it, so a purchase that buys nothing shows as one instead of being guessed at.
struct PurchaseOutcome {
    Data::UpgradeType type = Data::UpgradeType::Weapon;
    // Charged and applied; false when the game refused (too dear, no free cell, no slot left) and
    // charged nothing.
    bool made = false;
    float price = 0.0f;  // what was charged
    int levelBefore = 0;
    int levelAfter = 0;
    // What the level gives the player: for weapons the rows of their tables the open weapons fire
    // from, summed (past a table's end a weapon stays on its last row); for spawners the spawners on
    // the field; for income the multiplier; for slots the open weapon slots.
    float before = 0.0f;
    float after = 0.0f;

    bool changedNothing() const { return made && after == before; }
};

}  // namespace Halvorn::Core::Managers
