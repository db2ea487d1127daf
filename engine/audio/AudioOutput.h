#pragma once

namespace Engine {

class Mixer;

// Where the mixer's samples go: a sound device, or nowhere (the silent output). The executables
// choose one; game code only ever talks to the mixer.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Opens the device; false when there is none (the game then plays silent). Called again, it
    // resumes a device the platform held back (a browser before the first touch).
    virtual bool Start() = 0;
    virtual bool started() const = 0;
    // Takes as many samples from the mixer as the device needs after `seconds` of real time.
    virtual void Update(Mixer& mixer, float seconds) = 0;
};

}  // namespace Engine
