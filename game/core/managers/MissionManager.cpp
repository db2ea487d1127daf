#include "game/core/managers/MissionManager.h"

#include <algorithm>

#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registration.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/entities/Minion.h"
#include "game/core/tools/TextFormatter.h"

namespace Halvorn::Core::Managers {

using Analytics::Managers::AnalyticsManager;
using Data::MissionType;
using Data::Saves::GameSaver;
using Tools::TextFormatter;

namespace {

// Puts `goal` where the description says "{0}". Designers write other braces too ("{hint}",
// "{1}", a lone "{"): those are text, shown as typed, never a reason to refuse the mission.
std::string FormatDescription(const std::string& description, float goal) {
    return TextFormatter::ReplaceAll(description, "{0}", TextFormatter::FormatNumber(goal));
}

}  // namespace

void MissionManager::Fields(Engine::FieldVisitor& v) {
    v("_missionDatabase", _missionDatabase);
}

void MissionManager::Init(Data::MissionDatabase madeMissions) {
    _madeMissions = std::move(madeMissions);
    _missionDatabase = {};
    LoadStoredMission();
}

const Data::MissionDatabase* MissionManager::missions() const {
    return _madeMissions ? &*_madeMissions : _missionDatabase.get();
}

void MissionManager::Init(Engine::AssetRef<Data::MissionDatabase> missionDatabase) {
    _missionDatabase = std::move(missionDatabase);
    _madeMissions.reset();
    LoadStoredMission();
}

void MissionManager::LoadStoredMission() {
    const int stored = GameSaver::Save().mission;
    if (stored < 0)
        Engine::Log::Warning("The stored mission index " + std::to_string(stored) +
                             " is below 0; the level's first mission is loaded instead");
    _currentMission = stored < 0 ? 0 : stored;
    LoadMission();
}

void MissionManager::LoadMission() {
    // Without a mission list there is nothing to load and nothing to finish: reporting the level
    // complete would only move the player on to another level with no list either, over and over.
    if (!missions()) return;
    const auto& missions = this->missions()->missions;
    SkipUnreachable(missions);
    const int count = static_cast<int>(missions.size());
    onLevelProgress(std::min(_currentMission, count), count);
    if (_currentMission >= count) {
        if (!missions.empty() && !onFinishedMissionShow.empty()) {
            const Data::MissionData& last = missions.back();
            onFinishedMissionShow(Caption(count - 1), Description(last), RewardText(last), Goal(last));
        }
        onLevelComplete();
        return;
    }
    _currentMissionData = &missions[static_cast<std::size_t>(_currentMission)];
    const Data::MissionData& mission = *_currentMissionData;
    const auto& save = GameSaver::Save();
    _missionProgress = save.missionProgress;
    _canCompleteMission = true;

    const float goal = Goal(mission);
    if (mission.missionType == MissionType::WeaponUpgrade)
        _missionProgress = static_cast<float>(onCheckUpgrade(Data::UpgradeType::Weapon) + 1);
    if (!onMissionLoad.empty())
        onMissionLoad(Caption(_currentMission), Description(mission), ShowRewardText(), _missionProgress,
                      goal);
    AnalyticsManager::LevelStartCustom(save.level + 1, _currentMission + 1);
    if (mission.missionType == MissionType::WeaponUpgrade ||
        mission.missionType == MissionType::WeaponSlotBuy)
        CheckCompletion();
}

std::string MissionManager::Caption(int index) {
    return "MISSION " + std::to_string(GameSaver::Save().level + 1) + "-" + std::to_string(index + 1);
}

std::string MissionManager::Description(const Data::MissionData& mission) {
    float shownGoal = mission.requiredAmount;
    if (mission.missionType == MissionType::WeaponUpgrade)
        shownGoal = Goal(mission);
    else if (mission.missionType == MissionType::WeaponSlotBuy)
        shownGoal = static_cast<float>(mission.weaponSlot);
    return FormatDescription(mission.description, shownGoal);
}

void MissionManager::SkipUnreachable(const std::vector<Data::MissionData>& missions) {
    if (onCheckReachable.empty()) return;
    auto& save = GameSaver::Save();
    bool skipped = false;
    // A record stored on content that has changed since may stand on a mission that can no longer
    // be completed; the player moves on instead of waiting for good.
    for (; _currentMission < static_cast<int>(missions.size()); ++_currentMission) {
        const Data::MissionData& mission = missions[static_cast<std::size_t>(_currentMission)];
        if (onCheckReachable(mission)) break;
        Engine::Log::Warning("Mission " + std::to_string(save.level + 1) + "-" +
                             std::to_string(_currentMission + 1) + " (\"" + mission.description +
                             "\") can never be completed on this level; it is skipped");
        skipped = true;
    }
    if (!skipped) return;
    save.mission = _currentMission;
    save.missionProgress = 0.0f;
    GameSaver::SaveChanged();
}

std::string MissionManager::ShowRewardText() const {
    return RewardText(*_currentMissionData);
}

std::string MissionManager::RewardText(const Data::MissionData& mission) {
    if (mission.coinReward > 0.0f) {
        std::string text = "Reward: <sprite name=\"Coin\">" + TextFormatter::FormatNumber(mission.coinReward);
        return mission.weaponReward ? text + ", New weapon" : text;
    }
    return mission.weaponReward ? "Reward: New weapon" : "No reward";
}

bool MissionManager::IsCurrent(MissionType type) const {
    return _currentMissionData && _currentMissionData->missionType == type;
}

void MissionManager::MinionKilled(Enitities::PoolableObject* poolable) {
    if (!IsCurrent(MissionType::Destroy)) return;
    const auto& targets = _currentMissionData->targetMinions;
    // An empty list counts every minion, as the designer's hint on the field says.
    if (!targets.empty()) {
        const auto* minion = dynamic_cast<const Enitities::Minion*>(poolable);
        bool matches = false;
        for (const auto& target : targets)
            if (minion && target && target->GUID() == minion->GUID()) {
                matches = true;
                break;
            }
        if (!matches) return;
    }
    Advance(_missionProgress + 1.0f);
}

void MissionManager::CoinsCollected(float value) {
    if (IsCurrent(MissionType::CoinsCollect)) Advance(_missionProgress + value);
}

void MissionManager::UpgradeWeapon(int level) {
    if (IsCurrent(MissionType::WeaponUpgrade)) Advance(static_cast<float>(level + 1));
}

void MissionManager::BuyWeaponSlot(int /*slot*/) {
    if (IsCurrent(MissionType::WeaponSlotBuy)) Advance(_missionProgress + 1.0f);
}

void MissionManager::Advance(float progress) {
    _missionProgress = progress;
    onMissionUpdate(_missionProgress, Goal(*_currentMissionData));
    CheckCompletion();
}

float MissionManager::Goal(const Data::MissionData& mission) {
    switch (mission.missionType) {
        case MissionType::WeaponUpgrade: return static_cast<float>(mission.minWeaponLevel);
        case MissionType::WeaponSlotBuy: return 1.0f;
        default: return mission.requiredAmount;
    }
}

float MissionManager::missionGoal() const {
    return _currentMissionData ? Goal(*_currentMissionData) : 0.0f;
}

void MissionManager::CheckCompletion() {
    if (_missionProgress >= Goal(*_currentMissionData)) CompleteMission();
}

void MissionManager::CompleteMission() {
    if (!_canCompleteMission) return;
    // Closed before the reward is paid: a reward that moves progress (a weapon that opens a slot
    // while a slot mission is current) must not complete this mission a second time, and a panel
    // that loads the next mission from inside the reward must find the record already moved on.
    _canCompleteMission = false;
    const Data::MissionData& completed = *_currentMissionData;
    ++_currentMission;
    const int completedNumber = _currentMission;
    auto& save = GameSaver::Save();
    save.mission = _currentMission;
    save.missionProgress = 0.0f;
    onMissionReward(completed.coinReward, completed.weaponReward);
    Engine::FileSystem::Checkpoint();
    GameSaver::SaveChanged();
    AnalyticsManager::LevelCompleteCustom(GameSaver::Save().level + 1, completedNumber);
}

float MissionManager::GetProgress() const {
    return _canCompleteMission ? _missionProgress : GameSaver::Save().missionProgress;
}

HALVORN_COMPONENT(MissionManager);

}  // namespace Halvorn::Core::Managers
