/*
 * Plays the shipped field content for simulated minutes and judges it by totals, not by single
 * events. SetUp places the objects and connects their events to one pool manager, while handlers
 * on the fixture add up coins, kills and escapes. Play drives the frame loop in fixed steps and
 * samples what no event reports, such as walkers below the ground. The totals are not reset
 * between calls of Play, so a later phase is judged by its difference from an earlier one.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/assets/Content.h"
#include "engine/assets/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/data/MinionSpawnerDatabase.h"
#include "game/core/entities/DeathEffect.h"
#include "game/core/entities/Killbox.h"
#include "game/core/entities/Minion.h"
#include "game/core/entities/MinionSpawner.h"
#include "game/core/entities/MortarWeaponSpawner.h"
#include "game/core/entities/MultiplierZone.h"
#include "game/core/entities/ObjectPoolManager.h"
#include "game/core/entities/WeaponSpawner.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace Halvorn::Core::Enitities;

namespace {

// The shipped field content, wired the way the game wires it: spawners of levels 1, 3, 5 and 8 in
// a row, a pit in front of the first two, the minions' kill volume across the far end, the boost
// area, and a blaster and a mortar at the far end firing back down the lane.
class FieldPlayTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fixed seed gives the run the same random numbers each time, which the count thresholds
        // in the tests rely on.
        Random::InitState(11);
        const ContentErrors errors = Content::Load("content");
        ASSERT_TRUE(errors.empty()) << errors.front().ToString();
        GameObject& eye = scene().CreateObject("Camera");
        eye.tag(Camera::mainCameraTag);
        eye.AddComponent<Camera>();
        eye.transform().position({0, 10, -8});
        pool = &scene().CreateObject("Pool").AddComponent<ObjectPoolManager>();

        for (int level : {1, 3, 5, 8}) {
            // The x position follows from how many spawners are already stored: -3, -1, 1 and 3.
            // The push_back at the end of the loop body is therefore what moves the next one
            // along.
            MinionSpawner& s = *Place("Minion Spawner " + std::to_string(level), {-3.0f + 2.0f * spawners.size(), 0, 0})
                                    .GetComponent<MinionSpawner>();
            ASSERT_TRUE(s.Init());
            // The pool is the factory for both minions and their death effects; a spawner with
            // nothing attached here would get no minion to release.
            s.onMinionSpawn += Bind(*pool, &ObjectPoolManager::GetNext);
            s.onMinionDeathEffect += Bind(*pool, &ObjectPoolManager::GetNext);
            s.onDrop += [this](float coins, Vector3) { killCoins += coins; };
            s.onDropPassive += [this](float coins, Vector3) { passive += coins; };
            // Kills are counted under the object's name, so the lookup of "Zombie" in the test
            // relies on pooled copies bearing their template's name.
            s.onMinionDeath += [this](PoolableObject* dead) { ++kills[dead->gameObject().name()]; };
            spawners.push_back(&s);
        }
        Place("Pit", {-2.0f, 0, 5.0f});
        for (const char* kind : {"WeaponSpawnerBlaster", "WeaponSpawnerMortar"}) {
            // The weapons stand at x 1 and 3, facing the third and fourth spawners. The lanes at
            // -3 and -1 are left to the pit, which is centred between them at -2.
            const float x = weapons.empty() ? 1.0f : 3.0f;
            WeaponSpawner& w = *Place(kind, {x, 0, 12.0f}, Rotation::Euler(0, 180, 0)).GetComponent<WeaponSpawner>();
            w.Init(3);
            w.onWeaponSpawn += Bind(*pool, &ObjectPoolManager::GetNext);
            if (auto* mortar = dynamic_cast<MortarWeaponSpawner*>(&w))
                mortar->onWeaponDeathEffect += Bind(*pool, &ObjectPoolManager::GetNext);
            weapons.push_back(&w);
        }
        Killbox& missed = *Place("Weapon Kill Zone", {0, 0, -3.0f}).GetComponent<Killbox>();
        missed.onCollision += Bind(*pool, &ObjectPoolManager::ReturnToPool);
        Killbox& killbox = *Place("Minion Kill Zone", {0, 0, 14.0f}).GetComponent<Killbox>();
        // The event can carry null, for a collider with no pooled object above it, and such a hit
        // is not an escape. This handler is added before the one that returns the object to the
        // pool, so it counts first.
        killbox.onCollision += [this](PoolableObject* p) { escaped += p != nullptr; };
        killbox.onCollision += Bind(*pool, &ObjectPoolManager::ReturnToPool);
        boost = Place("Boost Area", {5.0f, 0, -2.0f}).GetComponent<MultiplierZone>();
        // The spawn factor speeds the spawners' own timers, while the speed factor reaches the
        // walkers already released through the event they subscribed to. The third argument, for
        // weapons, is not used here.
        boost->onMultiplierOn += [this](float spawn, float speed, float) {
            for (MinionSpawner* s : spawners) {
                s->SetMultiplier(spawn);
                s->onMinionMultiplierChange(speed);
            }
        };
        // Both factors have to go back to 1, or spawners and walkers would keep the boosted pace
        // after the zone has ended.
        boost->onMultiplierOff += [this] {
            for (MinionSpawner* s : spawners) {
                s->SetMultiplier(1.0f);
                s->onMinionMultiplierChange(1.0f);
            }
        };
    }
    void TearDown() override {
        // Content and layer collisions are reset through static calls, not through the scene, so
        // they are cleared here to keep them from reaching the next test.
        Content::Unload();
        Physics::ResetLayerCollisions();
        EngineFixture::TearDown();
    }
    // The name must be that of a loaded template, since the result of Find is dereferenced
    // unchecked. The copy is then switched on explicitly.
    static GameObject& Place(const std::string& name, Vector3 at, Quaternion rotation = Rotation::identity) {
        GameObject& copy = Instantiate(*Templates::Find(name), at, rotation);
        copy.SetActive(true);
        return copy;
    }
    // Released copies stay in the scene switched off, so the active check is what separates
    // walkers in play from those waiting in the pool. Only root objects are looked at.
    std::vector<Minion*> Walking() const {
        std::vector<Minion*> out;
        for (GameObject* o : scene().GetRootGameObjects())
            if (auto* m = o->GetComponent<Minion>(); m && o->activeInHierarchy()) out.push_back(m);
        return out;
    }
    int Effects() const {
        int n = 0;
        for (GameObject* o : scene().GetRootGameObjects()) n += o->GetComponent<DeathEffect>() && o->activeInHierarchy();
        return n;
    }
    // Seconds of play, watching for falling minions and death effects in play.
    void Play(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest step. With steps of 0.02 s, a quotient
        // of 1499.99 for 30 s would otherwise be cut to 1499.
        const int steps = static_cast<int>(seconds / Time::fixedDeltaTime() + 0.5f);
        for (int i = 0; i < steps; ++i) {
            Runtime::Frame(Time::fixedDeltaTime());
            // Scanning the scene is limited to every 25th step, half a second of play. The counter
            // belongs to the fixture, so the rhythm carries on across calls.
            if (++step % 25 != 0) continue;
            // Counts sightings, not minions: one walker that is below the ground at two samples
            // adds two.
            for (Minion* m : Walking()) falling += m->transform().position().y < -0.5f;
            maxEffects = std::max(maxEffects, Effects());
        }
    }
    // Pools are looked up by the template's Minion component, and a minion that has no pool yet
    // counts as 0.
    std::size_t PoolSize(const std::string& minion) const {
        const ObjectPoolManager::Pool* p = pool->FindPool(Templates::Find(minion)->GetComponent<Minion>());
        return p ? p->size() : 0;
    }

    ObjectPoolManager* pool = nullptr;
    std::vector<MinionSpawner*> spawners;
    std::vector<WeaponSpawner*> weapons;
    MultiplierZone* boost = nullptr;
    std::map<std::string, int> kills;
    float killCoins = 0, passive = 0;
    int escaped = 0, step = 0, maxEffects = 0, falling = 0;
};

// The income check comes to 140 * 5 = 700, five payments from each level within the thirty
// seconds.
TEST_F(FieldPlayTest, TheFieldPlaysItselfWithKillsEscapesFallsAndPoolsThatStopGrowing) {
    Play(30.0f);
    int killed = 0;
    for (const auto& [name, count] : kills) killed += count;
    EXPECT_GT(killed, 20);
    EXPECT_GT(kills["Zombie"], 0);
    EXPECT_GT(escaped, 20) << "two weapons cannot stop them all";
    EXPECT_GT(killCoins, 0.0f);
    EXPECT_GT(maxEffects, 0) << "kills show their death effect";
    EXPECT_GT(falling, 0) << "the walkers of the first two spawners drop into the pit";
    // One full period of every level: 1 + 4 + 15 + 120 coins per five seconds, six times.
    EXPECT_FLOAT_EQ(passive, (1 + 4 + 15 + 120) * 6.0f - (1 + 4 + 15 + 120));

    // Steady play from here on reuses what the pools hold: hundreds of minions freed and released
    // again, and a new copy only when the crowd reaches a new peak.
    const std::size_t held = PoolSize("Zombie") + PoolSize("Runner Zombie") + PoolSize("Brute Zombie");
    // Escapes and kills so far, subtracted below so that only the second half minute has to reach
    // 200.
    const int freedBefore = escaped + killed;
    Play(30.0f);
    int killedInAll = 0;
    for (const auto& [name, count] : kills) killedInAll += count;
    EXPECT_GT(escaped + killedInAll - freedBefore, 200);
    EXPECT_LE(PoolSize("Zombie") + PoolSize("Runner Zombie") + PoolSize("Brute Zombie"), held + 3);
}

TEST_F(FieldPlayTest, TheBoostSpeedsTheSpawnersAndTheWalkersUntilItRunsOut) {
    Play(10.0f);
    // The newest walker of the spawners beside the pit, far from the kill volume.
    Minion* walker = nullptr;
    // Looks only at the lanes without a pit and takes the smallest z, the walker with the longest
    // way left, so that it is still walking when the measurement ends.
    for (Minion* m : Walking())
        if (m->transform().position().x > 0.0f && (!walker || m->transform().position().z < walker->transform().position().z))
            walker = m;
    ASSERT_NE(walker, nullptr);
    const float before = walker->transform().position().z;
    Play(1.0f);
    const float normalPace = walker->transform().position().z - before;
    boost->OnPointerDown();
    Play(1.0f);
    ASSERT_TRUE(walker->gameObject().activeSelf());
    // Taking off the start and the first second leaves the distance of the boosted second. At a
    // pace of 2 the walker would be 5 on after both, and 5 - 2 = 3 is 1.5 times 2.
    EXPECT_NEAR(walker->transform().position().z - before - normalPace, normalPace * 1.5f, 0.05f);
    Play(boost->multiplierTime() + 0.5f);  // what is left of the shipped boost time, and a little
    EXPECT_FALSE(boost->isMultiplied());
}

}  // namespace
