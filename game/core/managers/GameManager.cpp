/*
 * Runs one level's play: it builds the weapon and minion spawners from the save record, credits
 * what minions drop, sells upgrades, merges spawners and hands out mission rewards. Coins live in
 * _coins during play and upgrade levels live in the record itself; StoreProgress copies the coins
 * and the minion grid into the record when GameSaver announces a write. Start has to load the
 * record before it creates spawners, and create those before it wires up the HUD and the missions.
 * From then on control arrives through callbacks from spawners, buttons, missions and the boost
 * area, and changes to the coins are announced through onCoinsChanged, which refreshes the HUD.
 * Both ways out of the level, NextLevel and Rebirth, prepare the record first and then reload the
 * same scene.
 */
#include "game/core/managers/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/FileSystem.h"
#include "engine/core/FieldRule.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/math/FloatText.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Registration.h"
#include "game/core/data/saves/GameSaveRanges.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/data/saves/SpawnGridCells.h"
#include "game/core/entities/Killbox.h"
#include "game/core/entities/MinionSpawner.h"
#include "game/core/entities/MortarWeaponSpawner.h"
#include "game/core/entities/MultiplierZone.h"
#include "game/core/entities/ObjectPoolManager.h"
#include "game/core/entities/WeaponSpawner.h"
#include "game/core/managers/FloatingTextType.h"
#include "game/core/managers/GameUIManager.h"
#include "game/core/managers/GridManager.h"
#include "game/core/managers/MissionManager.h"
#include "game/core/managers/TutorialContentCheck.h"
#include "game/core/managers/TutorialManager.h"
#include "game/core/tools/TextFormatter.h"

