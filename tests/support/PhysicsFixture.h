#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "tests/support/EngineFixture.h"

namespace EngineTest {

// A fresh scene per test, the layer matrix back to "everything touches", and a helper that runs
// whole fixed steps through the frame loop.
class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Physics::ResetLayerCollisions();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Physics::ResetLayerCollisions();
    }
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) Engine::Runtime::Frame(Engine::Time::fixedDeltaTime());
    }
    static Engine::GameObject& Make(const char* name, const Engine::Vector3& position,
                                    Engine::Transform* parent = nullptr) {
        Engine::GameObject& o = scene().CreateObject(name, parent);
        o.transform().position(position);
        return o;
    }
};

}  // namespace EngineTest
