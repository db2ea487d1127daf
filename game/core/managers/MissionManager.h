#pragma once

#include <optional>
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "game/core/data/MissionDatabase.h"
#include "game/core/data/UpgradeType.h"
#include "game/core/entities/PoolableObject.h"

namespace Halvorn::Core::Managers {

// Owns the one mission the player is working on: loads it from the level's list and the save
// record, turns game events into progress, pays the reward through onMissionReward when the goal
// is reached, stores the next mission index, and reports the level complete when the list is
// exhausted. It knows the HUD and the game controller only through the callbacks below.
class MissionManager : public Engine::Component {
public:
    // (caption, description, reward, progress, goal) of a newly loaded mission.
    Engine::Callback<void(std::string, std::string, std::string, float, float)> onMissionLoad;
    // (missions done, missions of the level) whenever a mission loads or the level is done.
    Engine::Callback<void(int, int)> onLevelProgress;
    // (progress, goal) on every change of progress.
    Engine::Callback<void(float, float)> onMissionUpdate;
    // The current level of an upgrade.
    Engine::Callback<int(Data::UpgradeType)> onCheckUpgrade;
    Engine::Callback<void()> onLevelComplete;
    // (caption, description, reward, goal) of the level's last mission, done: raised when a level
    // is already complete as it loads, so that the panel behind the result shows what was
    // finished rather than whatever it held before.
    Engine::Callback<void(std::string, std::string, std::string, float)> onFinishedMissionShow;
    // (coins, weapon) of the mission just completed, once per mission.
    Engine::Callback<void(float, bool)> onMissionReward;
    // Whether a mission can still be completed under the level's rules; one that cannot is
    // skipped, with a warning, when it is about to load. Nothing attached: every mission can.
    Engine::Callback<bool(const Data::MissionData&)> onCheckReachable;

    // Takes the level's missions (empty: the level has none) and loads the stored mission.
    void Init(Engine::AssetRef<Data::MissionDatabase> missionDatabase);
    // The same with a list made for this level alone (a level past the designed ones); kept here.
    void Init(Data::MissionDatabase madeMissions);
    // Loads the mission at the current index, or reports the level complete past the last one.
    void LoadMission();

    void MinionKilled(Enitities::PoolableObject* poolable);
    // Coins actually credited from a kill or passive income; rewards are not reported here.
    void CoinsCollected(float value);
    // The weapon upgrade level after a purchase (0-based).
    void UpgradeWeapon(int level);
    void BuyWeaponSlot(int slot);

    // The progress worth persisting: the running one while the mission can still complete, the
    // stored one (0 right after a completion) otherwise.
    float GetProgress() const;
    // The running progress and the goal of the current mission (0 and 0 before any is loaded).
    float missionProgress() const { return _missionProgress; }
    float missionGoal() const;
    // The mission loaded last; null before any.
    const Data::MissionData* currentMission() const { return _currentMissionData; }

    // What the mission panel says a mission gives.
    static std::string RewardText(const Data::MissionData& mission);

    void Fields(Engine::FieldVisitor& v) override;

private:
    std::string ShowRewardText() const;
    // "MISSION <level>-<number>" of the mission at `index` of the stored level.
    static std::string Caption(int index);
    // The mission's description with its goal as the player reads it put in.
    static std::string Description(const Data::MissionData& mission);
    void CheckCompletion();
    void CompleteMission();
    // Progress moved: tell the HUD and see whether the goal is reached.
    void Advance(float progress);
    // What the progress of `mission` must reach: its amount, its weapon level, or one slot.
    static float Goal(const Data::MissionData& mission);
    bool IsCurrent(Data::MissionType type) const;
    const Data::MissionDatabase* missions() const;
    void LoadStoredMission();
    // Moves the stored index past the missions from the current one on that can never be completed.
    void SkipUnreachable(const std::vector<Data::MissionData>& missions);

    Engine::AssetRef<Data::MissionDatabase> _missionDatabase;
    // A list made for this level, used instead of _missionDatabase when set.
    std::optional<Data::MissionDatabase> _madeMissions;
    int _currentMission = 0;
    const Data::MissionData* _currentMissionData = nullptr;
    float _missionProgress = 0.0f;
    bool _canCompleteMission = false;
};

}  // namespace Halvorn::Core::Managers
