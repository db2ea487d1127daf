#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/halvornctl/simulate/RunResult.h"

namespace Simulate {

// What `halvornctl simulate` left in a directory, read back: its summary and the figures of each of
// its runs. A baseline to compare against, or one shard of a sweep split over machines.
struct SimulationOutput {
    std::string directory;
    nlohmann::ordered_json summary;
    std::vector<RunResult> runs;  // in the order of the summary's seeds

    // Throws SimulationError naming the file that is missing or does not read.
    static SimulationOutput Read(const std::string& directory);
    // The runs of several shards in the order of their seeds, as one output over all of them would
    // have them. Refused (SimulationError, saying why) unless every shard played the same content
    // with the same player, span, sample and stall limit, and no seed is in two shards.
    static std::vector<RunResult> Merge(const std::vector<SimulationOutput>& shards);
};

}  // namespace Simulate
