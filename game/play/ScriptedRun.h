#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {
class Platform;
}

namespace Play {

// A script step that cannot be played: its number (from 1) and why.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays a script of player actions on the running game scene through the pointer's injection path,
// the one the window backends feed, so a tap reaches the HUD or the field as a finger would.
// The script and the snapshots it asks for are described in docs/scripted-runs.md.
class ScriptedRun {
public:
    ScriptedRun(Engine::Platform& platform, float frameSeconds) : _platform(platform), _frameSeconds(frameSeconds) {}

    // Runs every step; returns {"states": [...]}. Throws ScriptError for a step it cannot play.
    nlohmann::ordered_json Run(const nlohmann::json& script);

private:
    // False once the platform asked to quit.
    bool Frames(long count);
    void Tap(const nlohmann::json& target, const std::string& step);
    void Drag(const nlohmann::json& from, const nlohmann::json& to, const std::string& step);
    // The screen point of a target, in pixels from the bottom-left.
    struct Point {
        float x, y;
    };
    Point Locate(const nlohmann::json& target, const std::string& step) const;

    Engine::Platform& _platform;
    float _frameSeconds;
};

}  // namespace Play
