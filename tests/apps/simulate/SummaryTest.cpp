// The figures across runs, from two runs made up by hand.
#include <gtest/gtest.h>

#include "apps/halvornctl/simulate/ProgressBar.h"
#include "apps/halvornctl/simulate/Report.h"
#include "apps/halvornctl/simulate/SimulationOutput.h"
#include "apps/halvornctl/simulate/Summary.h"
#include "apps/halvornctl/simulate/SvgChart.h"

namespace {

using Simulate::RunResult;
using Simulate::Summary;

// Run A: purchases at 20, 50 and 250 s of 300 s; mission 1-1 at 40 s, level 1 done at 200 s
// after earning 1000 coins, then 150 coins in the 100 s of level 2.
// Run B: purchases at 30 and 90 s of 300 s; mission 1-1 at 60 s, no level done, 600 coins in 300 s.
std::vector<RunResult> TwoRuns() {
    RunResult a;
    a.seed = 7;
    a.seconds = 300.0;
    a.tutorialTime = 25.0;
    a.purchases = {20.0, 50.0, 250.0};
    a.spent = {0.0, 25.0, 40.0, 0.0};
    a.missions = {{1, 1, 40.0}};
    a.levels = {{1, 0, 200.0}};
    a.earnings = {{1, 200.0, 1000.0}, {2, 100.0, 150.0}};
    a.samples = {{0.0, 0.0, 0.0}, {150.0, 500.0, 3.0}, {300.0, 900.0, 4.0}};
    RunResult b;
    b.seed = 8;
    b.seconds = 300.0;
    b.purchases = {30.0, 90.0};
    b.missions = {{1, 1, 60.0}};
    b.earnings = {{1, 300.0, 600.0}};
    b.samples = {{0.0, 0.0, 0.0}, {150.0, 300.0, 2.0}, {300.0, 700.0, 2.5}};
    return {a, b};
}

TEST(SimulateSummary, PercentilesLieBetweenTheNearestRanks) {
    EXPECT_DOUBLE_EQ(Summary::Percentile({4, 1, 3, 2}, 0.5), 2.5);
    EXPECT_DOUBLE_EQ(Summary::Percentile({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110}, 0.1), 20.0);
    EXPECT_DOUBLE_EQ(Summary::Percentile({1, 2}, 0.9), 1.9);
    EXPECT_DOUBLE_EQ(Summary::Percentile({5}, 0.1), 5.0);
    EXPECT_DOUBLE_EQ(Summary::Percentile({}, 0.5), 0.0);
}

TEST(SimulateSummary, WaitsRunFromTheStartThroughEveryPurchaseToTheEnd) {
    const auto runs = TwoRuns();
    EXPECT_EQ(Summary::Waits(runs[0], 300.0), (std::vector<double>{20, 30, 200, 50}));
    // A window that ends before the last purchase ends the last wait with it.
    EXPECT_EQ(Summary::Waits(runs[0], 100.0), (std::vector<double>{20, 30, 50}));
    EXPECT_EQ(Summary::Waits(RunResult{}, 60.0), (std::vector<double>{60}));
}

TEST(SimulateSummary, FiguresAcrossRuns) {
    const auto s = Summary::Of(TwoRuns(), {"greedy", 300.0 / 3600.0, 10.0});
    EXPECT_EQ(s["runs"], 2);
    EXPECT_EQ(s["seeds"], nlohmann::json::array({7, 8}));
    // Only run A finished the tutorial and level 1: those figures are over one run.
    EXPECT_EQ(s["tutorial"]["runs"], 1);
    EXPECT_EQ(s["tutorial"]["median"], 25.0);
    ASSERT_EQ(s["levels"].size(), 1u);
    EXPECT_EQ(s["levels"][0]["median"], 200.0);
    // Mission 1-1 at 40 and 60 s: median 50, p10 42, p90 58.
    ASSERT_EQ(s["missions"].size(), 1u);
    EXPECT_EQ(s["missions"][0]["level"], 1);
    EXPECT_EQ(s["missions"][0]["median"], 50.0);
    EXPECT_EQ(s["missions"][0]["p10"], 42.0);
    EXPECT_EQ(s["missions"][0]["p90"], 58.0);
    // Longest waits: A 200 s (50 to 250), B 210 s (90 to the end at 300).
    EXPECT_EQ(s["longestWait"]["median"], 205.0);
    EXPECT_EQ(s["longestWait"]["max"], 210.0);
    EXPECT_EQ(s["longestWaitFirstHour"]["max"], 210.0);
    // Level 1: A 1000 coins in 200 s = 300/min, B 600 in 300 s = 120/min; level 2: A 150 in 100 s = 90/min.
    ASSERT_EQ(s["coinsPerMinute"].size(), 2u);
    EXPECT_EQ(s["coinsPerMinute"][0]["median"], 210.0);
    EXPECT_EQ(s["coinsPerMinute"][0]["p90"], 282.0);
    EXPECT_EQ(s["coinsPerMinute"][1]["runs"], 1);
    EXPECT_EQ(s["coinsPerMinute"][1]["median"], 90.0);
}

TEST(SimulateSummary, RunFiguresSurviveTheirFile) {
    const RunResult a = TwoRuns()[0];
    const RunResult back = RunResult::FromJson(nlohmann::json::parse(a.ToJson().dump()));
    EXPECT_EQ(back.ToJson(), a.ToJson());
}

TEST(SimulateReport, OnePageWithItsChartsAndNothingFetched) {
    const auto runs = TwoRuns();
    const std::string html = Simulate::Report::Html(Summary::Of(runs, {"saver", 1.0, 10.0}), runs,
                                                    "halvornctl simulate --policy saver <&>");
    std::size_t charts = 0;
    for (std::size_t at = 0; (at = html.find("<svg", at)) != std::string::npos; ++at) ++charts;
    EXPECT_EQ(charts, 7u);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);
    EXPECT_NE(html.find("--policy saver &lt;&amp;&gt;"), std::string::npos) << "the command is escaped";
    EXPECT_NE(html.find("mission 1-1 done"), std::string::npos);
}

