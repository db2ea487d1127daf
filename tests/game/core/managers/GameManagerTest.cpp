#include <gtest/gtest.h>

#include "game/core/managers/TutorialManager.h"
#include "tests/game/core/managers/GameSceneFixture.h"

using Halvorn::Core::Data::UpgradeType;

namespace {

using GameManagerTest = ManagerTest::GameSceneFixture;

TEST_F(GameManagerTest, AFirstLaunchHasTheLevelsFirstWeaponOneFirstLevelSpawnerAndTheTutorialsFirstStep) {
    Launch();
    EXPECT_EQ(save().upgrades, (std::vector<int>{0, 0, 0, 1}));
    ASSERT_EQ(game->activeWeaponSpawners().size(), 1u);
    EXPECT_EQ(Spawners(), (std::vector<std::array<int, 3>>{{0, 0, 1}}));
    EXPECT_EQ(game->tutorialManager().currentStep(), 0);
}

}  // namespace
