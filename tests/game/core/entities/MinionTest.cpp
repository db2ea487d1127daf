/*
 * Covers a minion's life from the pool and back: walking, falling, being hurt, dying and being
 * handed out again, plus the death effect that frees itself. Minions are spawned from JSON
 * templates and driven both by direct calls and by Steps, at 50 steps to the second. State has to
 * be reset when a pooled copy is activated again, so many tests return a minion and reactivate it
 * to see what is renewed and what carries over. Death effects come from a factory callback that
 * the test attaches, not from the minion itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/entities/DeathEffect.h"
#include "game/core/entities/Minion.h"
#include "tests/game/core/entities/FieldFixture.h"

using namespace Engine;
using namespace Halvorn::Core::Enitities;

namespace FieldTest {
namespace {

// The template is turned 90 degrees about the vertical axis, so a minion that walked along its own
// heading would move along x and be noticed. Ten hit points make the damage shares easy to read.
const char* const kZombie = R"({
  "name": "Zombie", "layer": 8, "tag": "Minion",
  "transform": { "rotation": [0, 90, 0] },
  "components": [
    { "type": "Rigidbody" },
    { "type": "BoxCollider", "fields": { "_isTrigger": true, "_center": [0, 0.5, 0], "_size": [0.6, 1, 0.6] } },
    { "type": "Animator", "fields": { "_states": [ { "name": "Walk", "clip": { "name": "Walk", "length": 0.8 } } ] } },
    { "type": "Minion", "fields": {
        "_collider": "Zombie", "_rigid": "Zombie", "_animator": "Zombie", "_canvas": "Zombie/Bar",
        "_healthBarBack": "Zombie/Bar/Back", "_healthBarFill": "Zombie/Bar/Fill",
        "_hp": 10, "_coinsPerKill": 4, "_moveSpeed": 2, "_deathEffect": { "template": "Splat" }, "_guid": "zombie" } }
  ],
  "children": [
    { "name": "Bar", "transform": { "position": [0, 1.6, 0] },
      "components": [ { "type": "Canvas", "fields": { "_renderMode": "WorldSpace" } }, { "type": "RectTransform" } ],
      "children": [
        { "name": "Back", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
        { "name": "Fill", "components": [ { "type": "RectTransform" }, { "type": "Image", "fields": { "_type": "Filled" } } ] }
      ] }
  ]
})";
const char* const kSplat = R"({ "name": "Splat", "components": [ { "type": "DeathEffect", "fields": { "_lifeTime": 1 } } ] })";
// A kind designed with no hit points and no health bar parts of its own beyond the fill.
const char* const kGhost = R"({
  "name": "Ghost",
  "components": [ { "type": "Minion", "fields": { "_healthBarFill": "Ghost/Fill", "_hp": 0 } } ],
  "children": [ { "name": "Fill", "components": [ { "type": "RectTransform" }, { "type": "Image", "fields": { "_type": "Filled" } } ] } ]
})";

class MinionTest : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        WriteAll({{"templates/Zombie.json", kZombie}, {"templates/Splat.json", kSplat}, {"templates/Ghost.json", kGhost}});
        LoadContent();
    }
    // Attaches the pool as the source of death effects. Tests that need a minion without that
    // source call Spawn directly.
    Minion& Zombie(Vector3 at = {}) {
        Minion& m = Spawn<Minion>("Zombie", at);
        m.onDeathEffect += Bind(*pool, &ObjectPoolManager::GetNext);
        return m;
    }
    // Hidden parts are found as well, which the checks for a hidden bar rely on. The name must
    // exist under Bar, since nothing here tests for null.
    static UI::Image& Part(Minion& m, const char* name) {
        return *m.transform().Find("Bar")->Find(name)->gameObject().GetComponent<UI::Image>();
    }
    // True only when both parts are on. A false result does not say that both are off, so the
    // hidden state of a new minion is checked part by part.
    static bool BarShown(Minion& m) {
        return Part(m, "Back").gameObject().activeSelf() && Part(m, "Fill").gameObject().activeSelf();
    }
};

TEST_F(MinionTest, WalksAlongWorldForwardAtItsSpeedTimesTheMultiplierWhateverItsHeading) {
    Minion& m = Zombie({1, 0, 0});
    Steps(50);
    EXPECT_NEAR(m.transform().position().z, 2.0f, 1e-3f);
    EXPECT_NEAR(m.transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(m.transform().position().y, 0.0f, 1e-5f);  // gravity is held off by the vertical freeze

    m.SetSpeedMultiplier(2.5f);
    EXPECT_FLOAT_EQ(m.gameObject().GetComponent<Animator>()->speed(), 2.5f);
    Steps(50);
    // The second second adds 2 * 2.5 = 5 m to the 2 m already walked.
    EXPECT_NEAR(m.transform().position().z, 7.0f, 1e-3f);
}

// Activation resets the walking factor but leaves the animator's speed alone, so after reuse the
// two differ until a multiplier is set again.
TEST_F(MinionTest, ACopyHandedOutAgainWalksAtFactorOneButItsAnimatorKeepsTheOldStride) {
    Minion& m = Zombie();
    m.SetSpeedMultiplier(3.0f);
    m.ReturnToPool();
    m.SetAsActive();  // handed out again while the boost is still on
    EXPECT_FLOAT_EQ(m.gameObject().GetComponent<Animator>()->speed(), 3.0f);
    Steps(50);
    EXPECT_NEAR(m.transform().position().z, 2.0f, 1e-3f);
}

TEST_F(MinionTest, AFallingMinionKeepsItsForwardSpeedAndDropsUntilTheNextEnable) {
    Minion& m = Zombie();
    // One driven step gives the body its walk speed. Fall does not set a speed, it only stops the
    // driving, so the minion keeps what it had.
    Steps(1);
    m.Fall();
    m.SetSpeedMultiplier(5.0f);  // no longer driven: the walk speed it had is what it keeps
    Steps(25);
    const Vector3 v = m.gameObject().GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.z, 2.0f, 1e-4f);
    // Half a second of free fall gives about 4.9 m/s downwards and 1.2 m of drop.
    EXPECT_LT(v.y, -4.0f);
    EXPECT_LT(m.transform().position().y, -1.0f);

    // The flag is toggled, not cleared: a second fall freezes the height again.
    m.Fall();
    EXPECT_TRUE(HasAny(m.gameObject().GetComponent<Rigidbody>()->constraints(), RigidbodyConstraints::FreezePositionY));
    m.ReturnToPool();
    m.SetAsActive();
    // The height was already frozen before the return, so a toggle on activation would have
    // released it. Activation sets the flag outright, whatever number of falls came before.
    EXPECT_TRUE(HasAny(m.gameObject().GetComponent<Rigidbody>()->constraints(), RigidbodyConstraints::FreezePositionY));
}

TEST_F(MinionTest, TheHealthBarShowsOnceHurtWithTheShareLeft) {
    Minion& m = Zombie();
    std::vector<float> damages;
    m.onDamage += [&](float damage, Vector3) { damages.push_back(damage); };
    EXPECT_FALSE(Part(m, "Back").gameObject().activeSelf());
    EXPECT_FALSE(Part(m, "Fill").gameObject().activeSelf());

    // A hit of zero is still reported to listeners, but with full hit points the bar stays hidden.
    m.TakeDamage(0.0f);
    EXPECT_FALSE(BarShown(m));
    m.TakeDamage(3.0f);
    EXPECT_TRUE(BarShown(m));
    // 3 of 10 hit points are gone, which leaves a share of 0.7.
    EXPECT_FLOAT_EQ(Part(m, "Fill").fillAmount(), 0.7f);
    EXPECT_EQ(damages, (std::vector<float>{0.0f, 3.0f}));

    // Back in play after the pool: whole again, bar hidden.
    m.ReturnToPool();
    m.SetAsActive();
    EXPECT_FALSE(BarShown(m));
}

TEST_F(MinionTest, AKillShowsTheEffectThenReportsTheKillThenPaysThenFreesTheMinion) {
    Minion& m = Zombie({0, 0, 3});
    std::vector<std::string> order;
    PoolableObject* effect = nullptr;
    // Assignment replaces the factory attached by Zombie, so the effect is created once, through
    // this wrapper, which also keeps the pointer for the later checks.
    m.onDeathEffect = [&](PoolableObject* poolable, Vector3 at, Quaternion rotation) {
        order.push_back("effect");
        return effect = pool->GetNext(poolable, at, rotation);
    };
    m.onDeath += [&](PoolableObject* dead) {
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->gameObject().activeSelf()) << "the effect is in play before the kill is reported";
        order.push_back(dead == &m ? "death" : "death of another");
    };
    m.onDrop += [&](float coins, Vector3 at) {
        order.push_back("coins " + std::to_string(static_cast<int>(coins)) + " at z " +
                        std::to_string(std::lround(at.z)));
        EXPECT_TRUE(m.gameObject().activeSelf()) << "deactivation comes last";
    };
    m.TakeDamage(6.0f);
    EXPECT_TRUE(order.empty());
    m.TakeDamage(4.0f);  // exactly the hit points left: that kills
    EXPECT_EQ(order, (std::vector<std::string>{"effect", "death", "coins 4 at z 3"}));
    EXPECT_FALSE(m.gameObject().activeSelf());
    EXPECT_TRUE(m.CanBePooled());
    EXPECT_NEAR(effect->transform().position().z, 3.0f, 1e-4f);
    // The pooled object handed back is the DeathEffect component itself, not a separate part of
    // the same object.
    EXPECT_EQ(effect->gameObject().GetComponent<DeathEffect>(), effect);
}

TEST_F(MinionTest, HitsOnADeadOrPooledMinionChangeNothingAndPayNothing) {
    Minion& m = Zombie();
    int deaths = 0, drops = 0, damages = 0;
    m.onDeath += [&](PoolableObject*) { ++deaths; };
    m.onDrop += [&](float, Vector3) { ++drops; };
    m.onDamage += [&](float, Vector3) { ++damages; };
    // Two projectiles in one step: the first kills, the second lands on a minion already freed.
    m.TakeDamage(10.0f);
    // The minion is inactive by now, so even the damage event is withheld and the counter stays at
    // 1.
    m.TakeDamage(10.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(damages, 1);
    // One freed by the kill volume without dying is out of play too.
    m.SetAsActive();
    m.ReturnToPool();
    m.TakeDamage(50.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(damages, 1);
}

TEST_F(MinionTest, WithoutADeathEffectTheRestOfTheDeathStillRuns) {
    // The template names an effect, yet with no factory the result is null, and payment and
    // deactivation must still follow.
    Minion& m = Spawn<Minion>("Zombie");  // no factory attached: it answers nothing
    int drops = 0;
    m.onDrop += [&](float, Vector3) { ++drops; };
    m.TakeDamage(99.0f);
    EXPECT_EQ(drops, 1);
    EXPECT_FALSE(m.gameObject().activeSelf());
}

TEST_F(MinionTest, AKindWithNoHitPointsShowsAnEmptyBarInsteadOfDividingByZero) {
    Minion& ghost = Spawn<Minion>("Ghost");
    UI::Image& fill = *ghost.transform().Find("Fill")->gameObject().GetComponent<UI::Image>();
    // 0 / 0 would give NaN, which no comparison with a number exposes clearly, so it is tested for
    // by itself.
    EXPECT_FALSE(std::isnan(fill.fillAmount()));
    EXPECT_EQ(fill.fillAmount(), 0.0f);
}

TEST_F(MinionTest, TheBarTurnsToTheFirstCameraItIsGivenAndIgnoresLaterOnes) {
    Camera& first = scene().CreateObject("First").AddComponent<Camera>();
    first.transform().rotation(Rotation::Euler(50, 0, 0));
    Camera& second = scene().CreateObject("Second").AddComponent<Camera>();
    second.transform().rotation(Rotation::Euler(0, 180, 0));
    Minion& m = Zombie();
    UI::Canvas& canvas = *m.transform().Find("Bar")->gameObject().GetComponent<UI::Canvas>();
    m.SetCamera(&first);
    m.SetCamera(&second);
    EXPECT_EQ(canvas.worldCamera(), &first);
    // The first camera's rotation has x about 0.42 and w about 0.91, while the second has 0 for
    // both, so either component tells which one the bar follows.
    EXPECT_NEAR(canvas.transform().rotation().x, first.transform().rotation().x, 1e-5f);
    EXPECT_NEAR(canvas.transform().rotation().w, first.transform().rotation().w, 1e-5f);
}

// The life time is 1 s, or 50 steps. The first effect has run 51 steps when it is found gone, and
// the second, started 25 steps later, has run only 26, so each keeps its own countdown.
TEST_F(MinionTest, AnEffectFreesItselfItsLifeTimeAfterItsOwnActivation) {
    DeathEffect& splat = TemplateComponent<DeathEffect>("Splat");
    PoolableObject* a = pool->GetNext(&splat, {}, Rotation::identity);
    a->SetAsActive();
    Steps(25);  // half a second
    PoolableObject* b = pool->GetNext(&splat, {}, Rotation::identity);
    ASSERT_NE(a, b);
    b->SetAsActive();
    Steps(26);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().activeSelf());
    Steps(25);
    EXPECT_FALSE(b->gameObject().activeSelf());
    // Freed early, an effect's countdown ends with it: put back into play, it lives a full second again.
    a->SetAsActive();
    Steps(10);
    a->ReturnToPool();
    a->SetAsActive();
    // Had the old countdown gone on, it would stand at 55 steps and the effect would be gone.
    // Counted from the new activation it is at 45, and the next ten steps carry it past 50.
    Steps(45);
    EXPECT_TRUE(a->gameObject().activeSelf());
    Steps(10);
    EXPECT_FALSE(a->gameObject().activeSelf());
}

}  // namespace
}  // namespace FieldTest
