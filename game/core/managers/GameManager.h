#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/ContentEvent.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/data/LevelDatabase.h"
#include "game/core/data/MinionSpawnerDatabase.h"
#include "game/core/data/UpgradeDatabase.h"
#include "game/core/data/UpgradeType.h"
#include "game/core/data/WeaponSpawnerDatabase.h"
#include "game/core/data/saves/SpawnGridCells.h"
#include "game/core/managers/FloatingTextType.h"
#include "game/core/managers/PurchaseOutcome.h"
#include "game/core/ui/UpgradePreview.h"

namespace Halvorn::Core::Enitities {
class Killbox;
class MinionSpawner;
class MultiplierZone;
class ObjectPoolManager;
class WeaponSpawner;
}  // namespace Halvorn::Core::Enitities

namespace Halvorn::Core::Managers {

class GameUIManager;
class GridManager;
class MissionManager;
class TutorialManager;

// The game scene's controller: it holds the run-time state (coins, the income multiplier, the
// upgrade levels, the live spawners), builds the field from the save record when the scene starts,
// wires the other components together through their callbacks, runs the economy and the level
// flow, and writes its state back into the record.
class GameManager : public Engine::Component {
public:
    // Raised whenever the coins or the prices may have changed.
    Engine::Event<GameManager, void()> onCoinsChanged;
    // Raised after a weapon slot was bought, with the new weapon-slot level.
    Engine::Event<GameManager, void(int)> onBuyWeaponSlot;
    // Raised after a weapon upgrade, with the new weapon level.
    Engine::Event<GameManager, void(int)> onBuyWeaponUpgrade;
    // Raised by every purchase button's method, bought or refused, after the purchase itself and
    // before any mission it completes pays out.
    Engine::Event<GameManager, void(const PurchaseOutcome&)> onPurchase;
    // Moments content hangs sounds and vibration on: a purchase made, two spawners merged, a
    // mission's reward paid, the level's last mission done.
    Engine::ContentEvent<> onBought{"onBought"};
    Engine::ContentEvent<> onMerge{"onMerge"};
    Engine::ContentEvent<> onMissionComplete{"onMissionComplete"};
    Engine::ContentEvent<> onLevelComplete{"onLevelComplete"};

    GameManager();

    // The four purchases the HUD's buttons are bound to in content.
    void UpgradeWeapons();
    void AddSpawner();
    void IncreaceIncome();
    // The weapon-slot button: charges the next slot's price and opens it.
    void BuyWeaponSlot();
    // Opens the next weapon slot of this level without charging; the weapon reward of a mission.
    void AddWeaponSlot();
    // The rebirth button: asks for confirmation, then starts again from level 1 (Rebirth).
    void OfferRebirth();

    void AddWeaponSpawner(int weapon, int level, int slot);
    // `level` is the 0-based index into the spawner database; `coords` is (column, row).
    void AddMinionSpawner(int level, Engine::Vector2Int coords);
    void SaveAllData();

    // The level of its table a weapon fires at for the weapon upgrade level: level 0 and level 1
    // would otherwise both fire the table's first level, and the first upgrade would change nothing.
    static int FiringLevel(int weaponLevel);

    // Read-outs for the HUD's tests, the scripted runs and the benchmarks.
    float coins() const { return _coins; }
    float incomeMultiplier() const { return _incomeMult; }
    float rebirthIncomeFactor() const { return _rebirthIncomeFactor; }
    int GetUpgradeLevel(Data::UpgradeType type) const;
    // What buying the type's next level would give: for weapons the damage a second of the open
    // weapons, for spawners the level of the spawner a purchase places, for income the income in
    // percent of the base, for weapon slots the open weapons.
    UI::UpgradeGain NextLevelGain(Data::UpgradeType type) const;
    const std::vector<Engine::Ref<Enitities::MinionSpawner>>& activeMinionSpawners() const {
        return _activeMinionSpawners;
    }
    const std::vector<Engine::Ref<Enitities::WeaponSpawner>>& activeWeaponSpawners() const {
        return _activeWeaponSpawners;
    }
    const GridManager& gridManager() const;
    const MissionManager& missionManager() const;
    const TutorialManager& tutorialManager() const;
    const GameUIManager& uiManager() const;
    // Null when the scene has no boost area.
    Enitities::MultiplierZone* multiplierZone() const;
    // Why this scene's content would keep a first run from finishing the tutorial; none when it can.
    std::vector<std::string> TutorialContentProblems() const;
    const Data::LevelDatabase* levelDatabase() const { return _levelDatabase.get(); }
    const std::string& levelDatabaseName() const { return _levelDatabase.name(); }
    const Data::UpgradeDatabase* upgradeDatabase() const { return _upgradeDatabase.get(); }
    const Data::WeaponSpawnerDatabase* weaponSpawnerDatabase() const { return _weaponSpawnerDatabase.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodList& m) override;

private:
    void LoadData();
    void InstantiateSpawners();
    void SetupKillboxes();
    void SetupUI();
    void SetupMissions();
    // Puts the coins and the spawner grid into the record; runs before every write of it.
    void StoreProgress();
    // The live spawners into the record's grid, each under its cell.
    void SaveMinionSpawners();