namespace Halvorn::Core::Managers {

using Data::UpgradeType;
using Data::Saves::GameSaver;
using Enitities::MinionSpawner;
using Enitities::WeaponSpawner;
using Tools::TextFormatter;

namespace {

// UpdateButtons walks these in this order. The enumerator's value is also its index in the
// record's upgrades list, so a new type needs an entry there as well as here.
constexpr UpgradeType kUpgradeTypes[] = {UpgradeType::Weapon, UpgradeType::Minion, UpgradeType::Income,
                                         UpgradeType::WeaponSlot};
// Ceiling for the coin totals. Keeping them finite also keeps an infinite price out of reach,
// because no finite amount passes the >= test in CanBeUpgraded.
constexpr float kLargestCoins = std::numeric_limits<float>::max();
// Shorter absences are a glance away, not time away.
constexpr long long kMinimumSecondsAway = 60;
// Two spawners stand on the same cell when their centres are this close (squared distance).
constexpr float kSameCellDistanceSquared = 9.99999944e-11f;

// The next level loads the same scene again; that load must not repeat the tutorial check of a
// launch, or a level finished during the tutorial would lose the save written just before.
bool& ReloadingForNextLevel() {
    // A function static outlives the scene, so the value set by the old manager just before the
    // reload is still there for the new manager's Awake.
    static bool reloading = false;
    return reloading;
}

}  // namespace

// Each of these events starts with a handler that does nothing; SetupUI and SetupMissions add the
// real ones later, during Start.
GameManager::GameManager() {
    onCoinsChanged += [] {};
    onBuyWeaponSlot += [](int) {};
    onBuyWeaponUpgrade += [](int) {};
    onPurchase += [](const PurchaseOutcome&) {};
}

void GameManager::Fields(Engine::FieldVisitor& v) {
    v("_objectPoolManager", _objectPoolManager);
    v("_gridManager", _gridManager);
    v("_uiManager", _uiManager);
    v("_missionManager", _missionManager);
    v("_tutorialManager", _tutorialManager);
    v("_minionSpawnerDatabase", _minionSpawnerDatabase);
    v("_weaponSpawnerDatabase", _weaponSpawnerDatabase);
    v("_upgradeDatabase", _upgradeDatabase);
    v("_levelDatabase", _levelDatabase);
    v("_minionKillbox", _minionKillbox);
    v("_weaponKillbox", _weaponKillbox);
    v("_multiplierZone", _multiplierZone);
    v("_offlineIncomeShare", _offlineIncomeShare, Engine::AtLeast(0));
    v("_offlineHoursCap", _offlineHoursCap, Engine::AtLeast(0));
    v("_rebirthLevel", _rebirthLevel, Engine::AtLeast(0));
    // With a factor of at least 1, the power taken in RebirthFactor never drops as rebirths add
    // up, so a rebirth cannot lower income.
    v("_rebirthIncomeFactor", _rebirthIncomeFactor, Engine::AtLeast(1));
    v("onBought", onBought);
    v("onMerge", onMerge);
    v("onMissionComplete", onMissionComplete);
    v("onLevelComplete", onLevelComplete);
}

const GridManager& GameManager::gridManager() const {
    return _gridManager.Value();
}
const MissionManager& GameManager::missionManager() const {
    return _missionManager.Value();
}
const TutorialManager& GameManager::tutorialManager() const {
    return _tutorialManager.Value();
}
const GameUIManager& GameManager::uiManager() const {
    return _uiManager.Value();
}
Enitities::MultiplierZone* GameManager::multiplierZone() const {
    return _multiplierZone.get();
}

void GameManager::Methods(Engine::MethodList& m) {
    m("UpgradeWeapons", &GameManager::UpgradeWeapons);
    m("AddSpawner", &GameManager::AddSpawner);
    m("IncreaceIncome", &GameManager::IncreaceIncome);
    m("BuyWeaponSlot", &GameManager::BuyWeaponSlot);
    m("AddWeaponSlot", &GameManager::AddWeaponSlot);
    m("OfferRebirth", &GameManager::OfferRebirth);
}

std::vector<std::string> GameManager::TutorialContentProblems() const {
    // Without a boost area the tutorial never starts, so nothing can hold it up.
    if (!_multiplierZone) return {};
    return TutorialContentCheck::Problems(
        _gridManager ? _gridManager->gridMinionSlotSize() : Engine::Vector3Int{0},
        _minionSpawnerDatabase.get(), _upgradeDatabase.get());
}

std::vector<int>& GameManager::upgradeLevels() const {
    return GameSaver::Save().upgrades;
}

// Gives a reference into the record's own list, so raising the level through it changes the record
// directly. The reference goes stale if the list is reassigned, as Rebirth does, and at() throws
// when the record has no entry for the type.
int& GameManager::upgradeLevel(UpgradeType type) const {
    return upgradeLevels().at(static_cast<std::size_t>(type));
}

int GameManager::GetUpgradeLevel(UpgradeType type) const {
    return upgradeLevel(type);
}

// The price of the next level, not of the one owned: at stored level 2 it asks for the cost of
// level 3. Purchases therefore have to read it before they raise the level.
float GameManager::Price(UpgradeType type) const {
    return _upgradeDatabase->GetUpgradeCost(type, upgradeLevel(type) + 1);
}

// Stored weapon levels count from 0 while a spawner's level table counts from 1, so a new game's
// level 0 fires from row 1.
int GameManager::FiringLevel(int weaponLevel) {
    return weaponLevel + 1;
}

// How many more weapons this level can open, limited by both the level's window and the weapon
// table. With a window ending at 4, six weapons (last index 5) and slot level 2, min(4, 5) - 2
// leaves 2. The outer max turns a slot level already past the window into 0 instead of a negative
// count.
int GameManager::SlotsLeft() const {
    if (_upgradeDatabase->weaponSlotUnlock.empty()) return 0;
    const int lastWeapon = static_cast<int>(_weaponSpawnerDatabase->weaponSpawnerSlots.size()) - 1;
    return std::max(std::min(WeaponWindow().y, lastWeapon) - upgradeLevel(UpgradeType::WeaponSlot), 0);
}

// Tells the mission manager whether a mission can still be finished. Slot missions need a slot
// left to open and weapon missions a goal within the upgrade table; an undefined type is never
// reachable, and the remaining types always are.
bool GameManager::CanReach(const Data::MissionData& mission) const {
    switch (mission.missionType) {
        case Data::MissionType::Undefined: return false;
        case Data::MissionType::WeaponSlotBuy: return SlotsLeft() > 0;
        case Data::MissionType::WeaponUpgrade: return mission.minWeaponLevel <= HighestWeaponGoal();
        default: return true;
    }
}

int GameManager::HighestWeaponGoal() const {
    // A WeaponUpgrade mission counts the weapon level + 1.
    return _upgradeDatabase->HighestLevel(UpgradeType::Weapon) + 1;
}

// The first (x) and last (y) weapon index for the current level. Levels past the table keep using
// its last row: with 5 rows, level 7 reads row 4. An empty table gives {0, 0}, which leaves weapon
// 0 alone.
Engine::Vector2Int GameManager::WeaponWindow() const {
    const auto& table = _upgradeDatabase->weaponSlotUnlock;
    if (table.empty()) return {0, 0};
    const int level = std::min(GameSaver::Save().level, static_cast<int>(table.size()) - 1);
    return table[static_cast<std::size_t>(std::max(level, 0))];
}

// ---- start-up and saving ----

void GameManager::Awake() {
    // Once per launch: a player who left during the tutorial starts it again from a fresh record.
    const bool nextLevel = std::exchange(ReloadingForNextLevel(), false);
    // The flag was cleared as it was read, so it exempts a single load from this deletion.
    if (!nextLevel && !GameSaver::Save().isTutorialCompleted) GameSaver::DeleteAllSaves();
}

// The order matters. StoreProgress is attached only after LoadData has filled _coins, or an early
// write would store the wrong amount. Spawners come before SetupUI, which places the unlock button
// by the number of weapons, and the HUD's mission handlers are attached before SetupMissions
// starts the first mission.
void GameManager::Start() {
    LoadData();
    GameSaver::OnBeforeSavingSave += Bind(*this, &GameManager::StoreProgress);
    InstantiateSpawners();
    SetupKillboxes();
    SetupUI();
    SetupMissions();
    if (_multiplierZone) {
        Enitities::MultiplierZone& zone = *_multiplierZone;
        zone.onMultiplierOn += Bind(*this, &GameManager::SetMultipliers);
        // Only an unfinished tutorial shows step 0 and counts uses of the boost area as clicks;
        // with a finished one, the area drives nothing but the multipliers.
        if (!GameSaver::Save().isTutorialCompleted) {
            _tutorialManager->ShowStep(0);
            Engine::Ref<TutorialManager> tutorial(*_tutorialManager);
            zone.onMultiplierOn += [tutorial](float, float, float) { tutorial->AddClick(); };
        }
        zone.onMultiplierOff += Bind(*this, &GameManager::ResetMultipliers);
    }
    // Has to be set before PayTimeAway, which pays passive income through it. An upgrade
    // multiplier of 1.5 and a rebirth factor of 2 give 3.
    _incomeMult = _upgradeDatabase->GetIncomeMulitplier(upgradeLevel(UpgradeType::Income)) * RebirthFactor();
    _uiManager->SetRebirthButtonActive(CanRebirth());
    PayTimeAway();
    // Raised here regardless, because PayTimeAway returns early when there is nothing to pay and
    // the HUD still needs its first coin count and button states.
    onCoinsChanged();
}

void GameManager::Update() {
    // Every frame with the game open is time present, paused or not; what is left when the frames
    // stop (the page hidden, the program closed) is time away.
    GameSaver::Save().lastPlayedAt = ClockReading();
}

int GameManager::ClockReading() {
    const long long since = Engine::WallClock::Now() - Data::Saves::GameSaveData::kLastPlayedEpoch;
    // 0 means "never stored": a clock that reads exactly the epoch, or before it, counts as 1.
    return static_cast<int>(std::clamp<long long>(since, 1, std::numeric_limits<int>::max()));
}

// Income already includes _incomeMult, so callers must not apply it again. Spawners whose
// reference has gone empty add nothing.
float GameManager::PassiveIncomePerSecond() const {
    float perSecond = 0.0f;
    for (const auto& spawner : _activeMinionSpawners)
        if (spawner) perSecond += spawner->passiveIncomePerSecond();
    return perSecond * _incomeMult;
}

// Runs at start and whenever focus returns. It stamps the current time before any of the early
// returns, so an absence is considered once: a second call right afterwards sees less than a
// minute and pays nothing.
void GameManager::PayTimeAway() {
    auto& save = GameSaver::Save();
    const int last = save.lastPlayedAt;
    const int now = ClockReading();
    save.lastPlayedAt = now;
    // An older record does not know when it was left; a clock set back earns nothing and takes
    // nothing; a clock set far forward earns no more than the cap.
    if (last == 0 || !save.isTutorialCompleted) return;
    const long long away = static_cast<long long>(now) - last;
    if (away < kMinimumSecondsAway) return;
    // Only the time is capped, not the amount. Ten hours away with a cap of 8 hours count as 28800
    // seconds; at 2 coins per second and a share of 0.5 that pays 28800 coins.
    const double paidSeconds =
        std::min(static_cast<double>(away), static_cast<double>(_offlineHoursCap) * 3600.0);
    const double amount = static_cast<double>(PassiveIncomePerSecond()) * _offlineIncomeShare * paidSeconds;
    // Written as a negated test so that NaN is turned away together with zero, and no welcome
    // panel appears for an empty payment.
    if (!(amount > 0.0)) return;
    // The limit is applied while the amount is still a double, because converting a double beyond
    // float's range to float is undefined.
    const float credited = static_cast<float>(std::min(amount, static_cast<double>(kLargestCoins)));
    _coins = std::min(_coins + credited, kLargestCoins);
    save.coinsCollected = std::min(save.coinsCollected + credited, kLargestCoins);
    GameSaver::SaveChanged();
    _missionManager->CoinsCollected(credited);
    _uiManager->ShowWelcomeBack(credited, away);
    onCoinsChanged();
}

// The factor compounds: 1.5 after two rebirths gives 2.25. With no rebirths the power is 1 and
// income is unchanged.
float GameManager::RebirthFactor() const {
    return static_cast<float>(
        std::pow(static_cast<double>(_rebirthIncomeFactor), GameSaver::Save().rebirths));
}

// The record counts levels from 0, so a required level of 10 is met once save.level is 9. A
// required level of 0 switches rebirths off.
bool GameManager::CanRebirth() const {
    return _rebirthLevel > 0 && GameSaver::Save().level + 1 >= _rebirthLevel;
}

void GameManager::OfferRebirth() {
    if (!CanRebirth()) return;
    const int rebirths = GameSaver::Save().rebirths;
    const auto factor = [this](int n) {
        return TextFormatter::FormatNumber(
            static_cast<float>(std::pow(static_cast<double>(_rebirthIncomeFactor), n)));
    };
    _uiManager->ShowRebirthOffer(
        "Start again from level 1\nwith one spawner and one gun.\n\nKept: your income bonus,\nx" +
            factor(rebirths) + " now, x" + factor(rebirths + 1) +
            " after the rebirth.\n\nLost: your coins, spawners,\nupgrades and level.",
        Engine::Callback<void()>(Bind(*this, &GameManager::Rebirth)));
}

// Checks again that a rebirth is allowed, since it runs later than the offer, as the answer to its
// panel. The upgrades list gets four zeros, one for each entry of kUpgradeTypes, because
// upgradeLevel throws on a missing entry.
void GameManager::Rebirth() {
    if (!CanRebirth()) return;
    auto& save = GameSaver::Save();
    // What a new game starts with, the finished tutorial and the rebirths aside.
    save.upgrades.assign(4, 0);
    save.coins = 0.0f;
    // An empty grid is what InstantiateSpawners reads as a new game, so the reloaded scene starts
    // with one lowest-level spawner at cell {0, 0}.
    save.spawnGrid = {};
    save.level = 0;
    save.mission = 0;
    save.missionProgress = 0.0f;
    save.coinsCollected = 0.0f;
    save.minionsKilled = 0;
    save.rebirths += 1;
    // The record now holds the next scene's start: nothing of this one may be written over it,
    // not even by the write just below, which otherwise takes the coins and the grid of the field.
    _leavingScene = true;
    _coins = 0.0f;
    GameSaver::SaveChanged();
    Engine::SceneManager::ReloadActiveScene();
}

// Brings the record within what this scene can show before anything is built from it. The repair
// is given the number of minion levels and the grid's size, and _coins is taken only afterwards,
// so it starts from the repaired value.
void GameManager::LoadData() {
    auto& save = GameSaver::Save();
    const Engine::Vector3Int grid = _gridManager->gridMinionSlotSize();
    const Data::Saves::SceneLimits scene{static_cast<int>(_minionSpawnerDatabase->levels.size()), grid.x,
                                         grid.y};
    // The file as it was read stays aside: the next write replaces it with the values in range.
    if (Data::Saves::GameSaveRanges::Repair(save, scene)) GameSaver::KeepSaveFileAside();
    _coins = save.coins;
    const int first = WeaponWindow().x;
    int& slotLevel = upgradeLevel(UpgradeType::WeaponSlot);
    // A later level may open with a higher first weapon than the player has reached. With slot
    // level 1 and a window starting at 3, the level becomes 3 and the scene starts with that one
    // weapon.
    if (slotLevel < first) slotLevel = first;
    const int lastWeapon = static_cast<int>(_weaponSpawnerDatabase->weaponSpawnerSlots.size()) - 1;
    // The level is lowered only when the table's last weapon still lies at or after the window's
    // first, so this step never undoes the raise just above.
    if (slotLevel > lastWeapon && lastWeapon >= first) {
        Engine::Log::Warning("Save record: weapon-slot level " + std::to_string(slotLevel) +
                             " is past the weapon table; it counts as " + std::to_string(lastWeapon));
        slotLevel = lastWeapon;
    }
}

// Weapons fill the slots by their distance from the window's first: for first 2 and last 4, slots
// 2, 1 and 0 get weapons 4, 3 and 2. Because the loop runs downwards, an index in
// _activeWeaponSpawners is not a slot number; other code relies only on the list's size and its
// newest entry.
void GameManager::InstantiateSpawners() {
    const int first = WeaponWindow().x;
    const int last = upgradeLevel(UpgradeType::WeaponSlot);
    for (int slot = last - first; slot >= 0; --slot)
        AddWeaponSpawner(first + slot, FiringLevel(upgradeLevel(UpgradeType::Weapon)), slot);

    const auto& grid = GameSaver::Save().spawnGrid;
    if (grid.values.empty()) {
        AddMinionSpawner(0, {0, 0});
        return;
    }
    // Read out first: creating spawners never writes the record, but nothing here depends on that.
    for (const Data::Saves::StoredSpawner& stored : Data::Saves::SpawnersOf(grid))
        AddMinionSpawner(stored.level - 1, stored.cell);
}

// Here `weapon` is an index into the weapon table, `level` the 1-based row it fires from and
// `slot` its place in the scene. Attaching the pool after Init is in time, because Init arms the
// timer with a full period and no volley can fall between the two.
void GameManager::AddWeaponSpawner(int weapon, int level, int slot) {
    const auto& prefab =
        _weaponSpawnerDatabase->weaponSpawnerSlots.at(static_cast<std::size_t>(weapon)).weaponSpawner;
    WeaponSpawner& spawner =
        Engine::Instantiate(prefab.Value(), Engine::Vector3{0.0f}, Engine::Quaternion{1, 0, 0, 0});
    _gridManager->PlaceWeapon(spawner, slot);
    spawner.Init(level);
    Enitities::ObjectPoolManager& pool = *_objectPoolManager;
    spawner.onWeaponSpawn += Bind(pool, &Enitities::ObjectPoolManager::GetNext);
    if (auto* mortar = dynamic_cast<Enitities::MortarWeaponSpawner*>(&spawner))
        mortar->onWeaponDeathEffect += Bind(pool, &Enitities::ObjectPoolManager::GetNext);
    _activeWeaponSpawners.emplace_back(spawner);
}

// Here `level` is a 0-based index into the spawner table, whereas a spawner's own level() and the
// stored levels count from 1. That is why loading subtracts 1 while merging passes the old level
// unchanged.
void GameManager::AddMinionSpawner(int level, Engine::Vector2Int coords) {
    const auto& prefab = _minionSpawnerDatabase->levels.at(static_cast<std::size_t>(level)).spawnerPrefab;
    MinionSpawner& spawner =
        Engine::Instantiate(prefab.Value(), Engine::Vector3{0.0f}, Engine::Quaternion{1, 0, 0, 0});
    _gridManager->PlaceMinion(spawner, coords);
    spawner.Init();
    spawner.SpawnBeyond(_gridManager->farEdgeZ());

    Enitities::ObjectPoolManager& pool = *_objectPoolManager;
    GridManager& grid = *_gridManager;
    spawner.onMinionSpawn += Bind(pool, &Enitities::ObjectPoolManager::GetNext);
    spawner.onMinionDeathEffect += Bind(pool, &Enitities::ObjectPoolManager::GetNext);
    spawner.onStartDrag += Bind(grid, &GridManager::ShowHighlight);
    spawner.onDrag += Bind(grid, &GridManager::MoveHighlight);
    // The drag handler below keeps this handle and tests it before use, then asks RefusesDrop
    // about the spawner being moved.
    Engine::Ref<MinionSpawner> dragged(spawner);
    spawner.onStartDrag += [this](Engine::Vector3) { _gridManager->MarkRefusal(false); };
    spawner.onDrag += [this, dragged](Engine::Vector3 position) {
        _gridManager->MarkRefusal(dragged && RefusesDrop(*dragged, position));
    };
    spawner.onEndDrag += Bind(*this, &GameManager::SnapSpawner);
    spawner.onCheckPosition += Bind(*this, &GameManager::CheckSpawnerPosition);
    spawner.onDrop = Bind(*this, &GameManager::DropCoins);
    spawner.onDropPassive = Bind(*this, &GameManager::DropCoinsPassive);
    // This assignment has to stay ahead of the += that follows: the mission manager is set as the
    // handler first, and the kill counter in the record is then added beside it.
    spawner.onMinionDeath = Bind(*_missionManager, &MissionManager::MinionKilled);
    spawner.onMinionDeath += [](Enitities::PoolableObject*) {
        GameSaver::Save().minionsKilled += 1;
        GameSaver::SaveChanged();
    };
    Engine::Ref<GameUIManager> ui(*_uiManager);
    spawner.onMinionDamage += [ui](float damage, Engine::Vector3 position) {
        ui->SpawnFloatingText(position, TextFormatter::FormatNumber(damage), FloatingTextType::Damage);
    };
    // The new spawner goes to the end of the list; CheckSpawnerPosition picks it up from there
    // with back() right after calling this.
    _activeMinionSpawners.emplace_back(spawner);
}

// Whatever either killbox catches goes back to the same pool that the spawners draw their copies
// from.
void GameManager::SetupKillboxes() {
    Enitities::ObjectPoolManager& pool = *_objectPoolManager;
    _minionKillbox->onCollision += Bind(pool, &Enitities::ObjectPoolManager::ReturnToPool);
    _weaponKillbox->onCollision += Bind(pool, &Enitities::ObjectPoolManager::ReturnToPool);
}

// The save event belongs to GameSaver, not to the scene, so it outlasts this manager. Left
// attached, the next write would call into a destroyed object.
void GameManager::OnDestroy() {
    GameSaver::OnBeforeSavingSave -= Bind(*this, &GameManager::StoreProgress);
}

// Adds the mission's progress, which StoreProgress does not take, and then writes. After a rebirth
// it does nothing, so losing focus or quitting during the reload cannot put old progress back.
void GameManager::SaveAllData() {
    if (_leavingScene) return;
    // The upgrade levels are the record's own, and every write takes the coins and the grid.
    GameSaver::Save().missionProgress = _missionManager->GetProgress();
    GameSaver::SaveChanged();
}

void GameManager::StoreProgress() {
    // After a rebirth the record holds the next scene's start: nothing of this one goes into it.
    if (_leavingScene) return;
    // Whatever ends the game next (a crash, a kill, a closed page) finds the coins and the field as
    // they were at this write: a bought spawner is never missing beside its raised upgrade level.
    GameSaver::Save().coins = _coins;
    SaveMinionSpawners();
}

Engine::Vector2Int GameManager::CellOf(const MinionSpawner& spawner) const {
    // A spawner under the player's finger stands wherever the pointer is, maybe off the grid; it
    // belongs to the cell it was picked up from until it is dropped.
    return _gridManager->GetGridPosition(spawner.isDragged() ? spawner.dragStartPosition()
                                                             : spawner.transform().position());
}

void GameManager::SaveMinionSpawners() {
    // The list is a member that is refilled from scratch on each write, so merged or destroyed
    // spawners drop out without being removed one by one.
    _storedSpawners.clear();
    for (const auto& spawner : _activeMinionSpawners)
        if (spawner) _storedSpawners.push_back({CellOf(*spawner), spawner->level()});
    const Engine::Vector3Int size = _gridManager->gridMinionSlotSize();
    Data::Saves::WriteGrid(size.x, size.y, _storedSpawners, GameSaver::Save().spawnGrid);
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        SaveAllData();
    else
        PayTimeAway();
}

void GameManager::OnApplicationQuit() {
    SaveAllData();
}

// ---- the grid: snapping and merging ----

Engine::Vector3 GameManager::SnapSpawner(Engine::Vector3 position) {
    _gridManager->HideHighlight(position);
    return _gridManager->CalculateSpawnerCoords(position);
}

// Foresees during a drag what a drop would do. The first other spawner found on the target cell
// decides: a different kind, or one already at the top level, refuses, and a matching one below
// the top allows a merge. An empty cell never refuses.
bool GameManager::RefusesDrop(const MinionSpawner& dragged, Engine::Vector3 position) const {
    const Engine::Vector3 cell = _gridManager->CalculateSpawnerCoords(position);
    for (const auto& spawner : _activeMinionSpawners) {
        if (!spawner || spawner.get() == &dragged) continue;
        const Engine::Vector3 d = spawner->transform().position() - cell;
        if (d.x * d.x + d.y * d.y + d.z * d.z >= kSameCellDistanceSquared) continue;
        return spawner->GUID() != dragged.GUID() ||
               spawner->level() == static_cast<int>(_minionSpawnerDatabase->levels.size());
    }
    return false;
}

// Looks for every spawner at the position, including the one just dropped there, and merges a
// matching pair. The result is true only when fewer than two were found, so both a completed merge
// and a refused drop return false.
bool GameManager::CheckSpawnerPosition(Engine::Vector3 position) {
    std::vector<Engine::Ref<MinionSpawner>> found;
    for (const auto& spawner : _activeMinionSpawners) {
        if (!spawner) continue;
        const Engine::Vector3 d = spawner->transform().position() - position;
        if (d.x * d.x + d.y * d.y + d.z * d.z < kSameCellDistanceSquared) found.push_back(spawner);
    }
    if (found.size() == 2 && found[0]->GUID() == found[1]->GUID()) {
        const int level = found[0]->level();
        if (level == static_cast<int>(_minionSpawnerDatabase->levels.size())) return false;
        // The pair's 1-based level serves directly as the 0-based index of the next one: two
        // spawners of level 3 give index 3, which is level 4. The merged spawner is created first
        // because the old ones hand their minions' events over to it.
        AddMinionSpawner(level, _gridManager->GetGridPosition(position));
        // This refers to the spawner itself and not to its place in the list, so it stays valid
        // while the loop below erases entries.
        MinionSpawner& merged = *_activeMinionSpawners.back();
        for (const auto& old : found) {
            old->ChangeMinionEventInvokable(merged);
            old->Vanish();
            _activeMinionSpawners.erase(
                std::find(_activeMinionSpawners.begin(), _activeMinionSpawners.end(), old));
            // The old spawner leaves the list at once, so saves and counts no longer include it,
            // but its object lives for one more fixed step.
            Engine::Destroy(old->gameObject(), Engine::Time::fixedDeltaTime());
        }
        merged.ShowMergeAnimation();
        Engine::FileSystem::Checkpoint();
        onMerge.Raise(*this);
        // The first merge during step 2 ends the tutorial. The flag is written straight away
        // because Awake deletes the saves of a launch that finds it unset.
        if (!GameSaver::Save().isTutorialCompleted && _tutorialManager->currentStep() == 2) {
            GameSaver::Save().isTutorialCompleted = true;
            GameSaver::SaveChanged();
            _tutorialManager->CompleteStep(2);
        }
    }
    return found.size() < 2;
}

// ---- the economy ----

void GameManager::Credit(float value, Engine::Vector3 position, FloatingTextType textType) {
    // The income multiplier is applied here, so the record, the missions and the floating text all
    // see the raised amount: a drop worth 10 at a multiplier of 1.5 counts as 15 everywhere.
    const float amount = _incomeMult * value;
    // Earnings never make the coins infinite or NaN: they stop at the largest finite amount. A
    // minion worth nothing still earns (and writes the record); only a NaN or a loss is no earning.
    if (!(amount >= 0.0f)) return;
    const float credited = std::min(amount, kLargestCoins);
    // The first limit handles an infinite credit, this one a sum that overflows. _coins has to be
    // raised before SaveChanged, since StoreProgress copies it into that very write.
    _coins = std::min(_coins + credited, kLargestCoins);
    auto& save = GameSaver::Save();
    save.coinsCollected = std::min(save.coinsCollected + credited, kLargestCoins);
    GameSaver::SaveChanged();
    _missionManager->CoinsCollected(credited);
    _uiManager->SpawnFloatingText(
        position, TextFormatter::FormatNumber(_creditText, "+<sprite name=\"Coin\">", credited), textType);
    onCoinsChanged();
}

void GameManager::DropCoins(float value, Engine::Vector3 position) {
    Credit(value, position, FloatingTextType::Coins);
}

void GameManager::DropCoinsPassive(float value, Engine::Vector3 position) {
    Credit(value, position, FloatingTextType::CoinsPassive);
}

void GameManager::UpdateButtons() {
    for (UpgradeType type : kUpgradeTypes) {
        // A record with too few entries skips the button here, where upgradeLevel would throw.
        if (static_cast<std::size_t>(type) >= upgradeLevels().size()) continue;
        const int next = upgradeLevel(type) + 1;
        if (type != UpgradeType::Minion) {
            _uiManager->SetupButton(type, next, Price(type));
            continue;
        }
        if (!GameSaver::Save().isTutorialCompleted && _coins >= Price(UpgradeType::Minion)) {
            if (_tutorialManager->currentStep() == 0) _tutorialManager->CompleteStep(0);
            // The step is asked for again after CompleteStep, so a single call can finish step 0
            // and show step 1 as soon as the first spawner is affordable.
            if (_tutorialManager->currentStep() == -1 && _tutorialManager->stepsCompleted() == 1)
                _tutorialManager->ShowStep(1);
        }
        // The button shows the level of the spawner the purchase gives, not the number bought.
        _uiManager->SetupButton(UpgradeType::Minion, _upgradeDatabase->GetMinionLevelSpawn(next) + 1,
                                Price(UpgradeType::Minion));
    }
}

bool GameManager::CanBeUpgraded(UpgradeType type) const {
    return _coins >= Price(type);
}

// The figure a purchase reports before and after. For weapons it is the sum of their table rows:
// three guns on row 2 give 6, and 9 after one upgrade. A gun that cannot fire counts as 0.
float GameManager::PurchaseValue(UpgradeType type) const {
    switch (type) {
        case UpgradeType::Weapon: {
            int rows = 0;
            for (const auto& spawner : _activeWeaponSpawners)
                if (spawner) rows += spawner->levelRow();
            return static_cast<float>(rows);
        }
        case UpgradeType::Minion: return static_cast<float>(_activeMinionSpawners.size());
        case UpgradeType::Income: return _incomeMult;
        case UpgradeType::WeaponSlot: return static_cast<float>(_activeWeaponSpawners.size());
    }
    return 0.0f;
}

// Fills the upgrade preview without changing anything. Weapons compare total damage per second,
// minions the level of the spawner received, income a percentage and slots the number of weapons.
UI::UpgradeGain GameManager::NextLevelGain(UpgradeType type) const {
    UI::UpgradeGain gain;
    const int level = upgradeLevel(type);
    gain.level = level + 1;
    gain.price = Price(type);
    // An infinite price marks an upgrade with no next level. Slots also depend on the level's
    // window, which the price knows nothing about.
    gain.available = std::isfinite(gain.price) && (type != UpgradeType::WeaponSlot || SlotsLeft() > 0);
    switch (type) {
        case UpgradeType::Weapon:
            for (const auto& spawner : _activeWeaponSpawners) {
                if (!spawner || !spawner->levelData()) continue;
                gain.now += spawner->levelData()->DamagePerSecond();
                gain.next += spawner->spawnerData()->GetLevel(FiringLevel(level + 1))->DamagePerSecond();
            }
            break;
        case UpgradeType::Minion:
            // The database gives a 0-based spawner index, so 1 is added to show the level players
            // see, as UpdateButtons does.
            gain.now = static_cast<float>(_upgradeDatabase->GetMinionLevelSpawn(level) + 1);
            gain.next = static_cast<float>(_upgradeDatabase->GetMinionLevelSpawn(level + 1) + 1);
            break;
        case UpgradeType::Income:
            // Shown as whole percent: a multiplier of 1.5 becomes 150. The next value needs the
            // rebirth factor too, because _incomeMult already contains it.
            gain.now = std::round(_incomeMult * 100.0f);
            gain.next =
                std::round(_upgradeDatabase->GetIncomeMulitplier(level + 1) * RebirthFactor() * 100.0f);
            break;
        case UpgradeType::WeaponSlot:
            gain.now = static_cast<float>(_activeWeaponSpawners.size());
            gain.next = gain.now + 1.0f;
            break;
    }
    return gain;
}

// Before and after start out equal, so a refused purchase is reported as one that changed nothing.
PurchaseOutcome GameManager::PurchaseStart(UpgradeType type) const {
    PurchaseOutcome outcome;
    outcome.type = type;
    outcome.levelBefore = outcome.levelAfter = upgradeLevel(type);
    outcome.before = outcome.after = PurchaseValue(type);
    return outcome;
}

// Has to run once the level is raised and the spawners are updated, since it measures both again.
// The values from before the purchase travel along in the outcome passed in.
PurchaseOutcome GameManager::PurchaseEnd(PurchaseOutcome outcome, float price) const {
    outcome.made = true;
    outcome.price = price;
    outcome.levelAfter = upgradeLevel(outcome.type);
    outcome.after = PurchaseValue(outcome.type);
    return outcome;
}

void GameManager::UpgradeWeapons() {
    PurchaseOutcome outcome = PurchaseStart(UpgradeType::Weapon);
    // Only an affordable purchase is made: an infinite price ("MAX") is never paid.
    if (!CanBeUpgraded(UpgradeType::Weapon)) return onPurchase(outcome);
    // Kept before the level goes up, because Price would then give the cost of the level after
    // this one.
    const float price = Price(UpgradeType::Weapon);
    _coins -= price;
    const int level = ++upgradeLevel(UpgradeType::Weapon);
    for (const auto& spawner : _activeWeaponSpawners)
        if (spawner) spawner->LevelUp(FiringLevel(level));
    outcome = PurchaseEnd(outcome, price);
    Engine::FileSystem::Checkpoint();
    onCoinsChanged();
    // The mission manager hears of it only now, with the outcome already measured, so a reward it
    // sets off does not count as part of this purchase.
    onBuyWeaponUpgrade(level);
    onPurchase(outcome);
    onBought.Raise(*this);
}

void GameManager::AddSpawner() {
    PurchaseOutcome outcome = PurchaseStart(UpgradeType::Minion);
    const Engine::Vector3Int size = _gridManager->gridMinionSlotSize();
    // Multiplied as 64-bit numbers so that a large grid cannot overflow the product.
    if (static_cast<long long>(_activeMinionSpawners.size()) >= static_cast<long long>(size.x) * size.y)
        return onPurchase(outcome);
    std::vector<Engine::Vector2Int> free;
    for (int column = 0; column < size.x; ++column)
        for (int row = 0; row < size.y; ++row) free.push_back({column, row});
    // Strikes out the cell each spawner belongs to. CellOf gives a dragged spawner its starting
    // cell, so a purchase made during a drag cannot land where it may have to return.
    for (const auto& spawner : _activeMinionSpawners)
        if (spawner) free.erase(std::remove(free.begin(), free.end(), CellOf(*spawner)), free.end());
    // The cell and the level are chosen before anything is charged: with no free cell left (a
    // spawner off its cell still counts for the size test) the purchase costs nothing.
    if (free.empty() || !CanBeUpgraded(UpgradeType::Minion)) return onPurchase(outcome);
    const int minionLevel = upgradeLevel(UpgradeType::Minion);
    // Uses the same next level as UpdateButtons, so the spawner received is the one the button
    // promised.
    const int levelIndex = _upgradeDatabase->GetMinionLevelSpawn(minionLevel + 1);
    const Engine::Vector2Int cell =
        free[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(free.size())))];
    const float price = Price(UpgradeType::Minion);
    _coins -= price;
    AddMinionSpawner(levelIndex, cell);
    upgradeLevel(UpgradeType::Minion) += 1;
    outcome = PurchaseEnd(outcome, price);
    Engine::FileSystem::Checkpoint();
    onCoinsChanged();
    onBought.Raise(*this);
    // The purchase the tutorial's step 1 waits for. It moves on to the merge step and points the
    // hand from the first spawner to the second, once two exist.
    if (!GameSaver::Save().isTutorialCompleted && _tutorialManager->currentStep() == 1 &&
        _tutorialManager->stepsCompleted() == 1) {
        _tutorialManager->CompleteStep(1);
        _tutorialManager->ShowStep(2);
        if (_activeMinionSpawners.size() >= 2)
            _uiManager->SetMergeHand(_activeMinionSpawners[0]->transform(),
                                     _activeMinionSpawners[1]->transform());
    }
    onPurchase(outcome);
}

