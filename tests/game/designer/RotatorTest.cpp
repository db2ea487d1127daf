#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/designer/Rotator.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class RotatorTest : public EngineTest::EngineFixture {};

// A quarter turn about the object's own up axis per second of physics time, whatever the frame
// rate: a tilted object turns about its tilted axis.
TEST_F(RotatorTest, TurnsAboutItsOwnAxesOnTheFixedStep) {
    for (float frame : {1.0f / 30.0f, 1.0f / 144.0f}) {
        Reset();
        GameObject& o = scene().CreateObject("Fan");
        const Quaternion tilt = Rotation::Euler(30, 0, 0);
        o.transform().rotation(tilt);
        o.AddComponent<Rotator>().rotateSpeed = {0, 90, 0};
        while (Time::fixedTime() < 1.0f - 1e-4f) Runtime::Frame(frame);
        SCOPED_TRACE(frame);
        EXPECT_NEAR(Time::fixedTime(), 1.0f, 1e-4f);
        const Quaternion expected = tilt * Rotation::Euler(0, 90, 0);
        EXPECT_NEAR(std::abs(glm::dot(o.transform().rotation(), expected)), 1.0f, 1e-5f);
    }
}

TEST_F(RotatorTest, StandsStillAtTimeScaleZero) {
    GameObject& o = scene().CreateObject("Fan");
    o.AddComponent<Rotator>().rotateSpeed = {0, 90, 0};
    Time::timeScale(0);
    for (int i = 0; i < 10; ++i) Runtime::Frame(0.1f);
    EXPECT_EQ(o.transform().rotation(), Quaternion(1, 0, 0, 0));
}

}  // namespace
