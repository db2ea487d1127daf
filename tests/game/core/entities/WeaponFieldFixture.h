#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/FileSystem.h"
#include "engine/assets/JsonDocument.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "game/core/entities/ObjectPoolManager.h"
#include "game/core/entities/WeaponSpawner.h"
#include "tests/support/ContentFixture.h"

namespace WeaponTest {

using Engine::Json;

// A scratch content tree with a straight projectile ("Bolt"), a mortar shell ("Shell") and its
// explosion ("Blast"), and one weapon spawner template ("Gun") per test, written from the fields the
// test cares about; the spawner copy is wired to a pool in the active scene through a factory that
// records every pose it is asked for.
class WeaponFieldFixture : public ContentTest::ContentFixture {
protected:
    struct Shot {
        Halvorn::Core::Enitities::PoolableObject* weapon;
        Engine::Vector3 position;
        Engine::Quaternion rotation;
    };

    void SetUp() override {
        ContentFixture::SetUp();
        Engine::Tween::KillAll();
        Engine::Physics::ResetLayerCollisions();
        Engine::Random::InitState(11);
        pool = nullptr;
        poolAnswers = true;
        shots.clear();
        // The game's own layers and tags, so that templates name them as the shipped content does.
        Write("data/ProjectSettings.json", Shipped("data/ProjectSettings.json"));
        // Contacts from anything but other weapons reach the bolt, so that one with no minion shows.
        Write("templates/Bolt.json", R"({
            "active": false, "layer": "Weapon",
            "components": [
              { "type": "Weapon", "fields": { "_rigid": "Bolt" } },
              { "type": "Rigidbody", "fields": { "_gravity": [0, 0, 0] } },
              { "type": "SphereCollider", "fields": { "_isTrigger": true, "_radius": 0.1 } },
              { "type": "ColliderEventHandler", "fields": { "filterByLayer": ["Default", "Minion"],
                  "onTriggerEnter": [ { "object": "Bolt", "component": "Weapon", "method": "DealDamage" } ] } }
            ]})");
        // A minion that stands still, and a wall that is no minion.
        Write("templates/Target.json", R"({
            "active": false, "layer": "Minion", "tag": "Minion",
            "components": [
              { "type": "Rigidbody", "fields": { "_isKinematic": true } },
              { "type": "BoxCollider", "fields": { "_isTrigger": true, "_center": [0, 0.5, 0], "_size": [0.6, 1, 0.6] } },
              { "type": "Minion", "fields": { "_collider": "Target", "_rigid": "Target", "_hp": 10 } }
            ]})");
        Write("templates/Wall.json", R"({
            "active": false,
            "components": [ { "type": "BoxCollider", "fields": { "_isTrigger": true, "_size": [0.2, 3, 3] } } ]})");
    }
    void TearDown() override {
        Engine::Tween::KillAll();
        ContentFixture::TearDown();
    }

    // One weapon entry of a level record, aimed at the Bolt unless told otherwise.
    static Json Entry(int amountPerShot, float spread = 0.0f, float spawnRange = 0.0f,
                      const char* prefab = "Bolt") {
        return Json{
            {"weaponPrefab", prefab}, {"damage", 5},      {"amountPerShot", amountPerShot}, {"speed", 10},
            {"hitsToRemove", 1},      {"spread", spread}, {"spawnRange", spawnRange}};
    }
    static Json Level(float shotsPerSecond, std::vector<Json> entries) {
        return Json{{"shotsPerSecond", shotsPerSecond}, {"weaponData", Json(std::move(entries))}};
    }
    // Muzzles "Gun/Muzzle0".. at x = 0, 1, 2, ... in the spawner's own frame.
    static Json Muzzles(int count) {
        Json list = Json::array();
        for (int i = 0; i < count; ++i) list.push_back("Gun/Muzzle" + std::to_string(i));
        return list;
    }

    // Writes the Gun template (a `type` with `fields`, `muzzles` children, and a child "Vfx" that
    // starts inactive) and its data asset with `levels`, loads the tree and places a copy at the
    // pose a weapon slot gives it (turned to face +x).
    template <class Spawner = Halvorn::Core::Enitities::WeaponSpawner>
    Spawner& MakeSpawner(Json fields, Json levels, int muzzles = 1, const char* type = "WeaponSpawner",
                         Json moreComponents = Json::array(), Json moreChildren = Json::array()) {
        Json children = std::move(moreChildren);
        for (int i = 0; i < muzzles; ++i)
            children.push_back({{"name", "Muzzle" + std::to_string(i)},
                                {"transform", {{"position", {static_cast<float>(i), 1, 0}}}}});
        children.push_back({{"name", "Vfx"}, {"active", false}});
        if (!fields.contains("_spawnerData")) fields["_spawnerData"] = "Gun Data";
        if (!fields.contains("_spawnPoints")) fields["_spawnPoints"] = Muzzles(muzzles);
        Json components = Json::array({{{"type", type}, {"fields", fields}}});
        for (Json& c : moreComponents) components.push_back(std::move(c));
        const Json gun{{"components", components}, {"children", children}};
        Write("templates/Gun.json", gun.dump());
        Write("data/Gun Data.json",
              Json{{"type", "WeaponSpawnerData"}, {"fields", {{"levels", levels}}}}.dump());
        LoadTree();
        Engine::GameObject& copy = Engine::Instantiate(*Engine::Templates::Find("Gun"), slotPosition,
                                                       Engine::Rotation::Euler(0, 90, 0));
        auto* spawner = copy.GetComponent<Spawner>();
        spawner->onWeaponSpawn = [this](Halvorn::Core::Enitities::PoolableObject* t, Engine::Vector3 p,
                                        Engine::Quaternion r) {
            Halvorn::Core::Enitities::PoolableObject* made = poolAnswers ? pool->GetNext(t, p, r) : nullptr;
            shots.push_back({made, p, r});
            return made;
        };
        return *spawner;
    }

    // Loads what was written (it must be free of errors) and puts a pool into the scene.
    void LoadTree() {
        const std::vector<std::string> errors = Load();
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        pool = &scene().CreateObject("Pool").AddComponent<Halvorn::Core::Enitities::ObjectPoolManager>();
    }
    // A pooled copy of template `name`'s component T at a pose, put into play.
    template <class T>
    T& Spawn(const char* name, Engine::Vector3 at, Engine::Quaternion rotation = Engine::Rotation::identity) {
        auto* copy =
            dynamic_cast<T*>(pool->GetNext(Engine::Templates::Find(name)->GetComponent<T>(), at, rotation));
        copy->SetAsActive();
        return *copy;
    }

    // Fixed steps of the default 0.02 s, one per frame.
    static void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / 0.02f));
        for (int i = 0; i < frames; ++i) Engine::Runtime::Frame(0.02f);
    }

    // The muzzle a shot left from, read off its position (muzzle i stands i units along the
    // spawner's right, which the slot turns to world -z).
    int MuzzleOf(const Shot& shot) const {
        return static_cast<int>(std::lround(slotPosition.z - shot.position.z));
    }

    const Engine::Vector3 slotPosition{-4.0f, 0.0f, 2.0f};
    Halvorn::Core::Enitities::ObjectPoolManager* pool = nullptr;
    bool poolAnswers = true;
    std::vector<Shot> shots;
};

}  // namespace WeaponTest
