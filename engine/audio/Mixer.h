#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip;

// Which volume a sound is heard at: the player sets music and effects apart.
enum class AudioBus { Music, Effects };

// Our own software mixer: every back end, the silent one included, hears the very same samples, so
// what a test measures is what a speaker would play. Mono, 16-bit, at one fixed rate.
//
// Effects are one-shot voices, at most `clip.maxVoices()` of one clip and `maxVoices` in all: a play
// beyond either is refused and counted as limited. Music is one looping voice of its own. Pitch
// variation comes from the mixer's own generator, never the game's, so sound never changes a run.
class Mixer {
public:
    static constexpr int sampleRate = 44100;
    static constexpr int maxVoices = 24;

    struct PlayCount {
        long started = 0;
        long limited = 0;
    };

    // Starts a one-shot voice; false when the clip is empty or its voices are all taken.
    bool Play(const AudioClip& clip);
    // Loops `clip` as the music from its start, replacing what played; null stops the music.
    void PlayMusic(const AudioClip* clip);
    const AudioClip* music() const { return _music.clip; }

    // Silences every one-shot voice at once.
    void StopEffects() { _voices.clear(); }

    // Fills `out` with the next samples and moves every voice on by as many.
    void Mix(std::span<std::int16_t> out);
    // Moves every voice on by `count` samples without working any out, ending those it passes the
    // end of as Mix would: for a run nobody hears, where a crowded field would otherwise spend its
    // time summing samples that go nowhere.
    void Advance(std::size_t count);

    float volume(AudioBus bus) const { return _volumes[Index(bus)]; }
    // Clamped to [0, 1].
    void volume(AudioBus bus, float value);
    // Muted, the voices go on (unmuting resumes mid-sound) but nothing is heard.
    bool muted() const { return _muted; }
    void muted(bool value) { _muted = value; }

    // One-shot voices sounding now, of one clip and in all.
    int voices(const AudioClip& clip) const;
    int voices() const { return static_cast<int>(_voices.size()); }
    // What was asked to play since the last Reset, by clip name.
    PlayCount counts(std::string_view clipName) const;
    const std::map<std::string, PlayCount, std::less<>>& allCounts() const { return _counts; }
    long samplesMixed() const { return _samplesMixed; }

    // Silence, no music, full volumes, unmuted, counts and pitch generator as at start.
    void Reset();

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0.0;  // in the clip's samples
        double step = 1.0;      // clip samples per output sample
        float gain = 1.0f;
    };

    static int Index(AudioBus bus) { return bus == AudioBus::Music ? 0 : 1; }
    float NextVariation();
    void DropEnded();
    static float Limit(float sample);
    static float SampleAt(const AudioClip& clip, double position, bool loop);

    std::vector<Voice> _voices;
    Voice _music;
    float _volumes[2] = {1.0f, 1.0f};
    bool _muted = false;
    std::map<std::string, PlayCount, std::less<>> _counts;
    std::vector<float> _scratch;
    std::uint32_t _noise = 0x9e3779b9u;
    long _samplesMixed = 0;
};

}  // namespace Engine
