#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/core/entities/SpawnerFixture.h"

using namespace Engine;
using namespace Halvorn::Core::Enitities;

namespace FieldTest {
namespace {

using MinionSpawnerTest = SpawnerFixture;

TEST_F(MinionSpawnerTest, ALevelReleasesItsMinionsOnTimeAroundTheSpawnPointAndPaysItsIncome) {
    MinionSpawner& spawner = Place("Spawner1", {4, 0, 0});
    EXPECT_EQ(spawner.level(), 1);
    EXPECT_EQ(spawner.GUID(), "level-1");
    std::vector<float> income;
    spawner.onDropPassive += [&](float coins, Vector3 at) {
        income.push_back(coins);
        EXPECT_NEAR(at.x, 4.0f, 1e-5f);
    };

    // 148 steps are 2.96 s: just short of the three-second release, but past two of the one-second
    // payments.
    Steps(148);
    EXPECT_TRUE(Walking().empty()) << "the first pair comes one full period after Init";
    EXPECT_EQ(income, (std::vector<float>{2, 2}));
    Steps(4);
    const std::vector<Minion*> first = Walking();
    ASSERT_EQ(first.size(), 2u);
    for (Minion* m : first) {
        const Vector3 p = m->transform().position();
        // The spawn point lies 1 m ahead of the spawner. The extra 0.05 covers the 0.04 m a minion
        // walks at 1 m/s in the two steps since its release.
        EXPECT_LE(std::hypot(p.x - 4.0f, p.z - 1.0f), 0.5f + 0.05f) << "within the spawn range of the spawn point";
        EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    }
    // Now at 6.04 s: two releases of two minions and six payments.
    Steps(150);
    EXPECT_EQ(Walking().size(), 4u);
    EXPECT_EQ(income.size(), 6u);
}

TEST_F(MinionSpawnerTest, TheMultiplierSpeedsEveryTimerAndALongStepFiresInOneBurst) {
    MinionSpawner& spawner = Place("Spawner1");
    int payments = 0;
    spawner.onDropPassive += [&](float, Vector3) { ++payments; };
    spawner.SetMultiplier(2.0f);
    Steps(76);  // 1.52 s at twice the pace: one release, three payments
    EXPECT_EQ(Walking().size(), 2u);
    EXPECT_EQ(payments, 3);

    spawner.SetMultiplier(500.0f);  // ten seconds of the spawner's time in one step
    Steps(1);
    // The spawner's clock goes from 3.04 s to 13.04 s. Releases fall due at 6, 9 and 12 s and
    // payments at each second from 4 to 13, and none of them is dropped for sharing a step.
    EXPECT_EQ(Walking().size(), 2u + 3u * 2u);
    EXPECT_EQ(payments, 3 + 10);
}

// A merge vanishes the two spawners it joins and destroys them at the end of the frame: in a long
// frame they must not release or pay in the steps left before it ends.
TEST_F(MinionSpawnerTest, AVanishedSpawnerReleasesAndPaysNothingMore) {
    MinionSpawner& spawner = Place("Spawner1");
    int payments = 0;
    spawner.onDropPassive += [&](float, Vector3) { ++payments; };
    Steps(148);
    ASSERT_EQ(payments, 2);
    spawner.Vanish();
    Steps(300);
    EXPECT_TRUE(Walking().empty());
    EXPECT_EQ(payments, 2);
}

TEST_F(MinionSpawnerTest, EntriesWithoutAMinionOrAPositivePeriodNeverFireAndNothingPerReleaseReleasesNothing) {
    MinionSpawner& idle = Place("Spawner2");
    EXPECT_EQ(idle.level(), 2);
    int payments = 0;
    idle.onDropPassive += [&](float, Vector3) { ++payments; };
    // 100 steps at this factor are 200 s of the spawner's time.
    idle.SetMultiplier(100.0f);
    Steps(100);  // a period of 0 or less would hang right here
    EXPECT_TRUE(Walking().empty());
    EXPECT_EQ(payments, 0) << "an income period of 0 or less pays nothing";

    Place("Spawner1");  // its null-minion and zero-period entries stay silent too
    Steps(302);
    EXPECT_EQ(Walking().size(), 4u);
}

TEST_F(MinionSpawnerTest, TheContentCheckRefusesCountsAndPeriodsBelowZeroAtTheirPlace) {
    Write("data/Bad Spawner Database.json", R"({ "type": "MinionSpawnerDatabase", "fields": { "levels": [
      { "spawnerPrefab": "Spawner1", "spawnedMinions": [ { "minion": "Walker", "amountPerSpawn": -1, "timeToSpawn": -3 } ] } ] } })");
    // Loading reports both bad fields of the one entry instead of stopping at the first, and each
    // message carries the index path to its field.
    const std::vector<std::string> errors = Load();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("/fields/levels/0/spawnedMinions/0/amountPerSpawn"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("/fields/levels/0/spawnedMinions/0/timeToSpawn"), std::string::npos) << errors[1];
}

