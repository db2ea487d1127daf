#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/math/Vector.h"
#include "game/core/data/UpgradeType.h"

namespace Halvorn::Core::Data {

// Prices of the four upgrades and what purchases unlock. Designers enter a base price and a growth
// factor for the weapon, minion and income upgrades; the price lists follow from those two numbers
// (DeriveCostTables). Weapon-slot prices and the unlock tables are entered by hand. A price of
// positive infinity marks an upgrade with no further level.
//
// Index 0 of every price list is never read: the price looked up is always that of the level being
// bought, current level + 1.
class UpgradeDatabase {
public:
    // A derived list holds at most this many elements (index 0 included).
    static constexpr int maxDerivedCosts = 200;

    float GetUpgradeCost(UpgradeType type, int level) const;
    bool IsMaxUpgradeLevel(UpgradeType type, int level) const;
    // The highest level of `type` that can be bought: the last level with a finite price (0 when
    // none has one).
    int HighestLevel(UpgradeType type) const;
    // The 0-based spawner level index for a minion spawner bought at minion upgrade level `level`.
    int GetMinionLevelSpawn(int level) const;
    // The income multiplier for income level `level`; past the table, its last value.
    float GetIncomeMulitplier(int level) const;

    // Recomputes the weapon, minion and income price lists from their base prices and factors.
    // The asset loader calls it once the fields are read; the game never changes the lists itself.
    void DeriveCostTables();
    // The content loader's hook, called once the asset's file has been read.
    void OnLoaded() { DeriveCostTables(); }
    // 0, then `costBase`, then each price the previous one times `costMult`, rounded up, computed
    // in single precision, up to maxDerivedCosts elements; it stops before a price that overflows.
    static std::vector<float> DerivedCosts(float costBase, float costMult);

    // The designer's fields; the derived price lists are not among them.
    void Fields(Engine::FieldVisitor& v);

    // Derived: the price of weapon level n at index n ("Element 0 is not used").
    std::vector<float> weaponUpgradeCost;
    float weaponUpgradeCostBase = 1.0f;
    float weaponUpgradeCostMult = 0.0f;
    // Derived: the price of the n-th minion spawner bought.
    std::vector<float> minionUpgradeCost;
    float minionUpgradeCostBase = 1.0f;
    float minionUpgradeCostMult = 0.0f;
    // Derived: the price of income level n.
    std::vector<float> incomeUpgradeCost;
    float incomeUpgradeCostBase = 1.0f;
    float incomeUpgradeCostMult = 0.0f;
    // Entered by hand: the price of weapon-slot level n ("Element 0 is not used").
    std::vector<float> weaponSlotUnlockCost;
    // Per game level: x is the weapon standing in slot 0, y the highest weapon that level can unlock.
    std::vector<Engine::Vector2Int> weaponSlotUnlock;
    // Ascending minion upgrade levels from which newly bought spawners come one level higher.
    std::vector<int> minionLevelUnlock;
    // The income multiplier per income level.
    std::vector<float> incomeMultiplier;

private:
    const std::vector<float>* CostList(UpgradeType type) const;
};

}  // namespace Halvorn::Core::Data
