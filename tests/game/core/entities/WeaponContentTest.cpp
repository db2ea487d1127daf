#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/data/WeaponSpawnerDatabase.h"
#include "game/core/entities/DeathEffect.h"
#include "game/core/entities/Minion.h"
#include "game/core/entities/MortarWeaponSpawner.h"
#include "game/core/entities/ObjectPoolManager.h"
#include "game/core/entities/Weapon.h"
#include "game/core/entities/WeaponSpawner.h"
#include "game/core/managers/GridManager.h"
#include "tests/support/ContentFixture.h"
#include "tests/support/GameSceneFixture.h"

using namespace Engine;
using namespace Halvorn::Core::Enitities;
using Halvorn::Core::Data::WeaponSpawnerDatabase;

namespace {

// The shipped content, with one thing added: a minion that stands in the line of fire and never
// dies, so that every hit of every weapon can be counted.
class WeaponContentTest : public ContentTest::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Tween::KillAll();
        AddShipped();
        Write("templates/TestTarget.json", R"({
            "active": false, "layer": "Minion", "tag": "Minion",
            "components": [
              { "type": "Rigidbody", "fields": { "_isKinematic": true } },
              { "type": "BoxCollider", "fields": { "_isTrigger": true, "_center": [0, 1, 0], "_size": [3, 2, 8] } },
              { "type": "Minion", "fields": { "_collider": "TestTarget", "_rigid": "TestTarget", "_hp": 1e9 } }
            ]})");
        const std::vector<std::string> errors = Load();
        ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        database = Resources::LoadAsset<WeaponSpawnerDatabase>("Weapon Spawner Database");
        ASSERT_NE(database, nullptr);
        pool = &scene().CreateObject("Pool").AddComponent<ObjectPoolManager>();
    }
    void TearDown() override {
        Tween::KillAll();
        ContentFixture::TearDown();
    }

    struct Firing {
        float damage = 0.0f;
        int explosions = 0;
    };

    // Weapon number `weapon` set up as the game sets up a slot's spawner, at `level`, firing for
    // `seconds` at a minion 6.5 units ahead of it.
    Firing Fire(std::size_t weapon, int level, float seconds) {
        Firing firing;
        Minion& target = *dynamic_cast<Minion*>(pool->GetNext(
            Templates::Find("TestTarget")->GetComponent<Minion>(), {2.5f, 0, 0}, Rotation::identity));
        target.SetAsActive();
        target.onDamage = [&firing](float damage, Vector3) { firing.damage += damage; };

        const WeaponSpawner& templ = database->weaponSpawnerSlots[weapon].weaponSpawner.Value();
        WeaponSpawner& spawner = Instantiate(templ, {-4, 0, 0}, Rotation::Euler(0, 90, 0));
        spawner.Init(level);
        spawner.onWeaponSpawn += Bind(*pool, &ObjectPoolManager::GetNext);
        if (auto* mortar = dynamic_cast<MortarWeaponSpawner*>(&spawner)) {
            mortar->onWeaponDeathEffect = [this, &firing](PoolableObject* t, Vector3 p, Quaternion r) {
                PoolableObject* effect = pool->GetNext(t, p, r);
                if (dynamic_cast<DeathEffect*>(effect)) ++firing.explosions;
                return effect;
            };
        }
        for (int frame = 0; frame * 0.02f < seconds; ++frame) Runtime::Frame(0.02f);
        // What is still in the air flies off or lands before the next weapon's turn.
        Destroy(spawner.gameObject());
        target.SetAsPoolable();
        for (int frame = 0; frame < 75; ++frame) Runtime::Frame(0.02f);
        return firing;
    }

    const WeaponSpawnerDatabase* database = nullptr;
    ObjectPoolManager* pool = nullptr;
};

TEST_F(WeaponContentTest, TheDatabaseListsStraightShootersAndAMortarEachWithItsIcon) {
    ASSERT_GE(database->weaponSpawnerSlots.size(), 4u);
    int mortars = 0;
    for (const auto& slot : database->weaponSpawnerSlots) {
        SCOPED_TRACE(slot.name);
        ASSERT_TRUE(slot.weaponSpawner);
        EXPECT_NE(slot.weaponSpawner->icon(), nullptr);
        if (dynamic_cast<const MortarWeaponSpawner*>(slot.weaponSpawner.get())) ++mortars;
    }
    EXPECT_GE(mortars, 1);
    EXPECT_GE(static_cast<int>(database->weaponSpawnerSlots.size()) - mortars, 3);
}