void GameManager::IncreaceIncome() {
    PurchaseOutcome outcome = PurchaseStart(UpgradeType::Income);
    if (!CanBeUpgraded(UpgradeType::Income)) return onPurchase(outcome);
    const float price = Price(UpgradeType::Income);
    _coins -= price;
    const int level = ++upgradeLevel(UpgradeType::Income);
    const auto& table = _upgradeDatabase->incomeMultiplier;
    // Past the end of the table the level still rises but the multiplier stays as it was. With 10
    // entries, reaching level 10 leaves _incomeMult alone.
    if (level < static_cast<int>(table.size()))
        _incomeMult = table[static_cast<std::size_t>(level)] * RebirthFactor();
    outcome = PurchaseEnd(outcome, price);
    Engine::FileSystem::Checkpoint();
    onCoinsChanged();
    onPurchase(outcome);
    onBought.Raise(*this);
}

// Opens the next slot without charging for it, for both purchases and mission rewards. It returns
// silently when nothing can be opened, so callers that need to know compare the slot level before
// and after.
void GameManager::AddWeaponSlot() {
    if (_upgradeDatabase->weaponSlotUnlock.empty()) return;
    int& slotLevel = upgradeLevel(UpgradeType::WeaponSlot);
    // At or past this level's last weapon, and never past the weapon table.
    if (SlotsLeft() <= 0) return;
    slotLevel += 1;
    // The count before the addition is the new weapon's slot, and the count after it is where the
    // unlock button goes: with two weapons standing, the third takes slot 2 and the button moves
    // to slot 3.
    AddWeaponSpawner(slotLevel, FiringLevel(upgradeLevel(UpgradeType::Weapon)),
                     static_cast<int>(_activeWeaponSpawners.size()));
    _uiManager->MoveWeaponSlotUnlockButton(
        _gridManager->GetWeaponUnlockSlotPosition(static_cast<int>(_activeWeaponSpawners.size())));
    _activeWeaponSpawners.back()->LightUpTheWeapon();
}

