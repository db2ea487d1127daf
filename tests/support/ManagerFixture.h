#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/ObjectPaths.h"
#include "engine/core/Component.h"
#include "game/analytics/AnalyticsService.h"
#include "game/core/data/saves/GameSaver.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SaverFixture.h"

namespace ManagerTest {

// Keeps the game's analytics events instead of sending them.
class SentEvents : public Halvorn::Analytics::SDK::IAnalyticsService {
public:
    explicit SentEvents(std::vector<std::string>& ids) : _ids(ids) {}
    void Initialize() override {}
    void SendCustomEvent(const std::string& id, float) override { _ids.push_back(id); }

private:
    std::vector<std::string>& _ids;
};

// A fresh engine (the saver fixture resets it), a scratch save directory with a default save record, and captured analytics.
class ManagerFixture : public SaverTest::SaverFixture<Halvorn::Core::Data::Saves::GameSaver> {
protected:
    using GameSaver = Halvorn::Core::Data::Saves::GameSaver;

    void SetUp() override {
        SaverFixture::SetUp();
        Halvorn::Analytics::SDK::AnalyticsService::Use(std::make_unique<SentEvents>(events));
    }
    void TearDown() override {
        Halvorn::Analytics::SDK::AnalyticsService::Use(nullptr);
        SaverFixture::TearDown();
    }

    static Engine::Scene& scene() { return Engine::SceneManager::activeScene(); }
    static auto& save() { return GameSaver::Save(); }

    // Sets designer fields as a content file would: SetFields(minion, R"({"_guid": "zombie"})").
    // Paths name objects from `root` down, as in a scene file.
    static void SetFields(Engine::Component& component, const std::string& json, Engine::GameObject* root = nullptr) {
        Engine::ContentErrors errors;
        Engine::ObjectPaths paths;
        if (root) paths.Add(*root);
        Engine::JsonFieldReader reader("test", errors, {&paths, nullptr});
        reader.Read(Engine::Json::parse(json), "", [&](Engine::FieldVisitor& v) { component.Fields(v); });
        ASSERT_TRUE(errors.empty()) << Engine::ToString(errors);
    }

    std::vector<std::string> events;
};

}  // namespace ManagerTest
