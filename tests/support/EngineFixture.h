#pragma once

#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/EngineState.h"

namespace EngineTest {

// Every test starts from a fresh process state (see EngineState::Reset) and leaves one behind, so
// no test depends on the order the tests run in.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() { Engine::EngineState::Reset(); }
    static Engine::Scene& scene() { return Engine::SceneManager::activeScene(); }
};

}  // namespace EngineTest
