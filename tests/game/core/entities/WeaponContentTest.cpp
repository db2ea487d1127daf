#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"
#include "game/core/data/WeaponSpawnerDatabase.h"
#include "game/core/entities/DeathEffect.h"
#include "game/core/entities/Minion.h"
#include "game/core/entities/MortarWeaponSpawner.h"
#include "game/core/entities/ObjectPoolManager.h"
#include "game/core/entities/WeaponSpawner.h"
#include "tests/engine/assets/ContentFixture.h"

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
        std::filesystem::copy("content", root(), std::filesystem::copy_options::recursive);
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
        const bool mortar =
            dynamic_cast<const MortarWeaponSpawner*>(database->weaponSpawnerSlots[weapon].weaponSpawner.get());
        const Firing first = Fire(weapon, 1, 5.0f);
        const Firing top = Fire(weapon, 99, 5.0f);
        EXPECT_GT(first.damage, 0.0f);
        EXPECT_GT(top.damage, first.damage * 3.0f);
        if (mortar) {
            EXPECT_GT(first.explosions, 0);
        }
    }
}

}  // namespace
