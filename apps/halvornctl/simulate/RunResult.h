#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Simulate {

// What one run leaves for the figures across runs: its milestones, its purchases, its earnings per
// level and the coins and income curve. Levels and missions count from 1, as the player reads them.
struct RunResult {
    struct Milestone {
        int level = 0;
        int mission = 0;  // 0 for a level's completion
        double time = 0.0;
    };
    struct LevelEarnings {
        int level = 0;
        double seconds = 0.0;
        double coins = 0.0;
    };
    // A purchase the game made, charged for, and that gave nothing.
    struct EmptyPurchase {
        double time = 0.0;
        int level = 0;
        int mission = 0;
        std::string what;  // the upgrade and the level bought, "Weapon 13"
    };
    struct Sample {
        double time = 0.0;
        double coins = 0.0;
        double income = 0.0;  // coins earned per second over the sample before
    };

    // The purchase kinds as the game names its upgrades, in the order of `spent`.
    static constexpr std::array<const char*, 4> upgradeKinds{"Weapon", "Minion", "Income", "WeaponSlot"};

    std::uint64_t seed = 0;
    double seconds = 0.0;        // the span simulated
    double tutorialTime = -1.0;  // when the tutorial ended; -1 if it did not in this run
    std::vector<Milestone> missions;
    std::vector<Milestone> levels;
    // Every mission as it became the one on the panel, the first one at the start included.
    std::vector<Milestone> begun;
    std::vector<double> purchases;  // times of the purchases the game made
    std::vector<EmptyPurchase> emptyPurchases;
    int refusedTaps = 0;            // taps on a purchase button the game refused, charging nothing
    std::array<double, 4> spent{};  // coins the game charged, per purchase kind
    std::vector<LevelEarnings> earnings;
    std::vector<Sample> samples;

    nlohmann::ordered_json ToJson() const;
    static RunResult FromJson(const nlohmann::json& json);
};

}  // namespace Simulate