    void DropCoins(float value, Engine::Vector3 position);
    void DropCoinsPassive(float value, Engine::Vector3 position);
    void UpdateButtons();
    bool CanBeUpgraded(Data::UpgradeType type) const;
    // The outcome of a purchase about to be tried, with the level and what it gives so far.
    PurchaseOutcome PurchaseStart(Data::UpgradeType type) const;
    // Completes it with what the purchase gave, charged `price`; raises nothing.
    PurchaseOutcome PurchaseEnd(PurchaseOutcome outcome, float price) const;
    // What the upgrade's level gives the player now, as PurchaseOutcome counts it.
    float PurchaseValue(Data::UpgradeType type) const;
    void SetMultipliers(float minionSpawnMultiplier, float minionSpeedMultiplier,
                        float weaponSpawnMultiplier);
    void ResetMultipliers();

    Engine::Vector3 SnapSpawner(Engine::Vector3 position);
    bool CheckSpawnerPosition(Engine::Vector3 position);
    // Whether dropping `dragged` at `position` would send it back: another spawner stands on that
    // cell and the two cannot merge.
    bool RefusesDrop(const Enitities::MinionSpawner& dragged, Engine::Vector3 position) const;

    void GetMissionReward(float coins, bool weapon);
    void ShowLevelComplete();
    void NextLevel();

    // The save record's upgrade levels: shared with it, never copied, so that every change is in
    // the record at once. Read through the saver each time, so a fresh record is never missed.
    std::vector<int>& upgradeLevels() const;
    int& upgradeLevel(Data::UpgradeType type) const;
    float Price(Data::UpgradeType type) const;
    // Adds earned coins, never past the largest finite amount.
    void Credit(float value, Engine::Vector3 position, FloatingTextType textType);
    // Weapon slots this level can still open.
    int SlotsLeft() const;
    // The highest goal a WeaponUpgrade mission can reach: the highest weapon level with a price, + 1.
    int HighestWeaponGoal() const;
    // Pays the grid's passive income for the time since the game was last open, at the content's
    // share and up to its cap, and says so; then counts from now.
    void PayTimeAway();
    float PassiveIncomePerSecond() const;
    // lastPlayedAt for the wall clock now.
    static int ClockReading();
    // The permanent factor on the income multiplier: _rebirthIncomeFactor per rebirth taken.
    float RebirthFactor() const;
    bool CanRebirth() const;
    void Rebirth();
    // Whether `mission` can still be completed on this level, as things stand.
    bool CanReach(const Data::MissionData& mission) const;
    // The weaponSlotUnlock entry of the stored level; past the table, its last entry.
    Engine::Vector2Int WeaponWindow() const;
    // The cell a spawner counts as standing on: where it was picked up while it is dragged.
    Engine::Vector2Int CellOf(const Enitities::MinionSpawner& spawner) const;

    Engine::Ref<Enitities::ObjectPoolManager> _objectPoolManager;
    Engine::Ref<GridManager> _gridManager;
    Engine::Ref<GameUIManager> _uiManager;
    Engine::Ref<MissionManager> _missionManager;
    Engine::Ref<TutorialManager> _tutorialManager;
    Engine::AssetRef<Data::MinionSpawnerDatabase> _minionSpawnerDatabase;
    Engine::AssetRef<Data::WeaponSpawnerDatabase> _weaponSpawnerDatabase;
    Engine::AssetRef<Data::UpgradeDatabase> _upgradeDatabase;
    Engine::AssetRef<Data::LevelDatabase> _levelDatabase;
    Engine::Ref<Enitities::Killbox> _minionKillbox;
    Engine::Ref<Enitities::Killbox> _weaponKillbox;
    Engine::Ref<Enitities::MultiplierZone> _multiplierZone;
    std::vector<Engine::Ref<Enitities::MinionSpawner>> _activeMinionSpawners;
    std::vector<Engine::Ref<Enitities::WeaponSpawner>> _activeWeaponSpawners;
    // Room for the grid's spawners as each write lists them: the record is written on every coin.
    std::vector<Data::Saves::StoredSpawner> _storedSpawners;
    // The share of the grid's passive income paid for time away, and the hours paid at most.
    float _offlineIncomeShare = 0.0f;
    float _offlineHoursCap = 0.0f;
    // The 1-based level from which a rebirth is offered (0: never), and its income factor.
    int _rebirthLevel = 0;
    float _rebirthIncomeFactor = 1.0f;
    float _coins = 0.0f;
    float _incomeMult = 1.0f;
    // Set once the record holds the next scene's start (a rebirth): no save of this one follows.
    bool _leavingScene = false;
    // The floating text of the latest earning, kept so that the next one needs no new storage.
    std::string _creditText;
};

}  // namespace Halvorn::Core::Managers
