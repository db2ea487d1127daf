// The detectors on runs made up by hand, with limits small enough to count by eye.
#include <gtest/gtest.h>

#include <algorithm>

#include "apps/halvornctl/simulate/Detectors.h"

namespace {

using Simulate::Detectors;
using Simulate::RunResult;

// Limits in round numbers: a stall is over 100 s; waits over 10 s in the first hour, over 50 s after.
Detectors::Limits Small() {
    Detectors::Limits l;
    l.stallSeconds = 100.0;
    l.earlySeconds = 3600.0;
    l.earlyWaitSeconds = 10.0;
    l.lateWaitSeconds = 50.0;
    return l;
}

// Purchases every 5 s for two hours; missions every 50 s: a run with nothing to find.
RunResult Steady() {
    RunResult r;
    r.seed = 3;
    r.seconds = 7200.0;
    for (double t = 5.0; t < r.seconds; t += 5.0) r.purchases.push_back(t);
    for (int m = 0; m * 50.0 < r.seconds; ++m) r.begun.push_back({1 + m / 10, 1 + m % 10, m * 50.0});
    return r;
}

std::vector<std::string> Texts(const std::vector<Detectors::Finding>& findings) {
    std::vector<std::string> texts;
    for (const auto& f : findings) texts.push_back(f.text);
    return texts;
}

TEST(SimulateDetectors, ASteadyRunHasNothingToFind) {
    EXPECT_TRUE(Detectors::Find({Steady()}, Small()).empty());
}

TEST(SimulateDetectors, EachFaultIsOneLineNamingItsPlace) {
    struct Case {
        const char* what;
        void (*spoil)(RunResult&);
        std::vector<std::string> expected;
        double until;  // when the first finding ended, as the report shades it
    };
    const Case cases[] = {
        {"a mission that takes too long, then completes",
         [](RunResult& r) {
             // Mission 2-1 begins at 500 s; 2-2 only at 650 s instead of 550 s.
             for (auto& b : r.begun)
                 if (b.time > 500.0) b.time += 100.0;
         },
         {"stall: seed 3, level 2 mission 1: no mission completed for 2.5 min from 0:08:20"},
         650.0},
        {"the last mission never completes",
         [](RunResult& r) { r.begun.resize(3); },
         {"stall: seed 3, level 1 mission 3: no mission completed for 118.3 min from 0:01:40 to the end of "
          "the run",
          "uncompleted mission: level 1 mission 3: no run completed it (first reached at 0:01:40 with seed "
          "3)"},
         7200.0},
        {"a purchase that gave nothing",
         [](RunResult& r) {
             r.emptyPurchases.push_back({125.0, 1, 3, "Weapon 13"});
         },
         {"empty purchase: seed 3, level 1 mission 3: Weapon 13 at 0:02:05 changed nothing"},
         125.0},
        {"long waits: two in the first hour over 10 s, one in the second of 50 s (not over its limit)",
         [](RunResult& r) {
             auto& p = r.purchases;
             // Nothing bought from 100 to 130 s, from 200 to 212 s, and from 4000 to 4050 s.
             p.erase(std::remove_if(p.begin(), p.end(),
                                    [](double t) {
                                        return (t > 100.0 && t < 130.0) || (t > 200.0 && t < 212.0) ||
                                               (t > 4000.0 && t < 4050.0);
                                    }),
                     p.end());
         },
         {"long wait: seed 3, level 1 mission 3: hour 1 has 2 waits over 0.2 min between purchases, the "
          "longest "
          "0.5 min from 0:01:40"},
         130.0},
        {"a late wait over its limit ends in the hour it closes",
         [](RunResult& r) {
             auto& p = r.purchases;
             p.erase(std::remove_if(p.begin(), p.end(), [](double t) { return t > 7100.0; }), p.end());
         },
         {"long wait: seed 3, level 15 mission 3: hour 2 has 1 wait over 0.8 min between purchases, the "
          "longest "
          "1.7 min from 1:58:20"},
         7200.0},
    };
    for (const Case& c : cases) {
        RunResult run = Steady();
        c.spoil(run);
        const auto findings = Detectors::Find({run}, Small());
        EXPECT_EQ(Texts(findings), c.expected) << c.what;
        ASSERT_FALSE(findings.empty()) << c.what;
        EXPECT_NEAR(findings[0].until, c.until, 1e-6) << c.what;
    }
}

TEST(SimulateDetectors, AMissionOneRunCompletesIsNoUncompletedMission) {
    RunResult stuck = Steady(), through = Steady();
    stuck.begun.resize(3);
    through.seed = 4;
    const auto findings = Detectors::Find({stuck, through}, Small());
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, "stall");
    // Reached with less than a stall's length left to play: no run had the time to complete it.
    RunResult late = Steady();
    late.begun.push_back({20, 1, late.seconds - 20.0});
    EXPECT_TRUE(Detectors::Find({late}, Small()).empty());
}

TEST(SimulateDetectors, TheClockReadsAsHoursMinutesSeconds) {
    EXPECT_EQ(Detectors::Clock(0.4), "0:00:00");
    EXPECT_EQ(Detectors::Clock(3725.0), "1:02:05");
    EXPECT_EQ(Detectors::Clock(-3.0), "0:00:00");
}

}  // namespace
