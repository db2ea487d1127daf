/*
 * Plays mortar volleys in simulated time and checks where and when the shells land, whom they hurt
 * and when they leave play. A test builds a mortar from JSON levels, calls Init to start its
 * timers and then runs the clock; fired shells gather in shots, and most tests record landings in
 * explosions. The expected times come from one sum: the first volley leaves at 1 s, and a flight
 * lasts its distance over the speed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/core/data/WeaponData.h"
#include "game/core/entities/DeathEffect.h"
#include "game/core/entities/Minion.h"
#include "game/core/entities/MortarWeapon.h"
#include "game/core/entities/MortarWeaponSpawner.h"
#include "tests/game/core/entities/WeaponFieldFixture.h"

using namespace Engine;
using Halvorn::Core::Enitities::MortarWeapon;
using Halvorn::Core::Enitities::MortarWeaponSpawner;
using Halvorn::Core::Enitities::PoolableObject;

namespace {

class MortarWeaponTest : public WeaponTest::WeaponFieldFixture {
protected:
    struct Explosion {
        float time;
        Vector3 position;
    };

    void SetUp() override {
        WeaponFieldFixture::SetUp();
        // Some tests call SetUp again on the same object to play another round, and landings left
        // from the round before would be counted twice.
        explosions.clear();
        // The body is kinematic and has no gravity, so only the shell's own flight moves it.
        // Damage comes through the trigger: the handler lets the Minion layer through to
        // DealDamage.
        Write("templates/Shell.json", R"({
            "active": false, "layer": "Weapon",
            "components": [
              { "type": "MortarWeapon",
                "fields": { "_rigid": "Shell", "_collider": "Shell", "_model": "Shell/Model",
                            "_explosion": { "template": "Blast" } } },
              { "type": "Rigidbody", "fields": { "_gravity": [0, 0, 0], "_isKinematic": true } },
              { "type": "SphereCollider", "fields": { "_isTrigger": true, "_radius": 0.5 } },
              { "type": "ColliderEventHandler", "fields": { "filterByLayer": ["Minion"],
                  "onTriggerEnter": [ { "object": "Shell", "component": "MortarWeapon", "method": "DealDamage" } ] } }
            ],
            "children": [ { "name": "Model" } ]})");
        Write("templates/Blast.json", R"({
            "active": false, "components": [ { "type": "DeathEffect", "fields": { "_lifeTime": 0.3 } } ]})");
    }

    static Json ShellEntry(int amountPerShot, float speed = 8.0f) {
        Json entry = Entry(amountPerShot, 0.0f, 0.0f, "Shell");
        entry["speed"] = speed;
        return entry;
    }

    // A mortar whose explosion factory records where and when each shell landed and gives nothing.
    MortarWeaponSpawner& MakeMortar(Json flights, std::vector<Json> entries, int muzzles = 1) {
        MortarWeaponSpawner& mortar = MakeSpawner<MortarWeaponSpawner>(
            {{"_flightDistances", std::move(flights)}}, Json::array({Level(1, std::move(entries))}), muzzles,
            "MortarWeaponSpawner");
        mortar.onWeaponDeathEffect = [this](PoolableObject*, Vector3 p, Quaternion) {
            explosions.push_back({Time::time(), p});
            return static_cast<PoolableObject*>(nullptr);
        };
        return mortar;
    }
    // The cast is unchecked, so use it only on shots known to be shells; where the type itself is
    // in question the tests use dynamic_cast.
    static MortarWeapon& ShellOf(const Shot& shot) { return static_cast<MortarWeapon&>(*shot.weapon); }
    // Reads the shell's position at the time of the call, so it gives the full flight only after
    // the landing and before the pool hands the same shell out again.
    static float Flown(const Shot& shot) { return ShellOf(shot).transform().position().x - shot.position.x; }

    std::vector<Explosion> explosions;
};

TEST_F(MortarWeaponTest, EachShellTakesTheNextFlightAndTheListCarriesOverToTheNextVolley) {
    MortarWeaponSpawner& mortar = MakeMortar(Json::array({{4, 2}, {6, 3}}), {ShellEntry(3)});
    mortar.Init(1);
    Run(1.9f);  // the first volley leaves at 1 s; its longest flight takes 0.75 s
    ASSERT_EQ(shots.size(), 3u);
    std::vector<float> flown;
    // Rounded to hundredths because the vectors are compared exactly. Two flights shared by three
    // shells run 4, 6, 4.
    for (const Shot& shot : shots) flown.push_back(std::round(Flown(shot) * 100.0f) / 100.0f);
    EXPECT_EQ(flown, (std::vector<float>{4, 6, 4}));
    // The shorter flights land first; each explosion stands where its shell came down.
    ASSERT_EQ(explosions.size(), 3u);
    EXPECT_NEAR(explosions[0].position.x, slotPosition.x + 4.0f, 1e-3f);
    EXPECT_NEAR(explosions[1].position.x, slotPosition.x + 4.0f, 1e-3f);
    EXPECT_NEAR(explosions[2].position.x, slotPosition.x + 6.0f, 1e-3f);
    // Landed, exploded, and gone one fixed step later.
    for (const Shot& shot : shots) EXPECT_FALSE(shot.weapon->gameObject().activeSelf());
    // The clock now reads 2.9 s: the second volley left at 2 s and its 6-unit shell came down at
    // 2.75 s. The first volley ended on the first flight, so this one begins with the second; a
    // list restarted per volley would give 4 here.
    Run(1.0f);
    ASSERT_EQ(shots.size(), 6u);
    EXPECT_NEAR(Flown(shots[3]), 6.0f, 1e-3f);
}

TEST_F(MortarWeaponTest, AFlightLastsItsDistanceOverTheSpeedHopsItsHeightAndPitchesTheModelOver) {
    MakeMortar(Json::array({{4, 4}}), {ShellEntry(1)});
    auto* shellTemplate = Templates::Find("Shell")->GetComponent<MortarWeapon>();
    // Turned 90 degrees about y, the shell's forward lies along world x, which is why the landing
    // is checked as x = 4.
    auto& shell =
        static_cast<MortarWeapon&>(*pool->GetNext(shellTemplate, {0, 0, 0}, Rotation::Euler(0, 90, 0)));
    shell.onDeathEffect = [this](PoolableObject*, Vector3 p, Quaternion) {
        explosions.push_back({Time::time(), p});
        return static_cast<PoolableObject*>(nullptr);
    };
    Halvorn::Core::Data::WeaponData entry;
    entry.speed = 8.0f;
    // Init comes before StartFlight because the flight's duration depends on the speed: 4 / 8 =
    // 0.5 s.
    shell.Init(entry);
    const float launched = Time::time();
    shell.StartFlight({4.0f, 4.0f});
    Transform& model = *shell.transform().Find("Model");
    EXPECT_NEAR(Rotation::Angle(model.localRotation(), Rotation::Euler(-45, 0, 0)), 0.0f, 1e-3f);
    Collider& collider = *shell.gameObject().GetComponent<Collider>();
    EXPECT_FALSE(collider.enabled());
    shell.SetAsActive();

    float highest = 0.0f;
    while (explosions.empty() && Time::time() < launched + 2.0f) {
        Run(0.02f);
        highest = std::max(highest, shell.transform().position().y);
        // The landing step also switches the collider on, so the step that brought the explosion
        // is left out of this check.
        if (explosions.empty()) {
            EXPECT_FALSE(collider.enabled());
        }
    }
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_NEAR(explosions[0].time - launched, 0.5f, 0.021f);
    // Height is sampled once a step. A flight of 0.5 s is 25 steps, so its midpoint falls between
    // the 12th and 13th and the highest sample may stay a little under 4.
    EXPECT_NEAR(highest, 4.0f, 0.05f);
    EXPECT_NEAR(explosions[0].position.x, 4.0f, 1e-3f);
    EXPECT_NEAR(Rotation::Angle(model.localRotation(), Rotation::Euler(45, 0, 0)), 0.0f, 1e-3f);
    // The collider is live for the step after the landing, then the shell frees itself.
    EXPECT_TRUE(collider.enabled());
    EXPECT_TRUE(shell.gameObject().activeSelf());
    Run(0.04f);
    EXPECT_FALSE(shell.gameObject().activeSelf());
}

// Where and when shells land, and for how long their blast is live, go by fixed steps: the same
// volleys played in frames of one step and in frames of ten land at the same steps and places.
TEST_F(MortarWeaponTest, ShellsLandAtTheSameStepsWhateverTheFrameLength) {
    std::vector<std::vector<std::pair<float, float>>> landings;
    for (const float frame : {0.02f, 0.2f}) {
        SCOPED_TRACE(frame);
        SetUp();
        MortarWeaponSpawner& mortar = MakeMortar(Json::array({{4, 2}, {6, 3}}), {ShellEntry(3)});
        mortar.Init(1);
        // Rounding keeps the count at 100 and 10 frames even if the division comes out just under
        // a whole number. Both give 2 s, enough for the last landing at 1.75 s and just short of
        // the second volley.
        for (int i = 0; i < static_cast<int>(std::lround(2.0f / frame)); ++i) Runtime::Frame(frame);
        ASSERT_EQ(shots.size(), 3u);
        std::vector<std::pair<float, float>> landed;
        for (const Explosion& e : explosions) landed.push_back({e.time, e.position.x});
        landings.push_back(landed);
        for (const Shot& shot : shots) EXPECT_FALSE(shot.weapon->gameObject().activeSelf());
        TearDown();
    }
    ASSERT_EQ(landings[0].size(), 3u);
    EXPECT_EQ(landings[0], landings[1]);
}

TEST_F(MortarWeaponTest, AllShellsOfAnEntryLeaveOneMuzzleAndTheMuzzleMovesOnPerEntry) {
    MortarWeaponSpawner& mortar = MakeMortar(Json::array({{4, 2}}), {ShellEntry(2), ShellEntry(1)}, 3);
    mortar.Init(1);
    Run(2.02f);
    ASSERT_EQ(shots.size(), 6u);
    std::vector<int> order;
    for (const Shot& shot : shots) order.push_back(MuzzleOf(shot));
    // The first volley sends two shells from muzzle 0 and one from 1. The second goes on with two
    // from 2, and its last wraps round to 0.
    EXPECT_EQ(order, (std::vector<int>{0, 0, 1, 2, 2, 0}));
}

TEST_F(MortarWeaponTest, AShellTakenOffTheFieldMidFlightNeverLands) {
    MortarWeaponSpawner& mortar = MakeMortar(Json::array({{8, 3}}), {ShellEntry(1)});
    mortar.Init(1);
    Run(1.1f);
    ASSERT_EQ(shots.size(), 1u);
    MortarWeapon& shell = ShellOf(shots[0]);
    pool->ReturnToPool(&shell);  // what a kill volume does with it
    // The clock reaches 2.6 s. The returned shell would have landed at 1 + 8 / 8 = 2 s, while the
    // second volley's shell, launched at 2 s, stays up until 3 s.
    Run(1.5f);
    EXPECT_TRUE(explosions.empty());
    EXPECT_FALSE(shell.gameObject().activeSelf());
    EXPECT_FALSE(shell.gameObject().GetComponent<Collider>()->enabled());

    // The next volley's shell flies its flight whole and lands where it should.
    ASSERT_EQ(shots.size(), 2u);
    Run(0.5f);
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_NEAR(explosions[0].position.x, slotPosition.x + 8.0f, 1e-3f);
}

TEST_F(MortarWeaponTest, ALandingShellHurtsWhatStandsWhereItComesDownAndShowsItsExplosion) {
    const struct {
        int hits;
        int hurtUnderTheBlast;
    } cases[] = {{5, 2}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hits);
        SetUp();
        Json entry = ShellEntry(1);
        entry["hitsToRemove"] = c.hits;
        MortarWeaponSpawner& mortar = MakeMortar(Json::array({{6, 3}}), {entry});
        PoolableObject* shown = nullptr;
        // Replaces the recording factory with one that takes a real effect from the pool; shown
        // also tells the loop below that the shell has landed.
        mortar.onWeaponDeathEffect = [this, &shown](PoolableObject* t, Vector3 p, Quaternion r) {
            return shown = pool->GetNext(t, p, r);
        };
        // Two minions where the shell lands, one under its flight path, one far off.
        std::map<std::string, float> hurt;
        for (auto [name, x] : std::vector<std::pair<std::string, float>>{
                 {"landing", 2.0f}, {"beside", 2.2f}, {"underway", -1.0f}, {"away", 8.0f}}) {
            auto& m = static_cast<Halvorn::Core::Enitities::Minion&>(
                *pool->GetNext(Templates::Find("Target")->GetComponent<Halvorn::Core::Enitities::Minion>(),
                               {x, 0, slotPosition.z}, Rotation::identity));
            m.SetAsActive();
            // The name is copied into the handler because the pair it comes from ends with each
            // pass of the loop.
            m.onDamage += [&hurt, name = name](float damage, Vector3) { hurt[name] += damage; };
        }
        mortar.Init(1);
        while (!shown && Time::time() < 3.0f) Run(0.02f);
        ASSERT_EQ(shots.size(), 1u);
        // Launched at 1 s, 6 units at 8 a second: down at 1.75 s, with its explosion in play there.
        EXPECT_NEAR(Time::time(), 1.77f, 0.03f);
        ASSERT_NE(dynamic_cast<Halvorn::Core::Enitities::DeathEffect*>(shown), nullptr);
        EXPECT_TRUE(shown->gameObject().activeSelf());
        EXPECT_NEAR(shown->transform().position().x, slotPosition.x + 6.0f, 1e-3f);
        Run(0.04f);
        EXPECT_FALSE(ShellOf(shots[0]).gameObject().activeSelf());
        EXPECT_EQ(hurt["underway"] + hurt["away"], 0.0f);
        // With one hit allowed either minion may be the one struck, so the count is checked and
        // not the name. Asking the map for a name that was never hurt adds it at 0.
        EXPECT_EQ((hurt["landing"] > 0 ? 1 : 0) + (hurt["beside"] > 0 ? 1 : 0), c.hurtUnderTheBlast);
        TearDown();
    }
}

TEST_F(MortarWeaponTest, OnlyShellTemplatesFlyAndAMortarWithoutFlightsIsRefused) {
    MortarWeaponSpawner& mixed = MakeMortar(Json::array({{4, 2}}), {Entry(1), ShellEntry(1)});
    mixed.Init(1);
    // One step past the first volley. The plain entry stands first in the list, yet the single
    // shot is the shell.
    Run(1.02f);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NE(dynamic_cast<MortarWeapon*>(shots[0].weapon), nullptr);
    TearDown();

    SetUp();
    MortarWeaponSpawner& grounded = MakeMortar(Json::array(), {ShellEntry(1)});
    LogCapture log;
    grounded.Init(1);
    // Checked before the clock runs, so the message has to come from Init itself. The 2 s that
    // follow would otherwise have brought a volley at 1 s.
    EXPECT_TRUE(
        log.Contains("weapon spawner 'Gun' cannot fire: it has no flight distances (_flightDistances)"));
    Run(2.0f);
    EXPECT_TRUE(shots.empty());
}

}  // namespace
