#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonDocument.h"
#include "engine/assets/ObjectPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/entities/MinionSpawner.h"
#include "game/core/entities/WeaponSpawner.h"
#include "game/core/managers/GameManager.h"
#include "game/core/managers/GridManager.h"
#include "tests/support/ContentFixture.h"
#include "tests/support/SaverFixture.h"

namespace ManagerTest {

// The object at a path of names from a root object of the running scene ("HUD/Screen/...").
inline Engine::GameObject& SceneObject(const std::string& path) {
    std::string error;
    Engine::ObjectPaths roots;
    for (Engine::GameObject* root : Engine::SceneManager::activeScene().GetRootGameObjects())
        roots.Add(*root);
    Engine::GameObject* found = roots.Find(path, error);
    if (!found) throw std::runtime_error(path + ": " + error);
    return *found;
}

// Opens the saver fixture's reset and file reading to fixtures that are not saver fixtures.
struct SaverState : SaverTest::SaverFixture<Halvorn::Core::Data::Saves::GameSaver> {
    using SaverFixture::ReadUnscrambled;
    using SaverFixture::Reset;
};

// The shipped content with a small game scene of its own: three spawner levels, four weapons of
// which level 0 shows weapons 1 and 2, a 3 x 2 grid, the shipped HUD. Spawners release nothing and
// weapons never fire, so every coin comes from the test. A save directory of its own, in the tree's
// store.
class GameSceneFixture : public ContentTest::ContentFixture {
protected:
    using Json = Engine::Json;

