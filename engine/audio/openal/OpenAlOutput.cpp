#include "engine/audio/openal/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
// Emscripten's OpenAL makes its AudioContext on the device's opening; a context made before the
// page had a gesture stays suspended until it is resumed from one.
// clang-format off
EM_JS(void, halvorn_audio_resume, (), {
    if (typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state === "suspended")
        AL.currentCtx.audioCtx.resume();
});
EM_JS(int, halvorn_audio_running, (), {
    return typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state === "running" ? 1 : 0;
});
// For the page's tests: whether the page's sound is running.
extern "C" EMSCRIPTEN_KEEPALIVE int halvorn_audio_is_running() {
    return halvorn_audio_running();
}
// clang-format on
#endif

namespace Engine {

OpenAlOutput::~OpenAlOutput() {
    Close();
}

bool OpenAlOutput::Start() {
    if (_source) {
#if defined(__EMSCRIPTEN__)
        halvorn_audio_resume();
#endif
        return true;
    }
    if (_failed) return false;
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        _failed = true;
        return false;
    }
    _device = device;
    _context = context;
    ALuint source = 0;
    alGenSources(1, &source);
    alGenBuffers(bufferCount, _buffers.data());
    if (alGetError() != AL_NO_ERROR || source == 0) {
        Log::Warning("audio: the sound device gave no source to play through");
        if (source) alDeleteSources(1, &source);
        Close();
        _failed = true;
        return false;
    }
    _source = source;
#if defined(__EMSCRIPTEN__)
    halvorn_audio_resume();
#endif
    return true;
}

void OpenAlOutput::Fill(Mixer& mixer, unsigned buffer) {
    mixer.Mix(_samples);
    alBufferData(buffer, AL_FORMAT_MONO16, _samples.data(),
                 static_cast<ALsizei>(_samples.size() * sizeof(std::int16_t)), Mixer::sampleRate);
    alSourceQueueBuffers(_source, 1, &buffer);
}

void OpenAlOutput::Update(Mixer& mixer, float /*seconds*/) {
    if (!_source) return;
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    // The device takes what it plays: a processed buffer is refilled with the next samples.
    for (; processed > 0; --processed) {
        ALuint done = 0;
        alSourceUnqueueBuffers(_source, 1, &done);
        Fill(mixer, done);
    }
    if (!_primed) {
        for (unsigned buffer : _buffers) Fill(mixer, buffer);
        _primed = true;
    }
    ALint playing = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &playing);
    // A frame too slow lets the ring run dry and the source stop: it starts again on fresh samples.
    if (playing != AL_PLAYING) alSourcePlay(_source);
}

void OpenAlOutput::Close() {
    if (_source) {
        alSourceStop(_source);
        alDeleteSources(1, &_source);
        alDeleteBuffers(bufferCount, _buffers.data());
        _source = 0;
        _primed = false;
    }
    alcMakeContextCurrent(nullptr);
    if (_context) alcDestroyContext(static_cast<ALCcontext*>(_context));
    if (_device) alcCloseDevice(static_cast<ALCdevice*>(_device));
    _context = _device = nullptr;
}

}  // namespace Engine
