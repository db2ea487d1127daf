/*
 * Checks which scenery of a level stays visible for a stored level number. Each case builds a
 * small world under a suspended lifecycle, lets it wake, and reads which children are still
 * active.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/entities/LevelEnvironment.h"
#include "tests/support/ContentFixture.h"
#include "tests/support/ManagerFixture.h"

namespace {

using Halvorn::Core::Entities::LevelEnvironment;

class LevelEnvironmentTest : public ManagerTest::ManagerFixture {
protected:
    // Builds sceneries for levels 1 to 3 as a scene load does, all of them before any wakes, and
    // says which stay visible.
    std::string Visible() {
        scene().SuspendLifecycle();
        Engine::GameObject& world = Engine::GameObject::Create("World");
        // Created out of order, so a choice by position among the children instead of by the level
        // field would be noticed.
        for (int level : {2, 1, 3}) {
            Engine::GameObject& scenery = Engine::GameObject::Create("Level" + std::to_string(level), &world.transform());
            // The field has to be set before the lifecycle resumes, because the component decides
            // on waking.
            SetFields(scenery.AddComponent<LevelEnvironment>(), "{\"_level\": " + std::to_string(level) + "}");
        }
        scene().ResumeLifecycle();
        std::string shown;
        // Names are joined, so two visible sceneries give "Level1Level2" and none gives an empty
        // string; both fail the comparison.
        for (Engine::Transform* child : world.transform().children())
            if (child->gameObject().activeSelf()) shown += child->gameObject().name();
        Engine::Destroy(world);
        // Removes the destroyed world at once, so the next case starts without it.
        scene().FlushDestroyed();
        return shown;
    }
};

TEST_F(LevelEnvironmentTest, OnlyTheCurrentLevelsSceneryStaysAndPastTheLastTheSceneriesCycle) {
    const struct {
        int storedLevel;
        // The stored level counts from 0 and wraps after three: 41 % 3 = 2, which shows Level3.
        const char* shown;
    } cases[] = {{0, "Level1"}, {1, "Level2"}, {2, "Level3"}, {3, "Level1"}, {4, "Level2"}, {41, "Level3"}};
    for (const auto& c : cases) {
        save().level = c.storedLevel;
        EXPECT_EQ(Visible(), c.shown) << "stored level " << c.storedLevel;
    }
}

using LevelEnvironmentContent = ContentTest::ContentFixture;

TEST_F(LevelEnvironmentContent, ASceneryForALevelBelowTheFirstIsRefused) {
    Write("templates/Scenery.json", R"({"components": [{"type": "LevelEnvironment", "fields": {"_level": 0}}]})");
    EXPECT_EQ(Load(), std::vector<std::string>{
                          "content/templates/Scenery.json: /components/0/fields/_level: expected a whole number at "
                          "least 1, got 0"});
}

}  // namespace
