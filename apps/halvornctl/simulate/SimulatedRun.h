#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "apps/halvornctl/simulate/GameView.h"
#include "apps/halvornctl/simulate/Policy.h"
#include "apps/halvornctl/simulate/RunResult.h"
#include "apps/halvornctl/simulate/UnseenTexts.h"

namespace Engine {
class MemoryFileStore;
}

namespace Simulate {

class PlayerHands;
class PurchaseWatch;
class RunRecorder;
class SimulationPlatform;
class UnheardOutput;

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
    PolicyOptions player;
    double sampleSeconds = 10.0;
    std::string save;           // a save file to start from; empty for a fresh record
    bool exportScript = false;  // also write script.json: the run's touches as a scripted run
};

// One playthrough of the real game scene, headless and undrawn, with its saves in memory: the
// content tree is copied into a memory file tree and the game reads and writes only there, so a
// run touches no file of the player's and is the same every time for one seed. The engine's
// state is the process's own, so a process plays one run.
class SimulatedRun {
public:
    explicit SimulatedRun(RunSettings settings);
    ~SimulatedRun();
    SimulatedRun(const SimulatedRun&) = delete;
    SimulatedRun& operator=(const SimulatedRun&) = delete;

    // Plays the run and writes timeline.csv and events.csv (and script.json when asked) into
    // `directory` (on disk). `progress`
    // hears the player's clock every minute. Throws SimulationError.
    RunResult Play(const std::string& directory, const std::function<void(double seconds)>& progress);

    // Play in steps, for the benchmark: the scene started, played up to a moment of the player's
    // clock, and the files written.
    void Start();
    void PlayUntil(double seconds);
    RunResult Finish(const std::string& directory);
    // The player's clock: seconds since the run began, the game's pauses and time away included.
    double now() const;

    // The seconds between two looks at the screen: a player's pace.
    static constexpr double decisionSeconds = 0.4;

private:
    // Looks at the screen and writes down what happened since the last look; none while no game
    // scene runs.
    std::optional<GameView> Look();
    // The player leaves the game for `seconds` and comes back, as a window loses and regains the
    // focus: the game stores its state, no frame runs, and the calendar moves on.
    void PutAway(double seconds);

    RunSettings _settings;
    std::unique_ptr<Engine::MemoryFileStore> _memory;
    std::unique_ptr<SimulationPlatform> _platform;
    std::unique_ptr<UnheardOutput> _audio;
    UnseenTexts _texts;
    std::unique_ptr<PlayerHands> _hands;
    std::unique_ptr<PurchaseWatch> _watch;
    std::unique_ptr<Policy> _policy;
    std::unique_ptr<RunRecorder> _recorder;
    long _samples = 0;
};

}  // namespace Simulate
