#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "apps/halvornctl/simulate/RunResult.h"

namespace Simulate {

// A run that cannot start: no game scene in the content, a save the game cannot read.
class SimulationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RunSettings {
    std::string content;  // the content tree on disk, already checked
    double seconds = 3600.0;
    std::uint64_t seed = 1;
    std::string policy = "greedy";
    double sampleSeconds = 10.0;
    std::string save;  // a save file to start from; empty for a fresh record
};

// One playthrough of the real game scene, headless and undrawn, with its saves in memory: the
// content tree is copied into a memory file tree and the game reads and writes only there, so a
// run touches no file of the player's and is the same every time for one seed. The engine's
// state is the process's own, so a process plays one run.
class SimulatedRun {
public:
    explicit SimulatedRun(RunSettings settings) : _settings(std::move(settings)) {}

    // Plays the run and writes timeline.csv and events.csv into `directory` (on disk). `progress`
    // hears the player's clock now and then. Throws SimulationError.
    RunResult Play(const std::string& directory, const std::function<void(double seconds)>& progress);

    // The seconds between two looks at the screen: a player's pace.
    static constexpr double decisionSeconds = 0.4;

private:
    RunSettings _settings;
};

}  // namespace Simulate
