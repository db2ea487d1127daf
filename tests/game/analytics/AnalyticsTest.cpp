/*
 * Follows an analytics event from the game's level reports to its delivery. AnalyticsManager logs
 * each report and passes an event id to the service installed through AnalyticsService::Use, which
 * the tests replace with one that records or one that throws. The installed service is shared
 * state, so each fixture clears it with Use(nullptr) when a test ends. The remaining tests write
 * through EventLogFile directly and read its file back, or activate an AnalyticsInitializer to see
 * what it starts and creates.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/FileSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/analytics/AnalyticsInitializer.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AnalyticsService.h"
#include "game/analytics/EventLogFile.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SaverFixture.h"

namespace {

using Halvorn::Analytics::Managers::AnalyticsManager;
using namespace Halvorn::Analytics::SDK;

// Keeps what the game sends instead of sending it anywhere.
class CapturingService : public IAnalyticsService {
public:
    struct Sent {
        std::string id;
        float value;
    };
    // Holds references to the test's own vector and counter, because the service object itself is
    // handed over to AnalyticsService and the test keeps no pointer to it. Both must exist
    // whenever a call reaches the service.
    explicit CapturingService(std::vector<Sent>& sent, int& initialized)
        : _sent(sent), _initialized(initialized) {}
    void Initialize() override { ++_initialized; }
    void SendCustomEvent(const std::string& id, float value) override { _sent.push_back({id, value}); }

private:
    std::vector<Sent>& _sent;
    int& _initialized;
};

class AnalyticsTest : public SaverTest::SaverFixture<> {
protected:
    void SetUp() override {
        SaverFixture::SetUp();
        AnalyticsService::Use(std::make_unique<CapturingService>(sent, initialized));
    }
    void TearDown() override {
        // Takes the capturing service out of use while the members it refers to still exist.
        AnalyticsService::Use(nullptr);
        SaverFixture::TearDown();
    }
    std::vector<CapturingService::Sent> sent;
    int initialized = 0;
};

TEST_F(AnalyticsTest, EachReportIsALogLineAndAnEventWithTheValueOne) {
    Engine::LogCapture log;
    AnalyticsManager::LevelStartCustom(1, 1);
    AnalyticsManager::LevelCompleteCustom(1, 1);
    AnalyticsManager::LevelCompleteCustom(12, 3);
    AnalyticsManager::LevelStartCustom(1000, 7);
    ASSERT_EQ(sent.size(), 4u);
    // Numbers in the ids are padded to at least three digits: 12 becomes 012, while 1000 keeps all
    // four. The log lines checked further down carry the same numbers without padding.
    EXPECT_EQ(sent[0].id, "Level_Start:Level_001:Mission_001");
    EXPECT_EQ(sent[1].id, "Level_Complete:Level_001:Mission_001");
    EXPECT_EQ(sent[2].id, "Level_Complete:Level_012:Mission_003");
    EXPECT_EQ(sent[3].id, "Level_Start:Level_1000:Mission_007");
    for (const auto& event : sent) EXPECT_EQ(event.value, 1.0f);
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[0].text, "Level Started (Level: 1, Mission 1)");
    EXPECT_EQ(log.lines()[2].text, "Level Complete (Level: 12, Mission 3)");
    EXPECT_EQ(log.lines()[3].text, "Level Started (Level: 1000, Mission 7)");
}

// Fails every delivery, as an event log on a full disk does.
class FailingService : public IAnalyticsService {
public:
    void Initialize() override {}
    void SendCustomEvent(const std::string& id, float) override {
        throw Engine::FileSystemError("cannot append " + id);
    }
};

TEST_F(AnalyticsTest, AServiceThatCannotDeliverCostsTheEventWithAWarningAndNothingElse) {
    // Replaces the capturing service that SetUp installed.
    AnalyticsService::Use(std::make_unique<FailingService>());
    Engine::LogCapture log;
    EXPECT_NO_THROW(AnalyticsManager::LevelCompleteCustom(2, 5));
    // The report's own line comes first and is written whether or not delivery works. The warning
    // follows and names the event id, so the log still tells which event was lost.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "Level Complete (Level: 2, Mission 5)");
    EXPECT_EQ(log.lines()[1].level, Engine::LogLevel::Warning);
    EXPECT_NE(log.lines()[1].text.find("Level_Complete:Level_002:Mission_005"), std::string::npos);
}

TEST_F(AnalyticsTest, TheDefaultServiceAppendsOneJsonLinePerEventBesideTheSaves) {
    AnalyticsService::Use(nullptr);
    EventLogFile service;
    service.Initialize();
    service.SendCustomEvent("Level_Start:Level_001:Mission_001", 1);
    service.SendCustomEvent("Level_Complete:Level_001:Mission_001", 1);
    const std::string path = EventLogFile::Path();
    EXPECT_EQ(path, Engine::FileSystem::Join(dataDirectory, "analytics.jsonl"));
    const std::string text = Read(path);
    const auto newline = text.find('\n');
    ASSERT_NE(newline, std::string::npos);
    EXPECT_EQ(text.back(), '\n');
    const auto first = nlohmann::ordered_json::parse(text.substr(0, newline));
    // This parses everything after the first newline. The closing newline is whitespace to the
    // parser, but a third record would make it throw, so the file must hold exactly two.
    const auto second = nlohmann::ordered_json::parse(text.substr(newline + 1));
    // The ordered JSON type keeps the keys as they stand in the file, so the prefix fixes their
    // order too. The 52 characters end just before the time, which differs from run to run. The
    // value must be written as 1, since a floating-point number would be dumped as 1.0.
    EXPECT_EQ(first.dump().substr(0, 52), R"({"id":"Level_Start:Level_001:Mission_001","value":1,)");
    EXPECT_EQ(second["id"], "Level_Complete:Level_001:Mission_001");
    EXPECT_GT(first["time"].get<long long>(), 1600000000000LL);  // milliseconds since 1970
    // Equality is allowed because both events can fall within the same millisecond.
    EXPECT_LE(first["time"].get<long long>(), second["time"].get<long long>());
}

// Points a reference field at a target, as the content loader would.
class SetReference : public Engine::FieldVisitor {
public:
    SetReference(const char* field, const Engine::Object& target) : _field(field), _target(target) {}

protected:
    // Fields with another name are passed over. The target is bound only after accepts has agreed
    // to it, and the cast is there because accepts takes a pointer to a non-const object while the
    // target is held as const.
    void RefField(const char* name, Engine::RefBase& value, const RefTarget& target) override {
        if (std::string(name) == _field && target.accepts(const_cast<Engine::Object*>(&_target)))
            value.RebindUnchecked(&_target);
    }

private:
    std::string _field;
    const Engine::Object& _target;
};

class AnalyticsInitializerTest : public EngineTest::EngineFixture {
protected:
    void TearDown() override {
        AnalyticsService::Use(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(AnalyticsInitializerTest, StartsTheServiceAndPutsACopyOfTheServiceObjectUnderItself) {
    std::vector<CapturingService::Sent> sent;
    int initialized = 0;
    AnalyticsService::Use(std::make_unique<CapturingService>(sent, initialized));
    Engine::GameObject& serviceTemplate = Engine::GameObject::Create("AnalyticsObject");
    serviceTemplate.SetActive(false);
    Engine::GameObject& host = Engine::GameObject::Create("Analytics");
    // The host is switched off before the component is added, which holds Awake back until the
    // reference field has been filled in.
    host.SetActive(false);
    auto& initializer = host.AddComponent<AnalyticsInitializer>();
    SetReference visitor("_analyticsObject", serviceTemplate);
    initializer.Fields(visitor);
    // Neither adding the component nor visiting its fields may start the service.
    EXPECT_EQ(initialized, 0);
    host.SetActive(true);  // the object is created: Awake
    EXPECT_EQ(initialized, 1);
    ASSERT_EQ(host.transform().childCount(), 1);
    // The single child must be a different object from the template, which shows that it was
    // copied and not moved under the host.
    EXPECT_NE(&host.transform().children()[0]->gameObject(), &serviceTemplate);
}

}  // namespace
