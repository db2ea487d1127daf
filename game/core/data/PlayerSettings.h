#pragma once

#include <string>

namespace Halvorn::Core::Data {

// What the player chose in the settings menu, kept in `<data>/settings.json`: beside the saves'
// folder, never in it, so the tutorial's wipe of the saves leaves the player's choices alone.
struct PlayerSettings {
    float musicVolume = 0.6f;
    float effectsVolume = 0.8f;
    bool muted = false;
    bool vibration = true;
    bool scientificNotation = false;

    // `<data>/settings.json`; empty when the program has no data directory (then nothing is kept).
    static std::string DefaultPath();
    // The settings at `path`. No file is the defaults; a file that cannot be read or understood is
    // the defaults with a warning, and each value of the wrong kind or out of range falls back (or
    // is brought into range) on its own, with a warning naming it. Nothing is written here.
    static PlayerSettings Read(const std::string& path);
    // Replaces the file whole (written beside it, then renamed over it); a failure is a warning and
    // the game goes on with the settings in memory.
    void Write(const std::string& path) const;
    // Hands the settings to the mixer, the vibration and the number format.
    void Apply() const;

    std::string ToJson() const;
    friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

}  // namespace Halvorn::Core::Data
