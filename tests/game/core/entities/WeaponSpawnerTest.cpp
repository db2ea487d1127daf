/*
 * Drives a weapon spawner through engine frames of 0.02 s and checks when, where and what it
 * fires, along with its fire animation, log output and light-up effect. A test writes templates
 * and level records as JSON, gets a placed copy from MakeSpawner, calls Init with a 1-based level
 * and lets time pass with Run. The spawner asks onWeaponSpawn for projectiles; the fixture's
 * factory takes them from the pool and appends pose and result to shots, the list most assertions
 * read. MakeSpawner has to come before Init, because it loads the tree and installs that factory.
 * The last test only loads bad data and reads the errors.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/entities/NoLevelMessage.h"
#include "game/core/entities/Weapon.h"
#include "tests/game/core/entities/WeaponFieldFixture.h"

using namespace Engine;
using Halvorn::Core::Enitities::Weapon;
using Halvorn::Core::Enitities::WeaponSpawner;

namespace {

class WeaponSpawnerTest : public WeaponTest::WeaponFieldFixture {
protected:
    // Yaw of a shot in degrees, relative to the muzzle heading (world +x for a placed spawner).
    static float YawOf(const Shot& shot) {
        // The slot's 90 degree turn makes forward (1, 0, 0), which gives atan2(0, 1) = 0. A shot
        // towards world -z, the muzzle's right, gives atan2(1, 0) = +90.
        const Vector3 f = shot.rotation * Vectors::forward;
        return glm::degrees(std::atan2(-f.z, f.x));
    }
};

TEST_F(WeaponSpawnerTest, TheFirstVolleyComesOnePeriodAfterInitAndTheBoostShortensThePeriod) {
    const struct {
        float multiplier;
        float quiet, first, later;
        std::size_t volleysLater;
    } cases[] = {
        // 4 shots a second: a volley every 0.25 s; twice as fast under a boost of 2.
        {1.0f, 0.24f, 0.26f, 0.98f, 3},
        {2.0f, 0.12f, 0.14f, 0.98f, 7},
    };
    // The times in a row are counted from Init, so the runs below cover only the differences. At
    // multiplier 1, 12 frames (0.24 s) stay quiet, the 13th passes 0.25 s, and 49 frames (0.98 s)
    // hold the volleys due at 0.25, 0.5 and 0.75. At multiplier 2 the period is 0.125 s, and 0.98
    // / 0.125 = 7.84 gives 7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        // SetUp empties shots and writes the templates again, so a row does not count its
        // predecessor's shots. The test framework also runs SetUp and TearDown around the whole
        // body, so both must stand being repeated.
        SetUp();
        WeaponSpawner& gun = MakeSpawner({}, Json::array({Level(4, {Entry(1)})}));
        gun.Init(1);
        // Set after Init, the boost must also shorten the wait already running: the first volley
        // is expected by 0.14 s, not 0.26 s.
        gun.SetMultiplier(c.multiplier);
        Run(c.quiet);
        EXPECT_EQ(shots.size(), 0u);
        Run(c.first - c.quiet);
        EXPECT_EQ(shots.size(), 1u);
        Run(c.later - c.first);
        EXPECT_EQ(shots.size(), c.volleysLater);
        TearDown();
    }
}

TEST_F(WeaponSpawnerTest, EveryProjectileLeavesTheNextMuzzleAcrossEntriesAndVolleys) {
    const struct {
        int muzzles;
        std::vector<int> order;
    } cases[] = {
        {3, {0, 1, 2, 0, 1, 2}},
        {4, {0, 1, 2, 3, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.muzzles);
        SetUp();
        // Two entries give 2 + 1 = 3 projectiles a volley, and 0.52 s holds two volleys. With 4
        // muzzles the second volley must start at muzzle 3, which shows that the turn is reset
        // neither per entry nor per volley.
        WeaponSpawner& gun = MakeSpawner({}, Json::array({Level(4, {Entry(2), Entry(1)})}), c.muzzles);
        gun.Init(1);
        Run(0.52f);
        ASSERT_EQ(shots.size(), 6u);
        std::vector<int> order;
        for (const Shot& shot : shots) order.push_back(MuzzleOf(shot));
        EXPECT_EQ(order, c.order);
        // Without spread or range a projectile takes exactly its muzzle's pose, and flies from it.
        for (const Shot& shot : shots) {
            EXPECT_NEAR(Rotation::Angle(shot.rotation, Rotation::Euler(0, 90, 0)), 0.0f, 1e-3f);
            EXPECT_NEAR(shot.position.x, slotPosition.x, 1e-4f);
            EXPECT_NEAR(shot.position.y, 1.0f, 1e-4f);
            ASSERT_NE(shot.weapon, nullptr);
            EXPECT_TRUE(shot.weapon->gameObject().activeSelf());
        }
        TearDown();
    }
}

TEST_F(WeaponSpawnerTest, SpreadTurnsAboutTheVerticalAndTheRangeShiftsAlongTheMuzzlesRight) {
    // Spread and range are full widths centred on the muzzle: 180 allows yaws from -90 to 90, and
    // 2 allows shifts from -1 to 1. At 50 volleys of 10 a second about 500 shots are due; the
    // check for 400 leaves room for rounding of a period as long as one frame.
    WeaponSpawner& gun = MakeSpawner({}, Json::array({Level(50, {Entry(10, 180.0f, 2.0f)})}));
    gun.Init(1);
    Run(1.0f);
    ASSERT_GE(shots.size(), 400u);
    float minYaw = 0, maxYaw = 0, minShift = 0, maxShift = 0;
    for (const Shot& shot : shots) {
        const float yaw = YawOf(shot);
        minYaw = std::min(minYaw, yaw);
        maxYaw = std::max(maxYaw, yaw);
        // The muzzle's right is world -z here; the shift never leaves that line.
        const float shift = slotPosition.z - shot.position.z;
        minShift = std::min(minShift, shift);
        maxShift = std::max(maxShift, shift);
        EXPECT_NEAR(shot.position.x, slotPosition.x, 1e-4f);
        EXPECT_NEAR(shot.position.y, 1.0f, 1e-4f);
        // Only the yaw varies: the projectile stays level.
        EXPECT_NEAR((shot.rotation * Vectors::forward).y, 0.0f, 1e-4f);
    }
    EXPECT_GE(minYaw, -90.001f);
    EXPECT_LE(maxYaw, 90.001f);
    // The outer limits alone would also pass if nothing varied, so these ask for samples near both
    // ends. The fixture seeds the random generator with a fixed value.
    EXPECT_LT(minYaw, -80.0f);
    EXPECT_GT(maxYaw, 80.0f);
    EXPECT_GE(minShift, -1.0001f);
    EXPECT_LE(maxShift, 1.0001f);
    EXPECT_LT(minShift, -0.9f);
    EXPECT_GT(maxShift, 0.9f);
}

TEST_F(WeaponSpawnerTest, LevellingUpRebindsTheRecordAndOnlyAFasterRateCutsTheWaitShort) {
    Json slow = Level(2, {Entry(1)});
    slow["weaponData"][0]["speed"] = 3;
    // The records differ in amount and speed as well as rate, so a volley shows which one it was
    // fired from.
    Json fast = Level(10, {Entry(2)});
    fast["weaponData"][0]["speed"] = 7;
    WeaponSpawner& gun = MakeSpawner({{"_lvlUpVfx", "Gun/Vfx"}}, Json::array({slow, fast}));
    GameObject& vfx = gun.transform().Find("Vfx")->gameObject();

    // 0.5 s period with 0.3 s left: the 0.1 s period takes over at once.
    gun.Init(1);
    Run(0.2f);
    // 0.2 s have passed, so the new wait ends near 0.3 s: 0.08 s more is still quiet, and 0.12 s
    // brings one volley of two.
    gun.LevelUp(2);
    EXPECT_TRUE(vfx.activeSelf());
    Run(0.08f);
    EXPECT_EQ(shots.size(), 0u);
    Run(0.04f);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(static_cast<Weapon*>(shots[0].weapon)->moveSpeed(), 7.0f);

    // 0.1 s period with 0.04 s left: the slower rate waits for that volley first.
    shots.clear();
    // Init starts a full period again, here 0.1 s.
    gun.Init(2);
    Run(0.06f);
    gun.LevelUp(1);
    Run(0.02f);
    EXPECT_EQ(shots.size(), 0u);
    Run(0.04f);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(static_cast<Weapon*>(shots[0].weapon)->moveSpeed(), 3.0f);
    // The pending volley was due 0.1 s after Init, so the next one, at the 0.5 s period, is due
    // near 0.6 s. This run ends at 0.56 s and the following one at 0.6 s.
    Run(0.44f);
    EXPECT_EQ(shots.size(), 1u);
    Run(0.04f);
    EXPECT_EQ(shots.size(), 2u);
}

// The first volley enables the animator, and later ones replay the clip when a cycle of
// _shotsPerCycle shots is over. With 3 the replays fall on volleys 4 and 7; with 0 only the first
// volley replays. With 2.5 none does, so the value must not be rounded: 3 would give 4 and 7.
TEST_F(WeaponSpawnerTest, TheFireAnimationStartsWithTheFiringFollowsTheRateAndRestartsEveryCycle) {
    const struct {
        float shotsPerCycle;
        std::vector<int> restartedBeforeVolleys;  // 1-based
    } cases[] = {
        {1.0f, {2, 3, 4, 5, 6, 7}},
        {3.0f, {4, 7}},
        {0.0f, {1}},
        {2.5f, {}},
    };
    // A clip of 100 s that does not loop can neither wrap nor end during the test, so a small clip
    // time can only come from a replay.
    const Json animator = Json::parse(R"({ "type": "Animator", "fields": { "_states": [
        { "name": "Fire", "clip": { "name": "Fire", "length": 100, "loop": false } } ] } })");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shotsPerCycle);
        SetUp();
        WeaponSpawner& gun = MakeSpawner(
            {{"_animator", "Gun"}, {"_animationBaseTime", 0.5}, {"_shotsPerCycle", c.shotsPerCycle}},
            Json::array({Level(4, {Entry(1)})}), 1, "WeaponSpawner", Json::array({animator}));
        Animator& anim = *gun.gameObject().GetComponent<Animator>();
        // Without this built-up time the first volley would read a clip time near zero and be
        // mistaken for a restart.
        Run(0.5f);  // the animation has run on its own before the spawner is set up
        gun.Init(1);
        EXPECT_FALSE(anim.enabled());
        // Speed is base time times multiplier over the unboosted period: 0.5 * 1 / 0.25 = 2, and 4
        // under a boost of 2.
        EXPECT_FLOAT_EQ(anim.speed(), 0.5f * 1.0f / 0.25f);
        gun.SetMultiplier(2.0f);
        EXPECT_FLOAT_EQ(anim.speed(), 0.5f * 2.0f / 0.25f);
        gun.SetMultiplier(1.0f);

        std::vector<int> restarted;
        // The seventh volley is due at 1.75 s, within the 2 s that 100 frames allow; the cap ends
        // the loop if firing stops. At speed 2 a frame adds 0.04 to the clip time and a period
        // 0.5, so the 0.1 limit below separates a replay from a clip that ran on.
        for (int frame = 0; frame < 100 && shots.size() < 7; ++frame) {
            const std::size_t before = shots.size();
            Run(0.02f);
            if (shots.size() == before) continue;
            EXPECT_TRUE(anim.enabled());
            // A replay starts the clip again: one frame's worth in, instead of the time built up.
            if (anim.clipTime() < 0.1f) restarted.push_back(static_cast<int>(shots.size()));
        }
        EXPECT_EQ(restarted, c.restartedBeforeVolleys);
        TearDown();
    }
}

TEST_F(WeaponSpawnerTest, AFireClipThatNoStateIsNamedAfterDoesNotStopTheFiring) {
    // The clip is called Fire but its state Idle, so a search for a state named Fire finds
    // nothing.
    const Json animator = Json::parse(R"({ "type": "Animator", "fields": { "_states": [
        { "name": "Idle", "clip": { "name": "Fire", "length": 1 } } ] } })");
    WeaponSpawner& gun =
        MakeSpawner({{"_animator", "Gun"}, {"_animationBaseTime", 1}}, Json::array({Level(4, {Entry(1)})}), 1,
                    "WeaponSpawner", Json::array({animator}));
    LogCapture log;
    gun.Init(1);
    Run(0.98f);
    EXPECT_EQ(shots.size(), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(WeaponSpawnerTest, ASpawnerThatCannotFireSaysWhyAndStaysSilent) {
    const std::string noLevel(Halvorn::Core::Enitities::kNoLevelMessage);
    const struct {
        const char* what;
        Json fields;
        Json levels;
        std::string logged;
    } cases[] = {
        {"no levels", {}, Json::array(), noLevel},
        {"no data asset", {{"_spawnerData", nullptr}}, Json::array({Level(4, {Entry(1)})}), noLevel},
        {"no muzzles",
         {{"_spawnPoints", Json::array()}},
         Json::array({Level(4, {Entry(1)})}),
         "weapon spawner 'Gun' cannot fire: it has no muzzles (_spawnPoints)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // MakeSpawner fills in _spawnerData and _spawnPoints only when the key is absent, so the
        // explicit null and the empty list reach the template as written.
        WeaponSpawner& gun = MakeSpawner(c.fields, c.levels);
        // Capturing starts after loading, so the single expected line must come from Init.
        LogCapture log;
        gun.Init(1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.lines()[0].text, c.logged);
        gun.SetMultiplier(3.0f);
        // No row has a second level, so this also asks for a level without a record; the call must
        // still return and start no firing.
        gun.LevelUp(2);
        Run(1.0f);
        EXPECT_TRUE(shots.empty());
        TearDown();
    }
    // The rows above compare with the constant itself and would accept a changed text; this pins
    // the wording.
    EXPECT_EQ(noLevel, "\n- Я уровня не чувствую\n- У тебя его нет");
}

TEST_F(WeaponSpawnerTest, AVolleyThatGetsNothingSkipsThoseProjectilesAndTheMuzzlesKeepTheirTurn) {
    // Volleys of two over three muzzles: the refused one uses up muzzles 0 and 1, so the next must
    // begin at 2. The factory records a shot even when it returns null, which is why shots still
    // grows.
    WeaponSpawner& gun = MakeSpawner({}, Json::array({Level(4, {Entry(2)})}), 3);
    gun.Init(1);
    poolAnswers = false;
    Run(0.26f);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].weapon, nullptr);
    poolAnswers = true;
    Run(0.26f);
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(MuzzleOf(shots[2]), 2);
    ASSERT_NE(shots[2].weapon, nullptr);
    EXPECT_TRUE(shots[2].weapon->gameObject().activeSelf());

    // A factory that answers with something that is no projectile is skipped the same way.
    GameObject& stranger = scene().CreateObject("Stranger");
    struct NotAWeapon : Halvorn::Core::Enitities::PoolableObject {};
    auto& notAWeapon = stranger.AddComponent<NotAWeapon>();
    // This replaces the recording factory, so shots stays as it is from here on. The 0.26 s run
    // below covers the volley due at 0.75 s.
    gun.onWeaponSpawn = [&](Halvorn::Core::Enitities::PoolableObject*, Vector3, Quaternion) {
        return static_cast<Halvorn::Core::Enitities::PoolableObject*>(&notAWeapon);
    };
    LogCapture log;
    Run(0.26f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(WeaponSpawnerTest, LightingUpFlashesEachRenderersOwnMaterialAndShowsTheSign) {
    Write("materials/Gun.json",
          R"({ "type": "Material", "fields": { "floats": [ { "name": "_Light_Power", "value": 0.3 } ] } })");
    const Json body = Json::parse(R"({ "name": "Body", "components": [
        { "type": "MeshFilter", "fields": { "_mesh": "Cube" } },
        { "type": "MeshRenderer", "fields": { "_materials": [ "Materials/Gun" ] } } ] })");
    const Json hint = Json::parse(R"({ "name": "Hint", "active": false,
        "components": [ { "type": "NewWeaponHint", "fields": { "_arrowText": "Gun/Hint/Arrow" } } ],
        "children": [ { "name": "Arrow" } ] })");
    WeaponSpawner& gun = MakeSpawner(
        {{"_renderers", Json::array({"Gun/Body"})}, {"_newWeaponHint", "Gun/Hint"}},
        Json::array({Level(0, {Entry(1)})}), 1, "WeaponSpawner", Json::array(), Json::array({body, hint}));
    gun.Init(1);
    Run(0.02f);
    gun.LightUpTheWeapon();
    MeshRenderer& renderer = *gun.transform().Find("Body")->gameObject().GetComponent<MeshRenderer>();
    EXPECT_FLOAT_EQ(renderer.material().GetFloat("_Light_Power"), 1.0f);
    EXPECT_TRUE(gun.transform().Find("Hint")->gameObject().activeSelf());
    // The power falls from 1 to 0 within about a second. The wide limits at the middle accept
    // different easing curves but not a jump to either end.
    Run(0.5f);
    const float halfway = renderer.material().GetFloat("_Light_Power");
    EXPECT_GT(halfway, 0.05f);
    EXPECT_LT(halfway, 0.95f);
    Run(0.52f);
    EXPECT_FLOAT_EQ(renderer.material().GetFloat("_Light_Power"), 0.0f);
    // The shared asset must keep its 0.3: the flash belongs to the renderer's own material, or
    // others using the same asset would light up too.
    EXPECT_FLOAT_EQ(Material::Load("Materials/Gun")->GetFloat("_Light_Power"), 0.3f);
}

}  // namespace

namespace {

TEST_F(WeaponSpawnerTest, TheDataRefusesValuesTheWeaponsCannotUse) {
    Json entry = Entry(0, 200.0f, -1.0f);
    entry["hitsToRemove"] = 0;
    entry["damage"] = -2;
    Write("data/Bad Gun Data.json",
          Json{{"type", "WeaponSpawnerData"}, {"fields", {{"levels", Json::array({Level(-1, {entry})})}}}}
              .dump());
    // Load is called directly because LoadTree expects a tree without errors.
    const std::vector<std::string> errors = Load();
    const std::string all = ::testing::PrintToString(errors);
    for (const char* field :
         {"shotsPerSecond", "damage", "amountPerShot", "hitsToRemove", "spread", "spawnRange"})
        EXPECT_NE(all.find(std::string("/") + field + ":"), std::string::npos) << field << " in " << all;
    // The speed of 10 and the Bolt prefab are valid, so exactly six errors means that nothing else
    // was refused and that checking went on past the first bad field.
    EXPECT_EQ(errors.size(), 6u) << all;
}

}  // namespace