TEST(SimulateReport, ABaselineIsDrawnInGreyUnderEveryCurveItShares) {
    const auto runs = TwoRuns();
    Simulate::SimulationOutput baseline{"before", Summary::Of(runs, {"saver", 1.0, 10.0}), runs};
    const std::string html = Simulate::Report::Html(baseline.summary, runs, "command", &baseline);
    const auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = 0; (at = html.find(what, at)) != std::string::npos; ++at) ++n;
        return n;
    };
    // The coins, the income and the waits per ten minutes as lines; each mission's median as a dot.
    EXPECT_EQ(count("fill=\"none\" stroke=\"#6b7280\""), 3u);
    EXPECT_EQ(count("r=\"2.5\" fill=\"#6b7280\""), 1u) << "mission 1-1";
}

TEST(SimulateReport, TicksAreRoundNumbers) {
    EXPECT_DOUBLE_EQ(Simulate::SvgChart::TickStep(60.0), 20.0);
    EXPECT_DOUBLE_EQ(Simulate::SvgChart::TickStep(7.0), 2.0);
    EXPECT_DOUBLE_EQ(Simulate::SvgChart::TickStep(0.3), 0.1);
    EXPECT_DOUBLE_EQ(Simulate::SvgChart::TickStep(120000.0), 50000.0);
}

TEST(SimulateProgress, TheBarShowsRunsPlayAndSpeed) {
    EXPECT_EQ(Simulate::ProgressBar::Line(1, 4, 3600.0, 14400.0, 2.0),
              "[#######.......................] 1/4 runs  1.00 of 4.00 h played  1800x real time per run");
}

}  // namespace
