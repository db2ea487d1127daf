#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "apps/halvornctl/simulate/PlayerHands.h"

namespace Simulate {

// A run's touches written down as a scripted run (docs/scripted-runs.md) that plays them again in
// the game at the same moments of the clock: waits fill the time between touches, and snapshots
// taken where the simulator saw a mission complete (a look before, and the look that saw it) let a
// replay show whether the game got there at the same time.
class ScriptWriter {
public:
    // The replay's frame length: the scripted runs' default, and the simulator's own while a
    // finger is on the screen, so a touch takes as many frames in both.
    static constexpr double frameSeconds = 1.0 / 60.0;

    void Touch(const PlayerHands::Touch& touch);
    void State(double time, const std::string& label);
    // The player put the game away at `time` (the player's clock) for `seconds`, in which the
    // game's calendar moved on `calendarSeconds` whole seconds: the replay is away as long, and a
    // snapshot labelled with what the welcome-back panel said on the return shows whether the game
    // paid the same.
    void Away(double time, double seconds, long long calendarSeconds, const std::string& welcomeBack);
    const nlohmann::json& script() const { return _script; }

private:
    void WaitUntil(double time);

    long _frames = 1;  // frames played: the script starts one frame after the scene
    double _awaySeconds = 0.0;  // on the player's clock, which no frame ran through
    nlohmann::json _script = nlohmann::json::array();
};

}  // namespace Simulate
