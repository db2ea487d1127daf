#include "apps/halvornctl/simulate/GameView.h"

#include <limits>

#include "apps/halvorn/GameSnapshot.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/core/data/LevelDatabase.h"
#include "game/core/data/UpgradeDatabase.h"
#include "game/core/data/UpgradeType.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/entities/MultiplierZone.h"
#include "game/core/managers/GameManager.h"
#include "game/core/managers/GridManager.h"

namespace Simulate {

using Halvorn::Core::Data::UpgradeType;

namespace {

constexpr const char* kButtonNames[4] = {"Weapon", "Minion", "Income", "WeaponSlot"};

// The price of the next weapon slot: the hand-entered list, infinite past its end.
float SlotPrice(const Halvorn::Core::Data::UpgradeDatabase& prices, int level) {
    const auto& list = prices.weaponSlotUnlockCost;
    return level + 1 < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(level + 1)]
                                                     : std::numeric_limits<float>::infinity();
}

}  // namespace

std::optional<GameView> GameView::Read(double time) {
    auto* game = Play::GameSnapshot::FindGame();
    const auto* prices = Engine::Resources::LoadAsset<Halvorn::Core::Data::UpgradeDatabase>("Upgrade Database");
    if (!game || !prices) return std::nullopt;
    const auto snapshot = Play::GameSnapshot::Take(*game, "");
    const auto& save = Halvorn::Core::Data::Saves::GameSaver::Save();

    GameView v;
    v.time = time;
    v.coins = snapshot["coins"].get<float>();
    const auto& buttons = snapshot["hud"]["buttons"];
    for (int type = 0; type < 4; ++type) {
        Upgrade& u = v.upgrades[static_cast<std::size_t>(type)];
        u.level = snapshot["upgrades"][static_cast<std::size_t>(type)].get<int>();
        u.price = type == static_cast<int>(UpgradeType::WeaponSlot)
                      ? SlotPrice(*prices, u.level)
                      : prices->GetUpgradeCost(static_cast<UpgradeType>(type), u.level + 1);
        if (auto b = buttons.find(kButtonNames[type]); b != buttons.end()) {
            u.shown = (*b)["visible"].get<bool>();
            u.enabled = (*b)["interactable"].get<bool>();
        }
    }
    v.nextSpawnerLevelIndex = prices->GetMinionLevelSpawn(v.upgrades[1].level + 1);
    v.level = snapshot["level"].get<int>();
    v.mission = snapshot["mission"].get<int>();
    if (const auto* levels = Engine::Resources::LoadAsset<Halvorn::Core::Data::LevelDatabase>("Level Database");
        levels && v.level < static_cast<int>(levels->levelMissions.size())) {
        const auto& missions = levels->levelMissions[static_cast<std::size_t>(v.level)];
        if (missions.get() && v.mission < static_cast<int>(missions->missions.size())) {
            const auto& m = missions->missions[static_cast<std::size_t>(v.mission)];
            v.missionType = m.missionType;
            v.missionWeaponLevel = m.minWeaponLevel;
        }
    }
    v.tutorialStep = snapshot["tutorialStep"].get<int>();
    v.tutorialCompleted = snapshot["tutorialCompleted"].get<bool>();
    const auto size = game->gridManager().gridMinionSlotSize();
    v.columns = size.x;
    v.rows = size.y;
    for (const auto& s : snapshot["spawners"])
        v.spawners.push_back({s["column"].get<int>(), s["row"].get<int>(), s["level"].get<int>()});
    if (const auto* zone = game->multiplierZone(); zone && zone->gameObject().activeInHierarchy()) {
        v.boostShown = true;
        v.boostOn = zone->isMultiplied();
    }
    v.minionsAlive = snapshot["minionsAlive"].get<int>();
    v.levelCoinsCollected = save.coinsCollected;
    v.levelKills = save.minionsKilled;
    return v;
}

}  // namespace Simulate
