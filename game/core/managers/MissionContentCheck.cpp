/*
 * Adds a scene check that walks the missions of each game manager's levels and reports those that
 * cannot be completed. Problems does the work on plain data: it goes through the levels in order,
 * carrying forward the highest weapon opened so far, and within a level counts the slots its
 * missions use up. Level order and mission order therefore both decide the result. Last, it checks
 * the rule for levels past the designed ones. The scene check then turns each asset name into a
 * data file path.
 */
#include "game/core/managers/MissionContentCheck.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/assets/ContentChecks.h"
#include "engine/assets/ObjectPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/managers/GameManager.h"

namespace Halvorn::Core::Managers {

using Data::MissionType;

namespace {

// Every scene with a game manager is checked with the rest of the content; each problem is
// reported in the data file that holds it.
const bool missionCheckRegistered = [] {
    Engine::ContentChecks::AddSceneCheck([](const Engine::Scene& scene, const std::string& file,
                                            Engine::ContentErrors& errors) {
        // The data folder is taken to be a sibling of the scene's own folder: a scene at
        // content/scenes/main.json gives content/data.
        const std::filesystem::path data = std::filesystem::path(file).parent_path().parent_path() / "data";
        for (Engine::GameObject* root : scene.GetRootGameObjects())
            for (const GameManager* game : root->GetComponentsInChildren<GameManager>(true)) {
                const auto* levels = game->levelDatabase();
                const auto* upgrades = game->upgradeDatabase();
                const auto* weapons = game->weaponSpawnerDatabase();
                // All three databases are needed for the comparison, so a manager lacking one is
                // passed over without a report.
                if (!levels || !upgrades || !weapons) continue;
                // An empty database gives -1, which leaves no fresh slots on any level, so every
                // slot mission is reported.
                const int lastWeapon = static_cast<int>(weapons->weaponSpawnerSlots.size()) - 1;
                for (auto& problem :
                     MissionContentCheck::Problems(*levels, game->levelDatabaseName(), *upgrades, lastWeapon))
                    errors.push_back({(data / (problem.asset + ".json")).generic_string(),
                                      std::move(problem.location), std::move(problem.message)});
            }
    });
    return true;
}();

}  // namespace

std::vector<MissionContentCheck::Problem> MissionContentCheck::Problems(const Data::LevelDatabase& levels,
                                                                        const std::string& levelsName,
                                                                        const Data::UpgradeDatabase& upgrades,
                                                                        int lastWeapon) {
    std::vector<Problem> problems;
    const auto& windows = upgrades.weaponSlotUnlock;
    const int highestWeaponGoal = GameManager::FiringLevel(upgrades.HighestLevel(Data::UpgradeType::Weapon));
    // The highest weapon the levels so far can have opened: a player may have bought every one.
    int openedBefore = -1;
    // `level` counts from 0 here, while the messages add 1 to match the numbers players see.
    for (int level = 0; level < levels.designedLevels(); ++level) {
        const auto& list = levels.levelMissions[static_cast<std::size_t>(level)];
        Engine::Vector2Int window{0, 0};
        // Levels beyond the last window reuse it: with 3 windows, level index 5 reads window 2.
        // With no windows at all, {0, 0} stays and the level opens nothing.
        if (!windows.empty())
            window = windows[static_cast<std::size_t>(std::min(level, static_cast<int>(windows.size()) - 1))];
        const int top = std::min(window.y, lastWeapon);
        const int opened = std::max(window.x, openedBefore);
        // For a window of {2, 4}, a last weapon of 9 and weapon 3 opened earlier, top is 4, opened
        // is 3 and one slot is fresh. The floor of 0 covers a window that ends below what is
        // already open.
        const int fresh = std::max(top - opened, 0);
        // Must come before the skip below: a level without a mission list still opens slots that
        // later levels can't count as fresh.
        openedBefore = std::max(openedBefore, top);
        if (!list) continue;
        int taken = 0;
        for (std::size_t i = 0; i < list->missions.size(); ++i) {
            const Data::MissionData& mission = list->missions[i];
            const auto report = [&](std::string why) {
                problems.push_back(
                    {list.name(), fmt::format("/fields/missions/{}", i),
                     fmt::format("mission {}-{} can never be completed: {}", level + 1, i + 1, why)});
            };
            switch (mission.missionType) {
                case MissionType::Undefined: report("it is of type Undefined, which nothing advances"); break;
                case MissionType::WeaponSlotBuy:
                    // With one fresh slot, the first slot mission passes (0 taken) and a second is
                    // reported (1 taken).
                    if (taken >= fresh)
                        report(taken == 0
                                   ? fmt::format("it asks to buy a weapon slot, but level {} opens no slot "
                                                 "beyond weapon {}, which the levels before it may have "
                                                 "opened already (weaponSlotUnlock)",
                                                 level + 1, opened)
                                   : fmt::format("it asks to buy a weapon slot, but level {} opens {} "
                                                 "slot{} beyond weapon {} and the missions before it take {}",
                                                 level + 1, fresh, fresh == 1 ? "" : "s", opened, taken));
                    // A reported mission counts too, so the missions after it are judged as if it
                    // had taken its slot.
                    ++taken;
                    break;
                case MissionType::WeaponUpgrade:
                    // A goal equal to the highest level passes, since MissionManager completes a
                    // mission once progress reaches the goal.
                    if (mission.minWeaponLevel > highestWeaponGoal)
                        report(
                            fmt::format("it asks for weapon level {}, but weapon levels end at {} (the last "
                                        "with a price)",
                                        mission.minWeaponLevel, highestWeaponGoal));
                    break;
                default: break;
            }
            // Counted after the mission's own check, because the reward is paid only on
            // completion. A slot mission that also rewards a weapon uses up two slots.
            if (mission.weaponReward) ++taken;
        }
    }
    const auto& rule = levels.missionsPastLastLevel;
    // MissionManager tests WeaponUpgrade and WeaponSlotBuy missions for completion as they load,
    // whereas these two types wait for a kill or for coins.
    const auto staysAfterTheRule = [](const Data::MissionData& m) {
        return m.missionType == MissionType::Destroy || m.missionType == MissionType::CoinsCollect;
    };
    // One lasting mission is enough to satisfy the rule. An empty list is reported as well, since
    // none_of is true for an empty range.
    if (!rule)
        problems.push_back(
            {levelsName, "/fields/missionsPastLastLevel",
             fmt::format("no missions are set for the levels past level {}: the game would stop there",
                         levels.designedLevels())});
    else if (std::none_of(rule->missions.begin(), rule->missions.end(), staysAfterTheRule))
        problems.push_back(
            {rule.name(), "/fields/missions",
             "the missions past the last level hold no Destroy or CoinsCollect mission: each of "
             "those levels could end as soon as it starts"});
    return problems;
}

}  // namespace Halvorn::Core::Managers
