#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/halvornctl/simulate/RunResult.h"

namespace Simulate {

// What a designer must hear about before a player does, found in the runs' figures: a stretch with
// no mission completed, a purchase that gave nothing, a mission no run could finish, a long wait
// between purchases. Each finding names its run, level, mission and moment.
class Detectors {
public:
    struct Limits {
        double stallSeconds = 30.0 * 60.0;  // the longest stretch without a completed mission
        // The longest wait between purchases: short early on, while a player is still deciding
        // whether to stay, longer later.
        double earlySeconds = 2.0 * 3600.0;
        double earlyWaitSeconds = 3.0 * 60.0;
        double lateWaitSeconds = 10.0 * 60.0;
    };
    struct Finding {
        std::string kind;  // "stall", "empty purchase", "uncompleted mission", "long wait"
        std::uint64_t seed = 0;
        int level = 0;
        int mission = 0;
        double time = 0.0;   // when it began
        std::string text;    // one line, as the terminal prints it
        double until = 0.0;  // when it ended: a stall's or a wait's end, the moment itself otherwise
    };

    static std::vector<Finding> Find(const std::vector<RunResult>& runs, const Limits& limits);
    // The findings and the refused taps, for summary.json.
    static nlohmann::ordered_json ToJson(const std::vector<Finding>& findings,
                                         const std::vector<RunResult>& runs, const Limits& limits);
    // "1:02:05": the player's clock as a designer reads it.
    static std::string Clock(double seconds);
};

}  // namespace Simulate