TEST_F(MinionSpawnerTest, ASpawnerWithoutALevelLogsTheErrorAndStaysInert) {
    // The capture has to be open before placing, because the error is logged while the spawner is
    // being set up.
    LogCapture log;
    MinionSpawner& stray = Place("Stray");
    EXPECT_EQ(stray.level(), 0);
    EXPECT_TRUE(log.Contains("\n- Я уровня не чувствую\n- У тебя его нет"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    int payments = 0;
    stray.onDropPassive += [&](float, Vector3) { ++payments; };
    Steps(200);
    EXPECT_TRUE(Walking().empty());
    EXPECT_EQ(payments, 0);
}

TEST_F(MinionSpawnerTest, AFactoryThatGivesNothingSkipsThatMinionWithAWarning) {
    // Built by hand instead of through Place, which would attach the pool. Init must therefore be
    // called here as well.
    GameObject& copy = Instantiate(*Templates::Find("Spawner1"));
    copy.SetActive(true);
    MinionSpawner& spawner = *copy.GetComponent<MinionSpawner>();
    spawner.Init();  // no pool attached: the factory answers nothing
    LogCapture log;
    Steps(152);
    // One release of two minions falls within 152 steps, and each one that is missing gives its
    // own warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("Minion is null"));
}

TEST_F(MinionSpawnerTest, ReleasedMinionsCarryTheSpawnersCallbacks) {
    MinionSpawner& spawner = Place("Spawner1");
    std::vector<std::string> log;
    spawner.onDrop += [&](float coins, Vector3) { log.push_back("drop " + std::to_string(int(coins))); };
    spawner.onMinionDamage += [&](float damage, Vector3) { log.push_back("damage " + std::to_string(int(damage))); };
    spawner.onMinionDeath += [&](PoolableObject*) { log.push_back("death"); };
    Steps(152);
    ASSERT_EQ(Walking().size(), 2u);
    Walking()[0]->TakeDamage(2.0f);
    Walking()[0]->TakeDamage(3.0f);
    // The killing hit is still reported as damage before the death, and the payment comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"damage 2", "damage 3", "death", "drop 3"}));
}

// Ten copies, four per round, A served before B. Round one gives A copies 1 and 2 and B 3 and 4;
// round two gives A 5 and 6 and B 7 and 8; round three gives A 9 and 10 and B 1 and 2. A has then
// subscribed six different copies, while B has only four, because 1 and 2 already listen to A.
TEST_F(MinionSpawnerTest, ACopyKeepsListeningToItsFirstSpawnerAndAMergeHandsTheListenersOn) {
    MinionSpawner& a = Place("Spawner1");
    MinionSpawner& b = Place("Spawner1", {10, 0, 0});
    Steps(152);
    std::vector<Minion*> fromA;
    for (Minion* m : Walking())
        if (m->transform().position().x < 5.0f) fromA.push_back(m);
    ASSERT_EQ(fromA.size(), 2u);
    // Every copy goes back to the pool after each release; the pool of ten hands copies out in
    // rotation, so on the third release B gets the two that A released first.
    for (int release = 0; release < 2; ++release) {
        for (Minion* m : Walking()) m->ReturnToPool();
        Steps(150);
    }
    for (Minion* m : fromA) {
        ASSERT_TRUE(m->gameObject().activeSelf());
        EXPECT_GT(m->transform().position().x, 5.0f) << "released by B this time";
    }
    EXPECT_EQ(a.onMinionMultiplierChange.size(), 6u);
    EXPECT_EQ(b.onMinionMultiplierChange.size(), 4u) << "no second subscription for A's copies";

    b.onMinionMultiplierChange(3.0f);
    a.onMinionMultiplierChange(2.0f);
    Steps(50);
    // One second at factor 2 covers 2 m from a start near z 1. The tolerance takes in the 0.5 m
    // spawn range but not the 3 m that B's factor would give.
    for (Minion* m : fromA) EXPECT_NEAR(m->transform().position().z, 1.0f + 2.0f, 0.6f) << "A's factor, not B's";

    // Merged into C: the subscriptions move on, C's own list keeps its entries, A's stays as it was.
    MinionSpawner& c = Place("Spawner2", {20, 0, 0});
    c.onMinionMultiplierChange += [](float) {};  // an entry with no minion behind it
    a.onMinionMultiplierChange += [](float) {};
    a.ChangeMinionEventInvokable(c);
    // A holds seven entries, but only the six with a minion behind them move over.
    EXPECT_EQ(c.onMinionMultiplierChange.size(), 1u + 6u);
    EXPECT_EQ(a.onMinionMultiplierChange.size(), 7u);
    c.onMinionMultiplierChange(4.0f);
    const float before = fromA[0]->transform().position().z;
    Steps(50);
    EXPECT_NEAR(fromA[0]->transform().position().z - before, 4.0f, 1e-3f);
}

}  // namespace
}  // namespace FieldTest
