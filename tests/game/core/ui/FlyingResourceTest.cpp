/*
 * Checks a burst of resource sprites from scatter to arrival, fade and shutdown. Activating the
 * burst object starts it; it asks onEmit for particles, which the fixture binds to the pool's
 * GetNext, and sends them to the counter's position. When the burst is over it deactivates its own
 * object and its particles can be pooled again. Other cases freeze the game clock, take away the
 * target or the factory, or use a zero delay, and two static helpers are checked by their numbers.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "game/core/entities/ObjectPoolManager.h"
#include "game/core/ui/FlyingResource.h"
#include "tests/support/HudFixture.h"

namespace {

using namespace Engine;
using Halvorn::Core::Enitities::ObjectPoolManager;
using Halvorn::Core::UI::FlyingResource;
using Halvorn::Core::UI::FlyingResourceSprite;
using HudTest::Set;
using HudTest::SetRef;

class FlyingResourceTest : public HudTest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        pool = &scene().CreateObject("Pool").AddComponent<ObjectPoolManager>();
        GameObject& coin = scene().CreateObject("Coin");
        coin.AddComponent<UI::RectTransform>();
        coin.AddComponent<UI::Image>();
        coin.SetActive(false);
        sprite = &coin.AddComponent<FlyingResourceSprite>();
        // Outside a canvas, so that no layout re-anchors the positions the test checks.
        GameObject& counter = scene().CreateObject("Counter");
        counter.transform().position({300, 900, 0});
        GameObject& o = scene().CreateObject("Burst");
        // Inactive while its fields are set, so a test can still change them and then start the
        // burst with SetActive(true).
        o.SetActive(false);
        o.transform().position({100, 400, 0});
        burst = &o.AddComponent<FlyingResource>();
        SetRef(*burst, "_particle", *sprite);
        SetRef(*burst, "_target", counter.transform());
        Set(*burst, "_amount", 6);
        Set(*burst, "_raduis", 50.0f);
        Set(*burst, "_moveDelay", 0.3f);
        burst->onEmit += Bind(*pool, &ObjectPoolManager::GetNext);
    }
    ObjectPoolManager* pool = nullptr;
    FlyingResourceSprite* sprite = nullptr;
    FlyingResource* burst = nullptr;
};

TEST_F(FlyingResourceTest, ABurstScattersFliesToTheCounterFadesThereAndEnds) {
    int reached = 0;
    burst->onParticleCollision += [&](FlyingResource*) { ++reached; };
    burst->gameObject().SetActive(true);
    ASSERT_EQ(burst->particles().size(), 6u);
    // Checked at 0.34 s, close to the 0.3 s _moveDelay: the particles must still lie within 50
    // units of the burst and be fully white, since fading belongs to the arrival.
    Run(0.34f);  // scattered inside the radius
    for (const auto& p : burst->particles()) {
        const Vector3 d = p->position() - Vector3{100, 400, 0};
        EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y), 50.01f);
        EXPECT_EQ(p->color(), Color::White());
    }
    Run(1.9f);
    for (const auto& p : burst->particles()) {
        EXPECT_NEAR(p->position().x, 300.0f, 1e-2f);
        EXPECT_NEAR(p->position().y, 900.0f, 1e-2f);
        EXPECT_LT(p->color().a, 1.0f);
    }
    EXPECT_GT(reached, 0);
    Run(0.2f);
    EXPECT_FALSE(burst->gameObject().activeSelf());
    for (const auto& p : burst->particles()) EXPECT_TRUE(p->CanBePooled());
}

TEST_F(FlyingResourceTest, CoinsPaidWhileTheGameIsFrozenStillReachTheCounterAndTheBurstEnds) {
    // With a time scale of 0, a burst that used scaled time would never move. The scale is global,
    // so it is put back to 1 before the test ends.
    Time::timeScale(0.0f);
    burst->gameObject().SetActive(true);
    Run(2.0f);
    for (const auto& p : burst->particles()) {
        EXPECT_NEAR(p->position().x, 300.0f, 1.0f);
        EXPECT_NEAR(p->position().y, 900.0f, 1.0f);
    }
    Run(1.0f);
    Time::timeScale(1.0f);
    EXPECT_FALSE(burst->gameObject().activeSelf());
    for (const auto& p : burst->particles()) EXPECT_TRUE(p->CanBePooled());
}

TEST_F(FlyingResourceTest, WithoutATargetNothingFliesAndWithoutAFactoryItStillEnds) {
    // Without a target the burst neither emits nor ends: after 3 s it is still active, although a
    // normal one is over by about 2.4 s.
    Set<Object*>(*burst, "_target", nullptr);
    burst->gameObject().SetActive(true);
    Run(3.0f);
    EXPECT_TRUE(burst->particles().empty());
    EXPECT_TRUE(burst->gameObject().activeSelf());

    // Switching the object off and on again starts a new burst with the changed fields.
    burst->gameObject().SetActive(false);
    SetRef(*burst, "_target", scene().Find("Counter")->transform());
    burst->onEmit = nullptr;
    burst->gameObject().SetActive(true);
    // With no particles to arrive, the end comes from elapsed time: still active at 2.2 s,
    // inactive by 2.5 s.
    Run(2.2f);
    EXPECT_TRUE(burst->particles().empty());
    EXPECT_TRUE(burst->gameObject().activeSelf());
    Run(0.3f);
    EXPECT_FALSE(burst->gameObject().activeSelf());
}

TEST_F(FlyingResourceTest, AMoveDelayOfZeroGivesNoNaN) {
    Set(*burst, "_moveDelay", 0.0f);
    burst->gameObject().SetActive(true);
    Run(0.1f);
    for (const auto& p : burst->particles()) {
        EXPECT_FALSE(std::isnan(p->position().x));
        EXPECT_FALSE(std::isnan(p->position().y));
    }
    // A plain division would give 0/0, which is NaN and would spread into the positions; a zero
    // length counts as finished instead.
    EXPECT_EQ(FlyingResource::StepFraction(0.0f, 0.0f), 1.0f);
    // The step is not linear here: 1 out of 2 gives 0.25, the square of the ratio.
    EXPECT_EQ(FlyingResource::StepFraction(1.0f, 2.0f), 0.25f);
}

// Colours are converted to bytes before the step, so the expected values are whole numbers over
// 255. Blue is already 255, equal to its target, and stays there.
TEST(FlyingResourceFade, StepsFortyPercentTowardsTransparentWhiteInWholeBytes) {
    const unsigned char fade[4] = {255, 255, 255, 0};
    const Color c = FlyingResource::FadeTowards({0.0f, 0.5f, 1.0f, 1.0f}, fade);
    EXPECT_FLOAT_EQ(c.r, 102.0f / 255.0f);  // 0 + 255 * 0.4
    EXPECT_FLOAT_EQ(c.g, 178.0f / 255.0f);  // 128 (127.5 to even) + 127 * 0.4 = 178.8, truncated
    EXPECT_FLOAT_EQ(c.b, 1.0f);
    EXPECT_FLOAT_EQ(c.a, 153.0f / 255.0f);  // 255 - 255 * 0.4
}

}  // namespace
