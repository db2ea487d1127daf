#include "apps/halvornctl/simulate/SaverPolicy.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Resources.h"
#include "game/core/data/MinionSpawnerDatabase.h"
#include "game/core/data/UpgradeDatabase.h"
#include "game/core/entities/Minion.h"

namespace Simulate {

using Halvorn::Core::Data::MissionType;

namespace {

// Coins per second a spawner of this 0-based level pays when every minion it sends is killed.
double SpawnerWorth(const Halvorn::Core::Data::MinionSpawnerDatabase& spawners, int index) {
    if (index < 0 || index >= static_cast<int>(spawners.levels.size())) return 0.0;
    const auto& level = spawners.levels[static_cast<std::size_t>(index)];
    double worth = level.passiveIncome > 0.0f && level.passiveIncomeTime > 0.0f
                       ? level.passiveIncome / level.passiveIncomeTime
                       : 0.0;
    for (const auto& spawn : level.spawnedMinions)
        if (spawn.minion && spawn.timeToSpawn > 0.0f)
            worth += spawn.amountPerSpawn * spawn.minion->coinsPerKill() / spawn.timeToSpawn;
    return worth;
}

}  // namespace

void SaverPolicy::Play(const GameView& view, double income, PlayerHands& hands) {
    if (PlayTutorialStep(view, hands)) return;
    if (BoostWhenOff(view, hands) || MergeAPair(view, hands)) return;
    const auto* prices = Engine::Resources::LoadAsset<Halvorn::Core::Data::UpgradeDatabase>("Upgrade Database");
    const auto* spawners =
        Engine::Resources::LoadAsset<Halvorn::Core::Data::MinionSpawnerDatabase>("Minion Spawner Database");
    if (!prices || !spawners) return;

    // The mission's own demand goes first.
    int wanted = -1;
    if (view.missionType == MissionType::WeaponUpgrade && view.upgrades[0].level < view.missionWeaponLevel) wanted = 0;
    if (view.missionType == MissionType::WeaponSlotBuy) wanted = 3;
    if (wanted >= 0 && view.upgrades[static_cast<std::size_t>(wanted)].shown) {
        Buy(wanted, view, hands);
        return;
    }

    // What the field could pay if nothing got through, against what it pays: the difference is
    // what more firepower can win; more spawners and income scale what is already won.
    const int incomeLevel = view.upgrades[2].level;
    const double multiplier = prices->GetIncomeMulitplier(incomeLevel);
    double potential = 0.0;
    for (const auto& s : view.spawners) potential += SpawnerWorth(*spawners, s.level - 1) * multiplier;
    const double won = potential > 0.0 ? std::clamp(income / potential, 0.0, 1.0) : 1.0;
    const double missed = std::max(0.0, potential - income);
    const bool gridFull = static_cast<int>(view.spawners.size()) >= view.columns * view.rows;
    double gain[4] = {
        missed * 0.5,
        gridFull ? 0.0 : SpawnerWorth(*spawners, view.nextSpawnerLevelIndex) * multiplier * won,
        income * (prices->GetIncomeMulitplier(incomeLevel + 1) / multiplier - 1.0),
        missed * 0.6,
    };

    int best = -1, cheapest = -1;
    double bestValue = 0.0;
    for (int type = 0; type < 4; ++type) {
        const auto& u = view.upgrades[static_cast<std::size_t>(type)];
        if (!u.shown || !(u.price < std::numeric_limits<float>::infinity())) continue;
        if (type == 1 && gridFull) continue;
        const double value = gain[type] / std::max(1.0f, u.price);
        if (value > bestValue) bestValue = value, best = type;
        if (cheapest < 0 || u.price < view.upgrades[static_cast<std::size_t>(cheapest)].price) cheapest = type;
    }
    // With nothing to measure yet (no income, no spawners) the cheapest step is the sensible one.
    const int choice = best >= 0 ? best : cheapest;
    if (choice >= 0) Buy(choice, view, hands);
}

}  // namespace Simulate