void GameManager::BuyWeaponSlot() {
    // A real purchase: the next slot's price, and only while this level can open one more.
    PurchaseOutcome outcome = PurchaseStart(UpgradeType::WeaponSlot);
    if (!CanBeUpgraded(UpgradeType::WeaponSlot)) return onPurchase(outcome);
    const float price = Price(UpgradeType::WeaponSlot);
    AddWeaponSlot();
    // An unchanged level means no slot was opened, so the purchase is reported as refused before
    // any coins are taken.
    if (upgradeLevel(UpgradeType::WeaponSlot) == outcome.levelBefore) return onPurchase(outcome);
    _coins -= price;
    outcome = PurchaseEnd(outcome, price);
    Engine::FileSystem::Checkpoint();
    onCoinsChanged();
    // A slot mission this purchase completes may open another slot as its reward: that slot is
    // the mission's, not the purchase's.
    onBuyWeaponSlot(upgradeLevel(UpgradeType::WeaponSlot));
    onPurchase(outcome);
    onBought.Raise(*this);
}

void GameManager::SetMultipliers(float minionSpawnMultiplier, float minionSpeedMultiplier,
                                 float weaponSpawnMultiplier) {
    for (const auto& spawner : _activeMinionSpawners) {
        if (!spawner) continue;
        spawner->SetMultiplier(minionSpawnMultiplier);
        spawner->onMinionMultiplierChange(minionSpeedMultiplier);
    }
    for (const auto& spawner : _activeWeaponSpawners)
        if (spawner) spawner->SetMultiplier(weaponSpawnMultiplier);
}

