/*
 * Answers what an upgrade costs, how far it can go and what a level brings, from one table per
 * question. The cost queries all reach their price list through CostList. Three of those lists are
 * computed, not loaded, so DeriveCostTables has to run after the fields are read; before that they
 * are empty and their upgrades count as fully bought.
 */
#include "game/core/data/UpgradeDatabase.h"
#include "engine/reflect/Registration.h"

#include <cmath>
#include <limits>

namespace Halvorn::Core::Data {

HALVORN_ASSET(UpgradeDatabase);

const std::vector<float>* UpgradeDatabase::CostList(UpgradeType type) const {
    switch (type) {
        case UpgradeType::Weapon: return &weaponUpgradeCost;
        case UpgradeType::Minion: return &minionUpgradeCost;
        case UpgradeType::Income: return &incomeUpgradeCost;
        case UpgradeType::WeaponSlot: return &weaponSlotUnlockCost;
    }
    // Reached only by a value outside the enum; the callers treat null as an upgrade that cannot
    // be bought.
    return nullptr;
}

int UpgradeDatabase::HighestLevel(UpgradeType type) const {
    const std::vector<float>* costs = CostList(type);
    if (!costs) return 0;
    // Walks back over infinite prices at the end: {0, 10, 20, infinity} gives 2. An empty list
    // starts at -1 and skips the loop.
    for (int level = static_cast<int>(costs->size()) - 1; level > 0; --level)
        if (std::isfinite((*costs)[static_cast<std::size_t>(level)])) return level;
    return 0;
}

// Judges by the list's length alone: with four elements, level 3 is not past the end and 4 is.
bool UpgradeDatabase::IsMaxUpgradeLevel(UpgradeType type, int level) const {
    const std::vector<float>* costs = CostList(type);
    return !costs || level >= static_cast<int>(costs->size());
}

float UpgradeDatabase::GetUpgradeCost(UpgradeType type, int level) const {
    if (IsMaxUpgradeLevel(type, level)) return std::numeric_limits<float>::infinity();
    // The test above has already ruled out a null list. A negative level passes it and makes at()
    // throw.
    return CostList(type)->at(static_cast<std::size_t>(level));
}

int UpgradeDatabase::GetMinionLevelSpawn(int level) const {
    int count = 0;
    // Counts the thresholds reached: with {5, 10}, level 4 gives 0, level 5 gives 1 and level 12
    // gives 2. The early break relies on ascending order.
    for (const int threshold : minionLevelUnlock) {
        if (level < threshold) break;
        ++count;
    }
    return count;
}

float UpgradeDatabase::GetIncomeMulitplier(int level) const {
    // An empty table or a negative level ends in std::out_of_range from at().
    if (level >= static_cast<int>(incomeMultiplier.size()))
        return incomeMultiplier.at(incomeMultiplier.size() - 1);
    return incomeMultiplier.at(static_cast<std::size_t>(level));
}

std::vector<float> UpgradeDatabase::DerivedCosts(float costBase, float costMult) {
    std::vector<float> costs{0.0f, costBase};
    costs.reserve(maxDerivedCosts);
    while (static_cast<int>(costs.size()) < maxDerivedCosts) {
        // Each step grows the already rounded price, so rounding compounds: base 10 and factor
        // 1.15 give 10, 12, 14, 17.
        const float product = costs.back() * costMult;
        const float next = std::ceil(product);
        if (std::isinf(next)) break;
        costs.push_back(next);
    }
    return costs;
}

void UpgradeDatabase::DeriveCostTables() {
    weaponUpgradeCost = DerivedCosts(weaponUpgradeCostBase, weaponUpgradeCostMult);
    minionUpgradeCost = DerivedCosts(minionUpgradeCostBase, minionUpgradeCostMult);
    incomeUpgradeCost = DerivedCosts(incomeUpgradeCostBase, incomeUpgradeCostMult);
}

void UpgradeDatabase::Fields(Engine::FieldVisitor& v) {
    v("weaponUpgradeCostBase", weaponUpgradeCostBase);
    v("weaponUpgradeCostMult", weaponUpgradeCostMult);
    v("minionUpgradeCostBase", minionUpgradeCostBase);
    v("minionUpgradeCostMult", minionUpgradeCostMult);
    v("incomeUpgradeCostBase", incomeUpgradeCostBase);
    v("incomeUpgradeCostMult", incomeUpgradeCostMult);
    v("weaponSlotUnlockCost", weaponSlotUnlockCost);
    v("weaponSlotUnlock", weaponSlotUnlock);
    v("minionLevelUnlock", minionLevelUnlock);
    v("incomeMultiplier", incomeMultiplier);
}

}  // namespace Halvorn::Core::Data
