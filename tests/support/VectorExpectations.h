#pragma once

#include <gtest/gtest.h>

#include "engine/math/Vector.h"

namespace TestSupport {

// Axis by axis, so that a failure names the axis that is off.
inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace TestSupport
