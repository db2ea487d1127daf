#include "engine/audio/Audio.h"

#include <map>
#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentOutput.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

struct AudioState {
    Mixer mixer;
    SilentOutput silent;
    AudioOutput* device = nullptr;
    std::set<std::string, std::less<>> warned;
    // Each path's clip as found in the store's current generation: a sound played every frame
    // costs a lookup by the path as given, not a store key built anew.
    std::map<std::string, const AudioClip*, std::less<>> found;
    // Clips are the asset store's: when it changes, the voices let go of them.
    std::uint64_t generation = Resources::generation();
    std::string musicPath;
};

AudioState& audioState() {
    static AudioState s;
    return s;
}

const AudioClip* Find(std::string_view path) {
    AudioState& s = audioState();
    if (s.generation != Resources::generation()) s.found.clear();
    if (auto it = s.found.find(path); it != s.found.end()) return it->second;
    // A clip read on first use only adds to the store: the voices' clips are all still there.
    const bool current = s.generation == Resources::generation();
    const AudioClip* clip = AudioClip::Load(path);
    if (current) s.generation = Resources::generation();
    if (!clip && s.warned.emplace(path).second)
        Log::Warning("sound " + std::string(path) + ": no such clip in content/sounds, playing nothing");
    if (current) s.found.emplace(path, clip);
    return clip;
}

// The asset store changed under the mixer: its clips may be gone. The music is found again by path.
void FollowAssets() {
    AudioState& s = audioState();
    if (s.generation == Resources::generation()) return;
    s.generation = Resources::generation();
    s.found.clear();
    s.mixer.StopEffects();
    s.mixer.PlayMusic(s.musicPath.empty() ? nullptr : AudioClip::Load(s.musicPath));
}

}  // namespace

Mixer& Audio::mixer() {
    return audioState().mixer;
}

AudioOutput& Audio::output() {
    AudioState& s = audioState();
    return s.device ? *s.device : s.silent;
}

void Audio::output(AudioOutput* device) {
    audioState().device = device;
}

bool Audio::Start() {
    AudioState& s = audioState();
    if (output().Start()) return true;
    if (s.device) Log::Info("audio: no sound device could be opened; the game plays silent");
    s.device = nullptr;
    s.silent.Start();
    return false;
}

void Audio::Update(float seconds) {
    FollowAssets();
    AudioState& s = audioState();
    AudioOutput& out = output();
    (out.started() ? out : s.silent).Update(s.mixer, seconds);
}

bool Audio::Play(std::string_view clipPath) {
    FollowAssets();
    const AudioClip* clip = Find(clipPath);
    return clip && audioState().mixer.Play(*clip);
}

void Audio::PlayMusic(std::string_view clipPath) {
    FollowAssets();
    AudioState& s = audioState();
    if (clipPath == s.musicPath && s.mixer.music()) return;
    s.musicPath = std::string(clipPath);
    s.mixer.PlayMusic(clipPath.empty() ? nullptr : Find(clipPath));
}

void Audio::Reset() {
    AudioState& s = audioState();
    s.mixer.Reset();
    s.device = nullptr;
    s.silent = SilentOutput();
    s.warned.clear();
    s.found.clear();
    s.musicPath.clear();
    s.generation = Resources::generation();
}

}  // namespace Engine
