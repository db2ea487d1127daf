/*
 * Builds one flat picture of the running game by reading the game manager, its sub-managers, the
 * price database, the save record and the HUD. Read gives nothing unless both the game and the
 * database are found; after that, an absent part such as a button, mission, zone or panel leaves
 * its field at the default or false. Prices are those of the next level, and infinity marks a slot
 * that cannot be bought.
 */
#include "apps/halvornctl/simulate/GameView.h"

#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/core/data/UpgradeDatabase.h"
#include "game/core/data/UpgradeType.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/entities/MultiplierZone.h"
#include "game/core/managers/GameManager.h"
#include "game/core/managers/GridManager.h"
#include "game/core/managers/MissionManager.h"
#include "game/core/managers/TutorialManager.h"
#include "game/play/GameSnapshot.h"

namespace Simulate {

using Halvorn::Core::Data::UpgradeType;

namespace {

// The price of the next weapon slot: the hand-entered list, infinite past its end.
float SlotPrice(const Halvorn::Core::Data::UpgradeDatabase& prices, int level) {
    const auto& list = prices.weaponSlotUnlockCost;
    // The entry at level + 1 is the price of the next slot. With three entries, level 1 reads
    // index 2, and level 2 would need index 3, so it gets infinity, which no coin count can reach.
    return level + 1 < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(level + 1)]
                                                     : std::numeric_limits<float>::infinity();
}

}  // namespace

std::optional<GameView> GameView::Read(double time) {
    auto* game = Play::GameSnapshot::FindGame();
    const auto* prices = Engine::Resources::LoadAsset<Halvorn::Core::Data::UpgradeDatabase>("Upgrade Database");
    if (!game || !prices) return std::nullopt;
    const auto& save = Halvorn::Core::Data::Saves::GameSaver::Save();

    // The snapshot's own readings, piece by piece: a player looks several times a second, and
    // the whole snapshot with its labels would cost more than the rest of the look.
    GameView v;
    v.time = time;
    v.coins = game->coins();
    // The index doubles as the UpgradeType value, so the array order must follow that enum. Weapon
    // slots are priced from their own list, the other types by the database's cost function.
    for (int type = 0; type < 4; ++type) {
        Upgrade& u = v.upgrades[static_cast<std::size_t>(type)];
        u.level = game->GetUpgradeLevel(static_cast<UpgradeType>(type));
        u.price = type == static_cast<int>(UpgradeType::WeaponSlot)
                      ? SlotPrice(*prices, u.level)
                      : prices->GetUpgradeCost(static_cast<UpgradeType>(type), u.level + 1);
        // A type without a button state stays neither shown nor enabled, though its level and
        // price are still filled in.
        if (const auto button = Play::GameSnapshot::ButtonState(*game, static_cast<UpgradeType>(type))) {
            u.shown = button->visible;
            u.enabled = button->interactable;
        }
    }
    // Uses the level stored at index 1 by the loop above, so it has to come after it. The + 1 asks
    // about the level the next purchase would reach.
    v.nextSpawnerLevelIndex = prices->GetMinionLevelSpawn(v.upgrades[1].level + 1);
    v.level = save.level;
    v.mission = save.mission;
    // The mission manager's own: past the designed levels the list is made, not a file.
    if (const auto* mission = game->missionManager().currentMission()) {
        // Without a current mission the type stays Undefined and the weapon level 0.
        v.missionType = mission->missionType;
        v.missionWeaponLevel = mission->minWeaponLevel;
    }
    v.tutorialStep = game->tutorialManager().currentStep();
    v.tutorialCompleted = save.isTutorialCompleted;
    const auto size = game->gridManager().gridMinionSlotSize();
    v.columns = size.x;
    v.rows = size.y;
    v.spawners = Play::GameSnapshot::Spawners(*game);
    // A zone that exists but is inactive counts as not shown, and its multiplied state is then not
    // read, so boostOn implies boostShown.
    if (const auto* zone = game->multiplierZone(); zone && zone->gameObject().activeInHierarchy()) {
        v.boostShown = true;
        v.boostOn = zone->isMultiplied();
    }
    v.minionsAlive = Play::GameSnapshot::MinionsAlive();
    v.levelCoinsCollected = save.coinsCollected;
    v.levelKills = save.minionsKilled;
    // A path that finds no object reads as not shown, the same as a hidden panel.
    const auto shown = [game](const char* path) {
        const Engine::GameObject* object = Play::GameSnapshot::HudObject(*game, path);
        return object && object->activeInHierarchy();
    };
    v.welcomeBackShown = shown("Screen/WelcomeBack");
    v.rebirthOffered = shown("Screen/Rebirth");
    v.rebirthAsked = shown("Screen/RebirthOffer");
    v.rebirthIncomeFactor = game->rebirthIncomeFactor();
    return v;
}

}  // namespace Simulate
