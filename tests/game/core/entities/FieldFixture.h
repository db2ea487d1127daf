#pragma once

#include <string>

#include "engine/assets/FileSystem.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/core/entities/ObjectPoolManager.h"
#include "tests/support/ContentFixture.h"

namespace FieldTest {

// A scratch content tree of field templates, a pool manager in the scene, and whole fixed steps
// run through the frame loop.
class FieldFixture : public ContentTest::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The game's own layers and tags, so templates name them as the shipped content does.
        Write("data/ProjectSettings.json", Shipped("data/ProjectSettings.json"));
        Engine::Physics::ResetLayerCollisions();
        pool = &scene().CreateObject("Pool").AddComponent<Halvorn::Core::Enitities::ObjectPoolManager>();
    }
    void TearDown() override {
        ContentFixture::TearDown();
        Engine::Physics::ResetLayerCollisions();
    }

    // Loads what was written; a test's content must be free of errors.
    void LoadContent() {
        const std::vector<std::string> errors = Load();
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    template <class T>
    static T& TemplateComponent(const std::string& name) {
        Engine::GameObject* root = Engine::Templates::Find(name);
        if (!root) throw std::runtime_error("no template " + name);
        return *root->GetComponent<T>();
    }
    // A pooled copy of a template's component, put into play at `at`.
    template <class T>
    T& Spawn(const std::string& name, Engine::Vector3 at = {}) {
        auto* copy =
            dynamic_cast<T*>(pool->GetNext(&TemplateComponent<T>(name), at, Engine::Rotation::identity));
        if (!copy) throw std::runtime_error("the pool gave nothing for " + name);
        copy->SetAsActive();
        return *copy;
    }
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) Engine::Runtime::Frame(Engine::Time::fixedDeltaTime());
    }

    Halvorn::Core::Enitities::ObjectPoolManager* pool = nullptr;
};

}  // namespace FieldTest
