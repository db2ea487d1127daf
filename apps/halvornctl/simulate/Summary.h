#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/halvornctl/simulate/RunResult.h"

namespace Simulate {

// The figures across runs (summary.json): for each mission, level and the tutorial the time it
// was reached in, as median, 10th and 90th percentile over the runs that reached it ("runs" says
// how many did); the longest wait between purchases, over the whole span and over its first hour;
// the coins earned per minute while on each level. docs/balance.md describes every key.
class Summary {
public:
    struct About {
        std::string policy;
        double hours = 0.0;
        double sampleSeconds = 0.0;
    };

    static nlohmann::ordered_json Of(const std::vector<RunResult>& runs, const About& about);

    // The waits a player sat through before each purchase within [0, until): from the start to
    // the first, between purchases, and from the last to `until`.
    static std::vector<double> Waits(const RunResult& run, double until);
    // Linear between the two nearest ranks: q = 0.5 of {1, 2, 3, 4} is 2.5. Empty: 0.
    static double Percentile(std::vector<double> values, double q);
};

}  // namespace Simulate
