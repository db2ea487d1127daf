/*
 * Fires single bolts at rows of minions and walls and checks their straight flight, the damage
 * each target takes and when the bolt is spent. Fire takes a bolt from the pool, initialises it
 * and activates it, while Targets places minions that add up their damage in damageTaken.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/core/data/WeaponData.h"
#include "game/core/entities/Minion.h"
#include "game/core/entities/Weapon.h"
#include "tests/game/core/entities/WeaponFieldFixture.h"

using namespace Engine;
using Halvorn::Core::Enitities::Minion;
using Halvorn::Core::Enitities::Weapon;

namespace {

class ProjectileTest : public WeaponTest::WeaponFieldFixture {
protected:
    // A bolt fired along +x from the origin at 10 units a second, with `hits` hits.
    Weapon& Fire(int hits) {
        Halvorn::Core::Data::WeaponData entry;
        entry.damage = 4.0f;
        entry.speed = 10.0f;
        entry.hitsToRemove = hits;
        auto* bolt = dynamic_cast<Weapon*>(pool->GetNext(Templates::Find("Bolt")->GetComponent<Weapon>(),
                                                         {0, 0.5f, 0}, Rotation::Euler(0, 90, 0)));
        // Speed, damage and hits are set before activation, so the bolt enters play with its
        // values in place.
        bolt->Init(entry);
        bolt->SetAsActive();
        return *bolt;
    }
    // Minions standing across the bolt's path at these x, each recording the damage it takes.
    std::vector<Minion*> Targets(std::vector<float> xs) {
        std::vector<Minion*> out;
        for (float x : xs) {
            Minion& m = Spawn<Minion>("Target", {x, 0, 0});
            // m refers to the spawned minion itself, so the captured reference stays good after
            // the loop variable has gone.
            m.onDamage += [this, &m](float damage, Vector3) { damageTaken[&m] += damage; };
            out.push_back(&m);
        }
        return out;
    }
    // A minion that was never hit gets a fresh entry of 0.
    float Damage(Minion* m) { return damageTaken[m]; }

    std::map<Minion*, float> damageTaken;
};

TEST_F(ProjectileTest, AProjectileFliesAlongItsForwardAtItsSpeed) {
    LoadTree();
    Weapon& bolt = Fire(1);
    EXPECT_FLOAT_EQ(bolt.moveSpeed(), 10.0f);
    Run(0.5f);
    EXPECT_NEAR(bolt.transform().position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(bolt.transform().position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(bolt.transform().position().y, 0.5f, 1e-4f);
}

TEST_F(ProjectileTest, EveryContactUsesUpAHitAndTheLastOneFreesTheProjectile) {
    // Each contact deals the full 4 damage and costs one hit. With 2 hits and a wall at x = 1, the
    // wall takes the first and the minion at 2 the second, so those at 4 and 6 are spared.
    const struct {
        int hits;
        bool wallFirst;
        std::vector<float> damage;  // of the minions at x = 2, 4 and 6
    } cases[] = {
        {1, false, {4, 0, 0}},
        {3, false, {4, 4, 4}},
        {2, false, {4, 4, 0}},
        // A wall that is no minion still takes a hit.
        {2, true, {4, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hits << (c.wallFirst ? " behind a wall" : ""));
        SetUp();
        // Totals are keyed by address, and a minion of the next case may get an address used
        // before.
        damageTaken.clear();
        LoadTree();
        if (c.wallFirst) Instantiate(*Templates::Find("Wall"), {1, 0, 0}, Rotation::identity).SetActive(true);
        std::vector<Minion*> minions = Targets({2, 4, 6});
        Weapon& bolt = Fire(c.hits);
        // One second covers 10 units, well past the last minion at 6.
        Run(1.0f);
        for (std::size_t i = 0; i < minions.size(); ++i)
            EXPECT_FLOAT_EQ(Damage(minions[i]), c.damage[i]) << i;
        EXPECT_FALSE(bolt.gameObject().activeSelf());
        TearDown();
    }
}

}  // namespace
