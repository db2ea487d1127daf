#pragma once

#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace EngineTest {

// Every test starts from a fresh process state: an empty active scene, clocks at zero.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        Engine::SceneManager::UnloadAll();
        Engine::SceneManager::ClearRegistry();
        Engine::RoutineScheduler::Clear();
        Engine::Time::Reset();
    }
    static Engine::Scene& scene() { return Engine::SceneManager::activeScene(); }
};

}  // namespace EngineTest
