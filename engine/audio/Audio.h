#pragma once

#include <string_view>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"

namespace Engine {

// The game's one mixer and the output it plays through. The loop hands it each frame's real
// seconds, so sound goes on while the game's time stands still (a pause menu keeps its music).
// Until an output has started (a browser waits for the first touch) the mixer still runs, silently,
// so voices end and limits hold as if heard.
class Audio {
public:
    static Mixer& mixer();
    static AudioOutput& output();
    // The executables choose a device here; null goes back to the silent output.
    static void output(AudioOutput* device);
    // Starts the output (again: resumes it). A device that cannot open is replaced by the silent
    // output, said once in the log, and the game plays on without sound.
    static bool Start();
    static void Update(float seconds);

    // Plays the clip at a content path ("Sounds/Kill") as an effect; false when there is no such
    // clip (warned once per name) or its voices are taken.
    static bool Play(std::string_view clipPath);
    // Loops the clip at a content path as the music; the one playing already goes on undisturbed.
    // An empty path stops the music.
    static void PlayMusic(std::string_view clipPath);

    // Back to the silent output, a fresh mixer and no warnings given (tests, EngineState::Reset).
    static void Reset();
};

}  // namespace Engine
