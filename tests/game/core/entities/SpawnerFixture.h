#pragma once

#include "game/core/entities/Minion.h"
#include "game/core/entities/MinionSpawner.h"
#include "tests/game/core/entities/FieldFixture.h"

namespace FieldTest {

// Two spawner levels, a level-1 spawner whose timers stop while it is dragged, and a stray spawner
// whose GUID names none. Level 1 releases two walkers every
// 3 s within 0.5 of its spawn point and pays 2 coins a second; its other entries never fire (no
// minion, no period). Level 2 releases nothing (0 per release, or no period) and has an income
// period below 0 that must not hang the step.
class SpawnerFixture : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        WriteAll({
            {"templates/Walker.json", R"({
              "name": "Walker", "layer": 8,
              "components": [ { "type": "Rigidbody" }, { "type": "SphereCollider", "fields": { "_isTrigger": true } },
                              { "type": "Minion", "fields": { "_rigid": "Walker", "_hp": 5, "_coinsPerKill": 3, "_moveSpeed": 1 } } ]
            })"},
            {"templates/Spawner1.json", Spawner("Spawner1", "level-1")},
            {"templates/Spawner2.json", Spawner("Spawner2", "level-2")},
            {"templates/Stray.json", Spawner("Stray", "no-such-level")},
            {"templates/Steady.json", Spawner("Steady", "level-1", true)},
            {"data/Minion Spawner Database.json", R"({ "type": "MinionSpawnerDatabase", "fields": { "levels": [
              { "spawnerPrefab": "Spawner1", "passiveIncome": 2, "passiveIncomeTime": 1, "spawnedMinions": [
                  { "minion": "Walker", "amountPerSpawn": 2, "timeToSpawn": 3, "spawnRange": 0.5 },
                  { "minion": null, "amountPerSpawn": 1, "timeToSpawn": 1 },
                  { "minion": "Walker", "amountPerSpawn": 1, "timeToSpawn": 0 } ] },
              { "spawnerPrefab": "Spawner2", "passiveIncome": 5, "passiveIncomeTime": -2, "spawnedMinions": [
                  { "minion": "Walker", "amountPerSpawn": 0, "timeToSpawn": 1 },
                  { "minion": "Walker", "amountPerSpawn": 1, "timeToSpawn": 0 } ] } ] } })"},
        });
        LoadContent();
    }
    static std::string Spawner(const std::string& name, const std::string& guid, bool stopTimerWhenDragged = false) {
        return R"({ "name": ")" + name + R"(", "layer": 10,
          "components": [ { "type": "BoxCollider", "fields": { "_center": [0, 0.5, 0] } },
            { "type": "MinionSpawner", "fields": { "_database": "Minion Spawner Database",
              "_spawnPoint": ")" + name + R"(/SpawnPoint", "_model": ")" + name + R"(/Model",
              "_modelDragOffset": [0, 1, 0], "_modelDragOffsetTime": 0.2, "_guid": ")" + guid + R"(",
              "_stopTimerWhenDragged": )" + (stopTimerWhenDragged ? "true" : "false") + R"( } } ],
          "children": [ { "name": "SpawnPoint", "transform": { "position": [0, 0, 1] } }, { "name": "Model" } ] })";
    }
    // A copy of a spawner template placed at `at`, fed from the pool, initialised.
    Halvorn::Core::Enitities::MinionSpawner& Place(const std::string& name, Engine::Vector3 at = {}) {
        Engine::GameObject& copy = Engine::Instantiate(*Engine::Templates::Find(name), at, Engine::Rotation::identity);
        copy.SetActive(true);
        auto& spawner = *copy.GetComponent<Halvorn::Core::Enitities::MinionSpawner>();
        spawner.onMinionSpawn += Engine::Bind(*pool, &Halvorn::Core::Enitities::ObjectPoolManager::GetNext);
        spawner.Init();
        return spawner;
    }
    // The walkers in play.
    std::vector<Halvorn::Core::Enitities::Minion*> Walking() const {
        std::vector<Halvorn::Core::Enitities::Minion*> out;
        for (Engine::GameObject* o : scene().GetRootGameObjects())
            if (auto* m = o->GetComponent<Halvorn::Core::Enitities::Minion>(); m && o->activeInHierarchy())
                out.push_back(m);
        return out;
    }
};

}  // namespace FieldTest
