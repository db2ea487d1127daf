/*
 * Turns a sound's description and its Ogg Vorbis file into mono float samples for the mixer.
 * OnLoaded decodes the file named by the field values, so those must be read first. A clip whose
 * decoding failed stays in the store with no samples, and Load reports it as null, so callers need
 * only one check.
 */
#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
#undef STB_VORBIS_HEADER_ONLY

#include <cstdlib>
#include <limits>

#include "engine/assets/FileSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/AssetNames.h"
#include "engine/core/FieldRule.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registration.h"

namespace Engine {

HALVORN_ASSET(AudioClip);

namespace {

std::string SoundFilePath(std::string_view file) {
    return Resources::contentRoot() + "/sounds/" + std::string(file);
}

// Asks only whether the file exists; the "sound" check below loads the clip, so it also turns down
// a description whose file does not decode.
[[maybe_unused]] const bool soundFiles =
    AssetNames::Register({"sound file", "sounds/<name>",
                          [](std::string_view name) {
                              return !name.empty() && !Resources::contentRoot().empty() &&
                                     FileSystem::FileExists(SoundFilePath(name));
                          },
                          nullptr});

[[maybe_unused]] const bool clipNames =
    AssetNames::Register({"sound", "sounds/<name>.json, named as Sounds/<name>",
                          [](std::string_view path) { return AudioClip::Load(path) != nullptr; }, nullptr});

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int rate)
    : _name(std::move(name)), _samples(std::move(samples)), _rate(rate) {}

float AudioClip::seconds() const {
    return _rate > 0 ? static_cast<float>(_samples.size()) / static_cast<float>(_rate) : 0.0f;
}

void AudioClip::Fields(FieldVisitor& v) {
    v("file", _file, AssetName("sound file"));
    v("volume", _volume, Between(0, 1));
    v("maxVoices", _maxVoices, Between(1, 32));
    v("pitchVariation", _pitchVariation, Between(0, 0.5));
}

// A failed read or decode is logged, not thrown on, and leaves the samples empty. With no file
// named or no content root there is nothing to read, and that passes without a message.
void AudioClip::OnLoaded() {
    _samples.clear();
    if (_file.empty() || Resources::contentRoot().empty()) return;
    const std::string path = SoundFilePath(_file);
    try {
        if (!Decode(FileSystem::ReadAllBytes(path))) Log::Error(path + ": not an Ogg Vorbis sound");
    } catch (const std::exception& e) {
        Log::Error(path + ": " + e.what());
    }
}

bool AudioClip::Decode(std::string_view bytes) {
    _samples.clear();
    _rate = 0;
    // The decoder takes its length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    // The decoder hands over a malloc'd buffer that this method must free on both paths; freeing
    // null does nothing.
    if (frames <= 0 || channels <= 0 || rate <= 0 || !decoded) {
        std::free(decoded);
        return false;
    }
    // The game's sounds are heard as one: stereo files are folded to mono.
    _samples.resize(static_cast<std::size_t>(frames));
    // Samples come interleaved, one per channel in each frame. Dividing by the channel count as
    // well as by 32768 averages them: a stereo frame of 16384 and 0 becomes 16384 / 65536 = 0.25.
    for (int i = 0; i < frames; ++i) {
        int sum = 0;
        for (int c = 0; c < channels; ++c) sum += decoded[static_cast<std::size_t>(i) * channels + c];
        _samples[static_cast<std::size_t>(i)] =
            static_cast<float>(sum) / (32768.0f * static_cast<float>(channels));
    }
    std::free(decoded);
    _rate = rate;
    return true;
}

const AudioClip* AudioClip::Load(std::string_view path) {
    // Clips are the store's; the name is what the mixer counts plays by.
    auto* clip = const_cast<AudioClip*>(Resources::Load<AudioClip>(path));
    if (!clip || clip->_samples.empty()) return nullptr;
    // Only a nameless clip takes the path, so one that already has a name keeps the key its plays
    // are counted under.
    if (clip->_name.empty()) clip->_name = std::string(path);
    return clip;
}

}  // namespace Engine
