#pragma once

#include <nlohmann/json.hpp>

namespace Simulate {

class SimulationPlatform;

// A player's finger on the screen: taps and drags go through the scripted runs' pointer path,
// the one the window backends feed, so the simulated player reaches the HUD and the field exactly
// as a finger would and never calls the game's code.
class PlayerHands {
public:
    explicit PlayerHands(SimulationPlatform& platform) : _platform(platform) {}

    // A target as the scripts name it: "boost", {"button": "Minion"}, {"cell": [column, row]}.
    // False when the target is not on screen (nothing is touched then).
    bool Tap(const nlohmann::json& target);
    bool Drag(const nlohmann::json& from, const nlohmann::json& to);

private:
    bool Play(const nlohmann::json& step);

    SimulationPlatform& _platform;
};

}  // namespace Simulate
