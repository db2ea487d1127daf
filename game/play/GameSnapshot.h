#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/data/UpgradeType.h"

namespace Engine {
class GameObject;
}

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

    // The parts of a snapshot a reader wants often, without building the whole of it.
    struct Spawner {
        int column, row, level;  // level is 1-based, as the spawner shows it
    };
    struct Button {
        bool visible, interactable;
    };
    // Every live minion spawner, in the game manager's order.
    static std::vector<Spawner> Spawners(const Halvorn::Core::Managers::GameManager& game);
    // None when the HUD has no button for the upgrade.
    static std::optional<Button> ButtonState(const Halvorn::Core::Managers::GameManager& game,
                                             Halvorn::Core::Data::UpgradeType type);
    // Minions walking on the field.
    static int MinionsAlive();
    // The HUD's object at a path of names below the HUD ("Screen/WelcomeBack/Box/Collect"); null
    // when a name is missing.
    static const Engine::GameObject* HudObject(const Halvorn::Core::Managers::GameManager& game,
                                               const std::string& path);
};

}  // namespace Play