void GameManager::ResetMultipliers() {
    // A factor of 1 leaves the passing of time and the minions' speed as they are, which ends the
    // boost.
    SetMultipliers(1.0f, 1.0f, 1.0f);
}

// ---- HUD, missions and the level flow ----

void GameManager::SetupUI() {
    // Labels and prices are set once directly; later refreshes come through onCoinsChanged, which
    // Start raises at its end.
    UpdateButtons();
    GameUIManager& ui = *_uiManager;
    ui.MoveWeaponSlotUnlockButton(
        _gridManager->GetWeaponUnlockSlotPosition(static_cast<int>(_activeWeaponSpawners.size())));
    Engine::Ref<GameUIManager> hud(ui);
    onCoinsChanged += [this, hud] { hud->ShowCoins(_coins); };
    onCoinsChanged +=
        [this, hud] { hud->UpdateButtonStatuses([this](UpgradeType t) { return CanBeUpgraded(t); }); };
    onCoinsChanged += Bind(*this, &GameManager::UpdateButtons);
    _missionManager->onMissionLoad +=
        [hud](std::string caption, std::string description, std::string reward, float progress, float goal) {
            hud->ShowMissionPanel(caption, description, reward, progress, goal);
        };
    _missionManager->onMissionUpdate += Bind(ui, &GameUIManager::UpdateMissionPanelProgress);
    // The buttons light up on price alone: a tap the game turns down (a full grid, no slot left
    // at this level) is shown as refused, like a tap on a greyed-out button.
    onPurchase += [hud](const PurchaseOutcome& outcome) {
        if (!outcome.made) hud->RefusePurchase(outcome.type);
    };
    _missionManager->onFinishedMissionShow +=
        [hud](std::string caption, std::string description, std::string reward, float goal) {
            hud->ShowFinishedMission(caption, description, reward, goal);
        };
    _missionManager->onLevelProgress += Bind(ui, &GameUIManager::ShowLevelProgress);
    ui.SetupUpgradePreview([this](UpgradeType type) { return NextLevelGain(type); });
    Enitities::ObjectPoolManager& pool = *_objectPoolManager;
    ui.onFloatingText += Bind(pool, &Enitities::ObjectPoolManager::GetNext);
    ui.SetupFlyingResource(
        Enitities::PooledObjectFactory(Bind(pool, &Enitities::ObjectPoolManager::GetNext)));
}

