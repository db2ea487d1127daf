#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace Engine {

// A sound as content: content/sounds/Kill.json names its Ogg Vorbis file in content/sounds/ and says how the
// mixer treats it. Samples are decoded once, when the asset is loaded, to mono floats at the file's
// own rate; the mixer resamples as it plays.
//
//     {"type": "AudioClip", "fields": {"file": "Kill.ogg", "volume": 0.7, "maxVoices": 3,
//                                      "pitchVariation": 0.08}}
class AudioClip {
public:
    AudioClip() = default;
    // A clip made in memory (tests, tools): the samples at `rate` per second.
    AudioClip(std::string name, std::vector<float> samples, int rate);

    // The clip's content path ("Sounds/Kill"), set when it is first looked up.
    const std::string& name() const { return _name; }
    const std::vector<float>& samples() const { return _samples; }
    int rate() const { return _rate; }
    float seconds() const;

    float volume() const { return _volume; }
    void volume(float value) { _volume = value; }
    // At most this many of the clip sound at once: a hundred kills a second stay a few voices.
    int maxVoices() const { return _maxVoices; }
    void maxVoices(int value) { _maxVoices = value; }
    // Each play's pitch is 1 +/- up to this much, so a repeated effect does not drone.
    float pitchVariation() const { return _pitchVariation; }
    void pitchVariation(float value) { _pitchVariation = value; }

    void Fields(FieldVisitor& v);
    void OnLoaded();

    // The clip at a content path ("Sounds/Kill" is content/sounds/Kill.json); null when there is
    // none or its sound could not be decoded.
    static const AudioClip* Load(std::string_view path);
    // Decodes Ogg Vorbis bytes into this clip; false (and the clip empty) when they are not a sound.
    bool Decode(std::string_view bytes);

private:
    std::string _name;
    std::string _file;
    float _volume = 1.0f;
    int _maxVoices = 4;
    float _pitchVariation = 0.0f;
    std::vector<float> _samples;
    int _rate = 0;
};

}  // namespace Engine
