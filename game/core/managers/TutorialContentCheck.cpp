/*
 * Registers a scene check during static initialization and works out, from the grid size and two
 * databases, what would block the tutorial. The tests add their findings to one shared list
 * instead of stopping at the first, so a designer sees several problems in one pass. A null
 * upgrade database alone ends the search early.
 */
#include "game/core/managers/TutorialContentCheck.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/assets/ContentChecks.h"
#include "engine/assets/ObjectPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/managers/GameManager.h"

namespace Halvorn::Core::Managers {

namespace {
// Every scene with a game manager is checked with the rest of the content.
const bool tutorialCheckRegistered = [] {
    Engine::ContentChecks::AddSceneCheck(
        [](const Engine::Scene& scene, const std::string& file, Engine::ContentErrors& errors) {
            for (Engine::GameObject* root : scene.GetRootGameObjects())
                for (const GameManager* game : root->GetComponentsInChildren<GameManager>(true))
                    for (std::string& problem : game->TutorialContentProblems())
                        errors.push_back({file, Engine::ObjectPaths::PathOf(game->gameObject()),
                                          "the tutorial cannot be finished: " + std::move(problem)});
        });
    return true;
}();
}  // namespace

// Either database may be null: that is reported as a problem of its own, and the tests that would
// read it are skipped.
std::vector<std::string> TutorialContentCheck::Problems(Engine::Vector3Int gridSize,
                                                        const Data::MinionSpawnerDatabase* spawners,
                                                        const Data::UpgradeDatabase* upgrades) {
    std::vector<std::string> problems;
    // Widened before multiplying so that a huge grid cannot overflow int. A side of zero or less
    // gives 0 cells; otherwise -2 by -3 would pass as 6.
    const long long cells =
        gridSize.x > 0 && gridSize.y > 0 ? static_cast<long long>(gridSize.x) * gridSize.y : 0;
    if (cells < 2)
        problems.push_back(fmt::format(
            "the minion grid has {} cell{}: the tutorial's spawner purchase needs a second free cell", cells,
            cells == 1 ? "" : "s"));
    if (!spawners)
        problems.push_back("no minion spawner database is set: the tutorial has no spawner to merge");
    else if (spawners->levels.size() < 2)
        problems.push_back(fmt::format(
            "the minion spawner database has {} level{}: the tutorial's merge needs a level to merge into",
            spawners->levels.size(), spawners->levels.size() == 1 ? "" : "s"));
    if (!upgrades) {
        // The price and level tests below dereference the database, so the list is returned here
        // with whatever was found so far.
        problems.push_back("no upgrade database is set: the tutorial's spawner purchase has no price");
        return problems;
    }
    // A new run owns one first-level spawner and has bought none; the tutorial buys the first.
    if (!std::isfinite(upgrades->GetUpgradeCost(Data::UpgradeType::Minion, 1)))
        problems.push_back(
            "the first minion spawner has no price: the tutorial's purchase can never be made");
    // Levels count from 0 here and from 1 in the message: a returned 2 is reported as level 3.
    if (const int bought = upgrades->GetMinionLevelSpawn(1); bought != 0)
        problems.push_back(fmt::format(
            "the first minion spawner bought is of level {} (minionLevelUnlock): the tutorial merges it with "
            "the first-level spawner a new run starts with, so it must be of level 1",
            bought + 1));
    return problems;
}

}  // namespace Halvorn::Core::Managers