void GameManager::SetupMissions() {
    MissionManager& missions = *_missionManager;
    // All of the callbacks are in place before Init, so the first mission can already ask for
    // upgrade levels and reachability.
    missions.onMissionReward = Bind(*this, &GameManager::GetMissionReward);
    missions.onLevelComplete = Bind(*this, &GameManager::ShowLevelComplete);
    missions.onCheckUpgrade = Bind(*this, &GameManager::GetUpgradeLevel);
    onBuyWeaponSlot += Bind(missions, &MissionManager::BuyWeaponSlot);
    onBuyWeaponUpgrade += Bind(missions, &MissionManager::UpgradeWeapon);
    missions.onCheckReachable = [this](const Data::MissionData& mission) { return CanReach(mission); };
    // After the last designed level the game goes on with missions made by the level database's rule.
    const Data::LevelDatabase& levels = *_levelDatabase;
    // With 10 designed levels, stored levels 0 to 9 read their own row and level 10 is the first
    // one made by the rule. The rule is given the slots left and the highest weapon goal, which
    // rest on the slot level that LoadData has corrected.
    const int level = GameSaver::Save().level;
    if (level < levels.designedLevels())
        missions.Init(levels.levelMissions[static_cast<std::size_t>(level)]);
    else if (!levels.missionsPastLastLevel)
        missions.Init(Engine::AssetRef<Data::MissionDatabase>());  // refused by the content check
    else
        missions.Init(levels.MissionsPastLastLevel(level, SlotsLeft(), HighestWeaponGoal()));
}

