/*
 * Loads the shipped content, lets a zombie walk and measures how far its left leg swings and its
 * body bobs, first at normal speed and then with the speed multiplier at 0.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/Content.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/entities/Minion.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using Halvorn::Core::Enitities::Minion;

namespace {

class WalkCycleTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A content error ends SetUp here, and the test body is then not run, so the null pointers
        // below are not used.
        ASSERT_TRUE(Content::Load("content").empty());
        zombie = &Instantiate(*Templates::Find("Zombie"), Vector3{0.0f}, Rotation::identity);
        zombie->SetActive(true);
        model = zombie->transform().Find("Model");
        leg = model->Find("Left Leg");
    }
    void TearDown() override {
        Content::Unload();
        EngineFixture::TearDown();
    }
    // The range the leg's swing and the body's height cover over `seconds` of frames.
    std::pair<float, float> Watch(float seconds) {
        // Each low starts above and each high below what can be read, so the first frame sets
        // both. The swing is the height of a turned unit vector: 30 degrees each way reads -0.5 to
        // 0.5, a range of 1.
        float lowLeg = 1, highLeg = -1, lowBody = 1e9f, highBody = -1e9f;
        for (float t = 0; t < seconds; t += 0.02f) {
            Runtime::Frame(0.02f);
            const float swing = (leg->localRotation() * Vector3{0, 0, 1}).y;
            lowLeg = std::min(lowLeg, swing);
            highLeg = std::max(highLeg, swing);
            lowBody = std::min(lowBody, model->localPosition().y);
            highBody = std::max(highBody, model->localPosition().y);
        }
        return {highLeg - lowLeg, highBody - lowBody};
    }

    GameObject* zombie = nullptr;
    Transform* model = nullptr;
    Transform* leg = nullptr;
};

TEST_F(WalkCycleTest, TheShippedZombieSwingsItsLegsAndBobsAsItWalksAndStandsWhenItsAnimatorStops) {
    const auto [legSwing, bob] = Watch(1.0f);
    EXPECT_GT(legSwing, 0.6f) << "about 30 degrees each way";
    EXPECT_GT(bob, 0.04f);

    zombie->GetComponent<Minion>()->SetSpeedMultiplier(0.0f);
    // This frame lets the stop take effect before measuring; a last change of pose would otherwise
    // count as movement.
    Runtime::Frame(0.02f);
    const auto [stillSwing, stillBob] = Watch(0.5f);
    EXPECT_LT(stillSwing, 1e-4f);
    EXPECT_LT(stillBob, 1e-4f);
}

}  // namespace
