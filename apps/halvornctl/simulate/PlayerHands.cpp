#include "apps/halvornctl/simulate/PlayerHands.h"

#include "apps/halvornctl/simulate/PlayerClock.h"
#include "apps/halvornctl/simulate/SimulationPlatform.h"
#include "game/play/ScriptedRun.h"

namespace Simulate {

bool PlayerHands::Play(const nlohmann::json& step) {
    const double time = PlayerClock::Now();
    _platform.touching(true);
    bool played = true;
    try {
        Play::ScriptedRun(_platform, SimulationPlatform::touchFrameSeconds).Run(nlohmann::json::array({step}));
    } catch (const Play::ScriptError&) {
        // The target moved off screen or went away (a panel covers it, the scene is reloading).
        played = false;
    }
    _platform.touching(false);
    if (played) _touches.push_back({time, step});
    return played;
}

bool PlayerHands::Tap(const nlohmann::json& target) { return Play({{"tap", target}}); }

bool PlayerHands::Drag(const nlohmann::json& from, const nlohmann::json& to) {
    return Play({{"drag", {{"from", from}, {"to", to}}}});
}

}  // namespace Simulate