    void SetUp() override {
        ContentFixture::SetUp();
        ResetSaver();
        dataDirectory = root() + "-data";
        Engine::Application::persistentDataPath(dataDirectory);
        Engine::Tween::KillAll();
        AddShipped();
        for (int level = 1; level <= 3; ++level)
            Write("templates/TestSpawner" + std::to_string(level) + ".json", Spawner(level));
        for (int weapon = 0; weapon < 4; ++weapon)
            Write("templates/TestGun" + std::to_string(weapon) + ".json", Gun(weapon));
        WriteAll({
            {"data/Test Spawners.json", R"({"type": "MinionSpawnerDatabase", "fields": {"levels": [
                {"spawnerPrefab": "TestSpawner1"}, {"spawnerPrefab": "TestSpawner2"}, {"spawnerPrefab": "TestSpawner3"}]}})"},
            {"data/Test Gun Data.json", R"({"type": "WeaponSpawnerData", "fields": {"levels": [{"shotsPerSecond": 0}]}})"},
            {"data/Test Weapons.json", R"({"type": "WeaponSpawnerDatabase", "fields": {"weaponSpawnerSlots": [
                {"weaponSpawner": "TestGun0"}, {"weaponSpawner": "TestGun1"}, {"weaponSpawner": "TestGun2"},
                {"weaponSpawner": "TestGun3"}]}})"},
            {"data/Test Upgrades.json", R"({"type": "UpgradeDatabase", "fields": {
                "weaponUpgradeCostBase": 10, "weaponUpgradeCostMult": 2,
                "minionUpgradeCostBase": 5, "minionUpgradeCostMult": 2,
                "incomeUpgradeCostBase": 20, "incomeUpgradeCostMult": 3,
                "weaponSlotUnlockCost": [0, 100, 250, 600],
                "weaponSlotUnlock": [[1, 3], [2, 3]],
                "minionLevelUnlock": [3],
                "incomeMultiplier": [1, 1.5, 2]}})"},
            {"data/Test Missions.json", R"({"type": "MissionDatabase", "fields": {"missions": [
                {"missionType": "CoinsCollect", "requiredAmount": 1000000, "description": "Collect {0} coins"}]}})"},
            {"data/Test Levels.json", R"({"type": "LevelDatabase", "fields": {"levelMissions": ["Test Missions"],
                "missionsPastLastLevel": "Test Later Missions", "coinGoalGrowthPerLevel": 2}})"},
            {"data/Test Later Missions.json", R"({"type": "MissionDatabase", "fields": {"missions": [
                {"missionType": "CoinsCollect", "requiredAmount": 1000000, "description": "Collect {0} coins"}]}})"},
            {"scenes/TestGame.json", Scene()},
        });
    }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        ContentFixture::TearDown();
        SaverState::Reset();
        Engine::Time::timeScale(1.0f);
    }

    static std::string Spawner(int level) {
        const std::string name = "TestSpawner" + std::to_string(level);
        return R"({"name": ")" + name + R"(", "layer": "Spawner", "components": [
            {"type": "BoxCollider", "fields": {"_center": [0, 0.5, 0]}},
            {"type": "MinionSpawner", "fields": {"_database": "Test Spawners", "_guid": "level-)" +
               std::to_string(level) + R"(", "_spawnPoint": ")" + name + R"(/SpawnPoint"}}],
            "children": [{"name": "SpawnPoint"}]})";
    }
    static std::string Gun(int weapon) {
        const std::string name = "TestGun" + std::to_string(weapon);
        return R"({"name": ")" + name + R"(", "components": [{"type": "WeaponSpawner", "fields": {
            "_spawnerData": "Test Gun Data", "_spawnPoints": [")" + name + R"(/Muzzle"]}}],
            "children": [{"name": "Muzzle"}]})";
    }
    // The scene; `zone` false leaves the boost area out.
    static std::string Scene(bool zone = true) {
        return std::string(R"({"index": 40, "objects": [
          {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 12, -6], "rotation": [60, 0, 0]},
           "components": [{"type": "Camera"}]},
          {"name": "Game", "components": [
            {"type": "GameManager", "fields": {
              "_objectPoolManager": "Game", "_gridManager": "Field", "_uiManager": "HUD",
              "_missionManager": "Game", "_tutorialManager": "Game",
              "_minionSpawnerDatabase": "Test Spawners", "_weaponSpawnerDatabase": "Test Weapons",
              "_upgradeDatabase": "Test Upgrades", "_levelDatabase": "Test Levels",
              "_minionKillbox": "MinionKillbox", "_weaponKillbox": "WeaponKillbox")") +
               (zone ? R"(, "_multiplierZone": "Boost")" : "") + R"(}},
            {"type": "MissionManager"}, {"type": "TutorialManager", "fields": {"_uiManager": "HUD", "_clicksForStep1": 3}},
            {"type": "ObjectPoolManager"}]},
          {"name": "Field", "components": [
            {"type": "Grid", "fields": {"_cellSize": [2, 2, 0], "_axisOrder": "XZY"}},
            {"type": "GridManager", "fields": {"_grid": "Field", "_highlight": "Field/Highlight",
              "_gridMinionSlotStart": [0, 1, 0], "_gridMinionSlotSize": [3, 2, 1],
              "_gridWeaponSlotStart": [-2, 1, 0], "_gridWeaponSlotOffset": [0, -1, 0]}}],
           "children": [{"name": "Highlight", "active": false}]},
          {"name": "MinionKillbox", "components": [{"type": "Killbox"}]},
          {"name": "WeaponKillbox", "components": [{"type": "Killbox"}]},
          {"name": "Boost", "components": [{"type": "BoxCollider", "fields": {"_size": [6, 0.2, 4]}},
            {"type": "MultiplierZone", "fields": {"_minionSpawnMultiplier": 2, "_minionSpeedMultiplier": 1.5,
             "_weaponMultiplier": 3, "_multiplierTimePerClick": 2}}]},
          {"template": "HUD"}
        ]})";
    }

    // Loads the tree and starts the game scene as a launch would.
    void Launch() {
        const std::vector<std::string> errors = Load();
        ASSERT_TRUE(errors.empty()) << errors.front();
        Engine::SceneManager::LoadSceneNow(40);
        Engine::Runtime::Frame(0.0f);
        game = Engine::SceneManager::activeScene().Find("Game")->GetComponent<Halvorn::Core::Managers::GameManager>();
    }
    static auto& save() { return Halvorn::Core::Data::Saves::GameSaver::Save(); }
    // The record as the save file holds it.
    Json Stored() const {
        return Json::parse(SaverState::ReadUnscrambled(
            Engine::FileSystem::Join(dataDirectory, "Prog/SData.json")));
    }
    // (column, row, level) of every live spawner, in the game manager's order.
    std::vector<std::array<int, 3>> Spawners() const {
        std::vector<std::array<int, 3>> out;
        for (const auto& s : game->activeMinionSpawners()) {
            const auto cell = game->gridManager().GetGridPosition(s->transform().position());
            out.push_back({cell.x, cell.y, s->level()});
        }
        return out;
    }

    static Engine::GameObject& Object(const std::string& path) { return SceneObject(path); }
    static const std::string& Text(const std::string& path) {
        return Object(path).GetComponent<Engine::UI::Label>()->text();
    }
    // Runs `seconds` of frames of a tenth of a second.
    static void Play(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) Engine::Runtime::Frame(0.1f);
    }

    // Plays tenths of a second until `done` holds (at most `seconds`), then one empty frame; then the
    // running scene's game manager.
    template <class Done>
    void PlayUntil(Done done, float seconds = 30) {
        for (float t = 0; t < seconds && !done(); t += 0.1f) Engine::Runtime::Frame(0.1f);
        ASSERT_TRUE(done()) << "not reached in " << seconds << " s";
        Engine::Runtime::Frame(0.0f);  // a scene loaded at the end of the last frame starts
        game = Engine::SceneManager::activeScene().Find("Game")->GetComponent<Halvorn::Core::Managers::GameManager>();
    }

    // The saver and the engine as at start-up, with the tree and the saves kept in the fixture's store.
    void ResetSaver() {
        SaverState::Reset();
        UseTreeStore();
    }

    std::string dataDirectory;  // beside the tree, in its store
    Halvorn::Core::Managers::GameManager* game = nullptr;
};

}  // namespace ManagerTest
