#pragma once

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Simulate {

class SimulationPlatform;

// A player's finger on the screen: taps and drags go through the scripted runs' pointer path,
// the one the window backends feed, so the simulated player reaches the HUD and the field exactly
// as a finger would and never calls the game's code. It remembers every touch it made, as the
// step a script would play, so a run can be written down and replayed.
class PlayerHands {
public:
    struct Touch {
        double time = 0.0;    // the player's clock when the finger went down
        nlohmann::json step;  // {"tap": TARGET} or {"drag": {"from": TARGET, "to": TARGET}}
    };

    explicit PlayerHands(SimulationPlatform& platform) : _platform(platform) {}

    // A target as the scripts name it: "boost", {"button": "Minion"}, {"cell": [column, row]}.
    // False when the target is not on screen (nothing is touched then, and nothing remembered).
    bool Tap(const nlohmann::json& target);
    bool Drag(const nlohmann::json& from, const nlohmann::json& to);

    // The touches since the last call, oldest first.
    std::vector<Touch> Take() { return std::exchange(_touches, {}); }

private:
    bool Play(const nlohmann::json& step);

    SimulationPlatform& _platform;
    std::vector<Touch> _touches;
};

}  // namespace Simulate
