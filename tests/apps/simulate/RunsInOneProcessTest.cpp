// Runs played one after another in one process, as the benchmark plays its repetitions: each must
// start as a fresh process would, whatever the run before it left in the engine or the saver.
#include <gtest/gtest.h>

#include "apps/halvornctl/simulate/SimulatedRun.h"
#include "tests/support/ScratchDirectory.h"

namespace {

Simulate::RunResult PlayOnce(const std::string& directory) {
    Simulate::RunSettings settings;
    settings.content = std::string(HALVORN_SOURCE_DIR) + "/content";
    settings.seconds = 40.0;
    settings.seed = 3;
    return Simulate::SimulatedRun(settings).Play(directory, [](double) {});
}

TEST(SimulatedRuns, ASecondRunInTheSameProcessPlaysTheFirstOneAgain) {
    TestSupport::ScratchDirectory scratch("halvorn-runs");
    const auto first = PlayOnce((scratch.path() / "first").string());
    const auto second = PlayOnce((scratch.path() / "second").string());
    ASSERT_GE(first.purchases.size(), 1u) << "the fresh record's tutorial sells a spawner";
    EXPECT_EQ(second.ToJson(), first.ToJson());
}

}  // namespace
