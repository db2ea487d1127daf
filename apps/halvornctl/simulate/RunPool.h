#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/halvornctl/simulate/RunResult.h"
#include "apps/halvornctl/simulate/SimulatedRun.h"

namespace Simulate {

class ProgressBar;

// Plays runs in processes of their own, a few at a time: the engine's state belongs to the
// process, so every run starts from the same clean slate however many ran before it, and the
// cores share the work. Each run leaves its files in `<out>/run-<seed>/`.
class RunPool {
public:
    struct Outcome {
        std::uint64_t seed = 0;
        std::string error;  // empty when the run finished
        double wallSeconds = 0.0;
        RunResult result;
    };

    // One outcome per seed, in the order of the seeds. Lines about finished runs go to `log`.
    static std::vector<Outcome> PlayAll(const RunSettings& settings, const std::vector<std::uint64_t>& seeds,
                                        const std::string& out, int jobs, ProgressBar& progress, std::FILE* log);

    static std::string RunDirectory(const std::string& out, std::uint64_t seed);
};

}  // namespace Simulate