// Mission coins are paid as stated, without the income multiplier, and are not reported to the
// mission manager as collected. When a mission gives both rewards, the coin text replaces the
// weapon's words while the weapon's picture stays.
void GameManager::GetMissionReward(float coins, bool weapon) {
    onMissionComplete.Raise(*this);
    const Engine::UI::Sprite* icon = nullptr;
    std::string text;
    if (weapon) {
        AddWeaponSlot();
        const auto& slots = _weaponSpawnerDatabase->weaponSpawnerSlots;
        // Read after AddWeaponSlot, so the picture belongs to the weapon that was just opened.
        const auto slot = static_cast<std::size_t>(upgradeLevel(UpgradeType::WeaponSlot));
        if (slot < slots.size() && slots[slot].weaponSpawner) icon = slots[slot].weaponSpawner->icon();
        text = "New Weapon";
    }
    if (coins > 0.0f) {
        text = "<sprite name=\"Coin\">" + Engine::GeneralFloatText(coins);
        _coins = std::min(_coins + coins, kLargestCoins);
        onCoinsChanged();
        auto& save = GameSaver::Save();
        save.coinsCollected = std::min(save.coinsCollected + coins, kLargestCoins);
        GameSaver::SaveChanged();
    }
    // The next mission is not loaded here; the call is handed to the HUD together with the reward
    // panel.
    Engine::Callback<void()> next(Bind(*_missionManager, &MissionManager::LoadMission));
    _uiManager->ShowCompleteMission(text, icon, next);
}

void GameManager::ShowLevelComplete() {
    onLevelComplete.Raise(*this);
    _uiManager->ShowCompleteLevel(Engine::Callback<void()>(Bind(*this, &GameManager::NextLevel)));
}

// Coins, upgrades and the minion grid carry over to the next level; only the level's own counters
// and the mission index start again. They are reset before SaveAllData so that the write already
// describes the next level.
void GameManager::NextLevel() {
    auto& save = GameSaver::Save();
    save.level += 1;
    save.mission = 0;
    save.coinsCollected = 0.0f;
    save.minionsKilled = 0;
    Engine::FileSystem::Checkpoint();
    SaveAllData();
    // Has to be set before the reload, because the new scene's Awake reads it.
    ReloadingForNextLevel() = true;
    Engine::SceneManager::ReloadActiveScene();
}

HALVORN_COMPONENT(GameManager);

}  // namespace Halvorn::Core::Managers
