/*
 * Checks that the demo's coin count outlives a run through a small text file. The fixture owns a
 * scratch folder and the file's path inside it; each run rebuilds the scene around that path, and
 * the tests click the upgrade button and then compare the count, the file's bytes, the report
 * lines and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/assets/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "tests/apps/halvorn/DemoContent.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/demo/DemoReport.h"

namespace {

using namespace Engine;

// The demo's coins as the window and the page keep them: in a file beside the player's saves.
class DemoCoinsTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scratch.emplace("halvorn-coins");
        root = scratch->string();
        file = FileSystem::Join(root, "data/demo-coins.txt");
    }
    void TearDown() override {
        // The reporter lambda captures this fixture, so it is unhooked before the fixture goes
        // away.
        Demo::ReportTo(nullptr);
        Demo::DemoHud::coinsFile("");
        Content::Unload();
        scratch.reset();
        EngineFixture::TearDown();
    }
    // A new run: a fresh scene started by one frame.
    Demo::DemoHud& Run(const std::string& coinsFile) {
        // Comes before layout is reassigned, which drops the earlier run's content tree that its
        // labels draw their font from.
        Reset();
        Demo::ReportTo([this](const std::string& line) { reports.push_back(line); });
        Demo::DemoHud::coinsFile(coinsFile);
        layout = DemoTest::LoadDemo();
        Runtime::Frame(1.0f / 60.0f);
        return *layout.hud;
    }
    // The button's click as content binds it.
    void Upgrade() { layout.button->GetComponent<UI::Button>()->onClick(); }

    std::optional<TestSupport::ScratchDirectory> scratch;
    std::string root, file;
    DemoTest::DemoLayout layout;
    std::vector<std::string> reports;
};

TEST_F(DemoCoinsTest, BoughtCoinsAreWrittenAndTheNextRunStartsFromThem) {
    EXPECT_EQ(Run(file).coins(), 1250);
    Upgrade();
    Upgrade();
    // 1250 plus two clicks of 250, as bare digits with no newline. Nothing here made the data
    // folder, so saving has to create it.
    EXPECT_EQ(FileSystem::ReadAllBytes(file), "1750");
    EXPECT_EQ(Run(file).coins(), 1750);
    EXPECT_NE(std::find(reports.begin(), reports.end(), "coins 1750 kept from an earlier run"),
              reports.end());
}

TEST_F(DemoCoinsTest, AFileThatHoldsNoCountLeavesTheStartingCoins) {
    FileSystem::CreateDirectory(FileSystem::Join(root, "data"));
    // Empty, trailing letters, a sign, a leading space, and twenty digits, too large for 64 bits.
    for (const char* text : {"", "12x", "-5", " 300", "99999999999999999999"}) {
        FileSystem::WriteAllBytes(file, text);
        // A new capture each turn, so the count covers one run only.
        LogCapture log;
        EXPECT_EQ(Run(file).coins(), 1250) << '"' << text << '"';
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << '"' << text << '"';
    }
}

TEST_F(DemoCoinsTest, WithoutACoinsFileNothingIsWritten) {
    Run("");
    Upgrade();
    EXPECT_TRUE(FileSystem::ListFiles(root).empty());
    // An empty folder would not show in the file list, hence the separate check.
    EXPECT_FALSE(FileSystem::DirectoryExists(FileSystem::Join(root, "data")));
}

}  // namespace
