#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/core/data/MissionType.h"
#include "game/play/GameSnapshot.h"

namespace Simulate {

// What a player can see of the running game at one moment, and what the tools may know besides
// (the prices behind the formatted labels, the save record's counters). Read only: the players
// act on the game through the screen, never through this.
struct GameView {
    using Spawner = Play::GameSnapshot::Spawner;
    struct Upgrade {
        int level = 0;       // the current upgrade level
        float price = 0.0f;  // of the next level; infinite when there is none
        bool shown = false;  // the button is on screen
        bool enabled = false;
    };

    double time = 0.0;  // the player's clock (PlayerClock): paused game and time away included
    float coins = 0.0f;
    std::array<Upgrade, 4> upgrades;  // by UpgradeType
    int level = 0;                    // 0-based, as stored
    int mission = 0;
    Halvorn::Core::Data::MissionType missionType = Halvorn::Core::Data::MissionType::Undefined;
    int missionWeaponLevel = 0;       // the goal of a weapon-level mission
    int tutorialStep = -1;
    bool tutorialCompleted = false;
    int columns = 0, rows = 0;
    std::vector<Spawner> spawners;
    bool boostShown = false;
    bool boostOn = false;
    int minionsAlive = 0;
    // The save record's counters for the current level; a new level starts them again.
    float levelCoinsCollected = 0.0f;
    int levelKills = 0;
    // The spawner whose level the next minion purchase gives (0-based index into the database).
    int nextSpawnerLevelIndex = 0;
    bool welcomeBackShown = false;  // the panel with the coins earned while away, until collected
    bool rebirthOffered = false;    // the rebirth button is on screen
    bool rebirthAsked = false;      // its confirmation panel is open
    // What each rebirth multiplies the income by, as the content sets it.
    float rebirthIncomeFactor = 1.0f;

    // The game scene's state; none while no game scene runs (between levels, before the start).
    static std::optional<GameView> Read(double time);
};

}  // namespace Simulate