TEST_F(WeaponContentTest, EveryWeaponHitsWhatWalksInFrontOfItAndHitsHarderAtItsTopLevel) {
    for (std::size_t weapon = 0; weapon < database->weaponSpawnerSlots.size(); ++weapon) {
        SCOPED_TRACE(database->weaponSpawnerSlots[weapon].name);
        const bool mortar = dynamic_cast<const MortarWeaponSpawner*>(
            database->weaponSpawnerSlots[weapon].weaponSpawner.get());
        const Firing first = Fire(weapon, 1, 5.0f);
        const Firing top = Fire(weapon, 99, 5.0f);
        EXPECT_GT(first.damage, 0.0f);
        EXPECT_GT(top.damage, first.damage * 3.0f);
        if (mortar) {
            EXPECT_GT(first.explosions, 0);
        }
    }
}

// Each weapon stands in the farthest slot it can take in the game scene (weapon n never stands
// past slot n) and fires at its top level for a while: whatever it shoots must land or reach the
// weapons' kill volume. A shot that flies off the field lives for ever and its pool keeps growing.
TEST_F(WeaponContentTest, WhatTheWeaponsShootInTheGameSceneNeverLeavesTheField) {
    // The game scene saves as it plays: into the test's tree, from a fresh record.
    ManagerTest::SaverState::Reset();
    UseTreeStore();
    const std::string previousData = Application::persistentDataPath();
    Application::persistentDataPath(root() + "/persistent");
    ASSERT_TRUE(Load().empty());  // the reset forgot the scenes
    database = Resources::LoadAsset<WeaponSpawnerDatabase>("Weapon Spawner Database");
    SceneManager::LoadSceneNow(SceneManager::IndexOf("Game"));
    Halvorn::Core::Managers::GridManager* grid = nullptr;
    ObjectPoolManager* scenePool = nullptr;
    for (GameObject* root : SceneManager::activeScene().GetRootGameObjects()) {
        if (!grid) grid = root->GetComponentInChildren<Halvorn::Core::Managers::GridManager>(true);
        if (!scenePool) scenePool = root->GetComponentInChildren<ObjectPoolManager>(true);
    }
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(scenePool, nullptr);
    for (std::size_t weapon = 0; weapon < database->weaponSpawnerSlots.size(); ++weapon) {
        WeaponSpawner& spawner = Instantiate(database->weaponSpawnerSlots[weapon].weaponSpawner.Value(),
                                             Vector3{0.0f}, Rotation::identity);
        grid->PlaceWeapon(spawner, static_cast<int>(weapon));
        spawner.Init(99);
        spawner.onWeaponSpawn += Bind(*scenePool, &ObjectPoolManager::GetNext);
        if (auto* mortar = dynamic_cast<MortarWeaponSpawner*>(&spawner))
            mortar->onWeaponDeathEffect += Bind(*scenePool, &ObjectPoolManager::GetNext);
    }
    // The first run's tutorial stops the clock at its second step; these weapons are no part of it.
    for (int frame = 0; frame < 1000; ++frame) {
        Time::timeScale(1.0f);
        Runtime::Frame(0.02f);
    }
    int inPlay = 0;
    for (GameObject* root : SceneManager::activeScene().GetRootGameObjects()) {
        for (Weapon* shot : root->GetComponentsInChildren<Weapon>()) {
            ++inPlay;
            const Vector3 at = shot->transform().position();
            EXPECT_LT(glm::length(Vector2{at.x, at.z}), 30.0f)
                << shot->gameObject().name() << " has left the field";
        }
    }
    EXPECT_GT(inPlay, 0);
    SceneManager::UnloadAll();
    Time::timeScale(1.0f);
    ManagerTest::SaverState::Reset();
    Application::persistentDataPath(previousData);
}

}  // namespace
