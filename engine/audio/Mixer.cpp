/*
 * Sums the playing voices into one mono stream of 16-bit samples. Play and PlayMusic set up
 * voices, and Mix or Advance then moves them through their clips and drops the effects that have
 * ended. Voices hold plain pointers to clips, so a clip must outlive its voices or they must be
 * stopped first.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace Engine {

// The count entry is made before the checks, so even an empty clip appears in the counts, with
// neither number raised.
bool Mixer::Play(const AudioClip& clip) {
    PlayCount& count = _counts[clip.name()];
    if (clip.samples().empty() || clip.rate() <= 0) return false;
    if (voices(clip) >= clip.maxVoices() || voices() >= maxVoices) {
        ++count.limited;
        return false;
    }
    ++count.started;
    const float pitch = 1.0f + clip.pitchVariation() * NextVariation();
    // The step turns the clip's rate into the mixer's: a 22050 Hz clip moves 0.5 samples per
    // output sample. A pitch variation of 0.08 scales that by 0.92 to 1.08.
    _voices.push_back({&clip, 0.0, static_cast<double>(clip.rate()) / sampleRate * pitch, clip.volume()});
    return true;
}

void Mixer::PlayMusic(const AudioClip* clip) {
    // An empty clip becomes no music, since SampleAt reads at least one sample and Advance divides
    // by the clip's length.
    if (clip && (clip->samples().empty() || clip->rate() <= 0)) clip = nullptr;
    if (clip) ++_counts[clip->name()].started;
    _music =
        clip ? Voice{clip, 0.0, static_cast<double>(clip->rate()) / sampleRate, clip->volume()} : Voice{};
}

void Mixer::volume(AudioBus bus, float value) {
    // clamp would let a NaN through, so any value that is not finite becomes 0 first.
    _volumes[Index(bus)] = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
}

int Mixer::voices(const AudioClip& clip) const {
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.clip == &clip; }));
}

Mixer::PlayCount Mixer::counts(std::string_view clipName) const {
    const auto it = _counts.find(clipName);
    return it == _counts.end() ? PlayCount{} : it->second;
}

float Mixer::NextVariation() {
    // xorshift32: a generator of the mixer's own, in [-1, 1].
    _noise ^= _noise << 13;
    _noise ^= _noise >> 17;
    _noise ^= _noise << 5;
    // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction centres it on zero.
    // Xorshift never reaches zero from a nonzero seed, so the sequence cannot get stuck.
    return static_cast<float>(_noise) / 2147483648.0f - 1.0f;
}

// Blends linearly between neighbours: position 2.25 between samples 0.4 and 0.8 gives 0.5. The
// position must lie inside the clip. Past the last sample a loop blends into the first, while a
// one-shot holds the last.
float Mixer::SampleAt(const AudioClip& clip, double position, bool loop) {
    const std::vector<float>& s = clip.samples();
    const auto i = static_cast<std::size_t>(position);
    const float t = static_cast<float>(position - static_cast<double>(i));
    const float a = s[i];
    const std::size_t j = i + 1 < s.size() ? i + 1 : (loop ? 0 : i);
    return a + (s[j] - a) * t;
}

float Mixer::Limit(float sample) {
    // Up to half of full scale a sum passes as it is; above, a soft knee bends it towards full
    // scale, so a crowd of voices gets louder without ever clipping hard.
    const float size = std::abs(sample);
    if (size <= 0.5f) return sample;
    // The curve meets the straight part at 0.5 with the same slope, so there is no audible corner.
    // A sum of 1.0 comes out near 0.88.
    return std::copysign(0.5f + 0.5f * std::tanh((size - 0.5f) * 2.0f), sample);
}

void Mixer::Advance(std::size_t count) {
    const double samples = static_cast<double>(count);
    for (Voice& v : _voices) v.position += v.step * samples;
    DropEnded();
    if (_music.clip)
        _music.position = std::fmod(_music.position + _music.step * samples,
                                    static_cast<double>(_music.clip->samples().size()));
    _samplesMixed += static_cast<long>(count);
}

void Mixer::DropEnded() {
    _voices.erase(std::remove_if(_voices.begin(), _voices.end(),
                                 [](const Voice& v) {
                                     return v.position >= static_cast<double>(v.clip->samples().size());
                                 }),
                  _voices.end());
}

// Voices are added up as floats and limited only once all are in, so the sum may pass full scale
// on the way. Volumes are read once per call, so a change is heard from the next one.
void Mixer::Mix(std::span<std::int16_t> out) {
    _scratch.assign(out.size(), 0.0f);
    const float effects = _volumes[Index(AudioBus::Effects)];
    for (Voice& v : _voices) {
        const double end = static_cast<double>(v.clip->samples().size());
        const float gain = v.gain * effects;
        for (float& sample : _scratch) {
            // A voice that ends inside the buffer leaves the rest of it untouched; it is erased
            // only after the loop, which keeps the iteration valid.
            if (v.position >= end) break;
            sample += gain * SampleAt(*v.clip, v.position, false);
            v.position += v.step;
        }
    }
    DropEnded();
    if (_music.clip) {
        const double length = static_cast<double>(_music.clip->samples().size());
        const float gain = _music.gain * _volumes[Index(AudioBus::Music)];
        for (float& sample : _scratch) {
            sample += gain * SampleAt(*_music.clip, _music.position, true);
            _music.position += _music.step;
            if (_music.position >= length) _music.position -= length;
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Muting acts here, after the voices have moved on, so they keep their place.
        const float s = _muted ? 0.0f : Limit(_scratch[i]);
        out[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    _samplesMixed += static_cast<long>(out.size());
}

void Mixer::Reset() {
    *this = Mixer();
}

}  // namespace Engine
