#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/halvornctl/simulate/GameView.h"
#include "apps/halvornctl/simulate/PlayerHands.h"
#include "apps/halvornctl/simulate/PurchaseWatch.h"
#include "apps/halvornctl/simulate/RunResult.h"
#include "apps/halvornctl/simulate/ScriptWriter.h"

namespace Simulate {

// Watches one run from outside, view after view, and writes down what a designer wants to read
// afterwards: the timeline at every sample, each purchase, merge, mission and level completion,
// and the figures that go into the summary across runs. Purchases are the game's own answers to
// the player's taps; merges, missions and levels are read from what changed on screen.
class RunRecorder {
public:
    RunRecorder(double sampleSeconds, int spawnerLevels, std::uint64_t seed);

    // Every view the run takes, in order, with the touches and the game's purchase answers since
    // the view before.
    void Observe(const GameView& view, const std::vector<PlayerHands::Touch>& touches,
                 const std::vector<PurchaseWatch::Answer>& answers);
    // One timeline row for the sample at `time`, from the latest view.
    void Sample(double time);
    // The player put the game away at `time` for `seconds`, `calendarSeconds` of the game's
    // calendar, and came back to the welcome-back panel's `welcomeBack` text.
    void Away(double time, double seconds, long long calendarSeconds, const std::string& welcomeBack);
    void Finish(double time);

    // Coins earned per second over the last half minute of samples, as the player feels it.
    double recentIncome() const { return _recentIncome; }

    static std::string timelineHeader(int spawnerLevels);
    static const char* eventsHeader();
    const std::string& timeline() const { return _timeline; }
    const std::string& events() const { return _events; }
    const RunResult& result() const { return _result; }
    // The run's touches as a scripted run, with a snapshot around every mission completed.
    const nlohmann::json& script() const { return _script.script(); }

private:
    void Event(double time, const char* kind, const std::string& detail, int level, int mission,
               double price = 0.0, const std::string& gives = "");
    void Touched(const PlayerHands::Touch& touch, const GameView& at);
    void Answered(const PurchaseWatch::Answer& answer, const GameView& at);
    void CloseLevel(double time);
    double collected() const;

    double _sampleSeconds;
    int _spawnerLevels;
    std::optional<GameView> _last;
    // Counters of the levels already left behind: the record starts them again on every level.
    double _collectedBefore = 0.0;
    long _killsBefore = 0;
    double _levelStart = 0.0;
    bool _reborn = false;  // a rebirth was taken: the levels are played again
    double _collectedAtLevelStart = 0.0;
    std::vector<double> _collectedAtSamples;
    double _lastSampleTime = 0.0;
    double _recentIncome = 0.0;
    std::string _timeline;
    std::string _events;
    RunResult _result;
    ScriptWriter _script;
};

}  // namespace Simulate
