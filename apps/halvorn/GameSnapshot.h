#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Halvorn::Core::Managers {
class GameManager;
}

namespace Play {

// The running game as JSON, as a tester reads it: the game manager's state, the save record's
// progress and what the HUD shows. docs/scripted-runs.md lists every key.
class GameSnapshot {
public:
    static nlohmann::ordered_json Take(const Halvorn::Core::Managers::GameManager& game, const std::string& label);
    // The game scene's controller, or null while no game scene runs.
    static Halvorn::Core::Managers::GameManager* FindGame();
};

}  // namespace Play
