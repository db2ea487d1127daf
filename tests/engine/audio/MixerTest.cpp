#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SilentOutput.h"
#include "engine/core/Random.h"

namespace {

using namespace Engine;

AudioClip Constant(const char* name, float level, std::size_t length, int rate = Mixer::sampleRate) {
    return AudioClip(name, std::vector<float>(length, level), rate);
}

std::vector<std::int16_t> Mixed(Mixer& mixer, std::size_t count) {
    std::vector<std::int16_t> out(count);
    mixer.Mix(out);
    return out;
}

// How many samples from the start are louder than `threshold`: where a sound ended.
std::size_t Sounding(const std::vector<std::int16_t>& samples, int threshold = 0) {
    const auto it = std::find_if(samples.begin(), samples.end(),
                                 [&](std::int16_t s) { return std::abs(s) <= threshold; });
    return static_cast<std::size_t>(it - samples.begin());
}

TEST(Mixer, PlaysASequenceOfClipsSummedAtTheirVolumesThenFallsSilent) {
    Mixer mixer;
    AudioClip coin = Constant("coin", 0.25f, 100);
    AudioClip hit = Constant("hit", 0.5f, 50);
    hit.volume(0.5f);
    ASSERT_TRUE(mixer.Play(coin));
    ASSERT_TRUE(mixer.Play(hit));
    const std::vector<std::int16_t> out = Mixed(mixer, 200);
    EXPECT_EQ(out[0], 16384);  // 0.25 + 0.5 * 0.5
    EXPECT_EQ(out[49], 16384);
    EXPECT_EQ(out[50], 8192);  // the hit has ended
    EXPECT_EQ(out[99], 8192);
    EXPECT_EQ(out[100], 0);
    EXPECT_EQ(out[199], 0);
    EXPECT_EQ(mixer.voices(), 0);
    EXPECT_EQ(mixer.counts("coin").started, 1);
    EXPECT_EQ(mixer.counts("hit").started, 1);
    EXPECT_EQ(mixer.samplesMixed(), 200);
}

TEST(Mixer, MusicAndEffectsVolumesAreApartAndMuteSilencesWithoutStoppingVoices) {
    Mixer mixer;
    AudioClip effect = Constant("effect", 0.5f, 400);
    AudioClip music = Constant("music", 0.25f, 30);  // loops: still sounding after 30 samples
    mixer.PlayMusic(&music);
    mixer.Play(effect);
    mixer.volume(AudioBus::Effects, 0.5f);
    mixer.volume(AudioBus::Music, 2.0f);  // clamped to full
    EXPECT_EQ(mixer.volume(AudioBus::Music), 1.0f);
    EXPECT_EQ(Mixed(mixer, 100)[99], 16384);  // 0.5 * 0.5 + 0.25

    mixer.muted(true);
    const std::vector<std::int16_t> muted = Mixed(mixer, 100);
    EXPECT_TRUE(std::all_of(muted.begin(), muted.end(), [](std::int16_t s) { return s == 0; }));
    mixer.muted(false);
    mixer.volume(AudioBus::Music, 0.0f);
    // The effect went on under the mute: 200 of its 400 samples remain.
    const std::vector<std::int16_t> after = Mixed(mixer, 300);
    EXPECT_EQ(after[0], 8192);
    EXPECT_EQ(Sounding(after), 200u);
}

TEST(Mixer, HoldsEachClipsVoiceLimitAndCountsWhatItRefused) {
    Mixer mixer;
    AudioClip kill = Constant("kill", 0.1f, 100);
    kill.maxVoices(3);
    int started = 0;
    for (int i = 0; i < 100; ++i) started += mixer.Play(kill) ? 1 : 0;
    EXPECT_EQ(started, 3);
    EXPECT_EQ(mixer.voices(kill), 3);
    EXPECT_EQ(mixer.counts("kill").started, 3);
    EXPECT_EQ(mixer.counts("kill").limited, 97);
    // Three voices, never a hundred: the sum is three clips loud.
    EXPECT_EQ(Mixed(mixer, 100)[0], 9830);
    // Once they have ended the clip plays again.
    EXPECT_TRUE(mixer.Play(kill));

    // However many clips, no more than the mixer's voices sound at once.
    std::vector<AudioClip> many;
    for (int i = 0; i < Mixer::maxVoices + 5; ++i) many.push_back(Constant("many", 0.01f, 100));
    for (const AudioClip& clip : many) mixer.Play(clip);
    EXPECT_EQ(mixer.voices(), Mixer::maxVoices);

    // A crowd of loud voices is bent below full scale, never wrapped round or clipped flat.
    Mixer loud;
    std::vector<AudioClip> crowd;
    for (int i = 0; i < 3; ++i) crowd.push_back(Constant("loud", 0.5f, 10));
    for (const AudioClip& clip : crowd) loud.Play(clip);
    const std::int16_t peak = Mixed(loud, 1)[0];
    EXPECT_GT(peak, 28000);  // 1.5 bent to about 0.98
    EXPECT_LT(peak, 32500);
}

TEST(Mixer, AdvancingUnheardEndsVoicesWhereMixingWould) {
    Mixer mixer;
    AudioClip shot = Constant("shot", 0.25f, 100);
    AudioClip slow = Constant("slow", 0.5f, 100, Mixer::sampleRate / 2);  // 200 output samples long
    AudioClip music = Constant("music", 0.25f, 30);
    mixer.PlayMusic(&music);
    mixer.Play(shot);
    mixer.Play(slow);
    mixer.Advance(150);
    EXPECT_EQ(mixer.voices(), 1) << "the shot has ended, the slow clip has 50 samples to go";
    EXPECT_EQ(mixer.samplesMixed(), 150);
    mixer.volume(AudioBus::Music, 0.0f);
    EXPECT_EQ(Sounding(Mixed(mixer, 100)), 50u);
    EXPECT_EQ(mixer.voices(), 0);
    EXPECT_EQ(mixer.music(), &music) << "the music loops on";
}

TEST(Mixer, ResamplesClipsOfOtherRatesAndVariesPitchFromItsOwnGenerator) {
    Mixer mixer;
    AudioClip slow = Constant("slow", 0.5f, 100, Mixer::sampleRate / 2);
    mixer.Play(slow);
    EXPECT_EQ(Sounding(Mixed(mixer, 400)), 200u);  // half the rate: twice as long

    AudioClip varied = Constant("varied", 0.5f, 1000);
    varied.pitchVariation(0.2f);
    varied.maxVoices(1);
    std::vector<std::size_t> lengths;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(mixer.Play(varied));
        lengths.push_back(Sounding(Mixed(mixer, 1400)));
    }
    for (std::size_t length : lengths) {
        EXPECT_GE(length, 1000 / 1.2 - 1);
        EXPECT_LE(length, 1000 / 0.8 + 1);
    }
    std::sort(lengths.begin(), lengths.end());
    EXPECT_NE(lengths.front(), lengths.back()) << "every play at the same pitch";

    // Pitches come from the mixer's own generator: playing never moves the game's dice.
    Random::InitState(5);
    const std::uint32_t untouched = Random::NextUInt();
    Random::InitState(5);
    for (int i = 0; i < 6; ++i) {
        mixer.Play(varied);
        Mixed(mixer, 1400);
    }
    EXPECT_EQ(Random::NextUInt(), untouched);
}

TEST(SilentOutput, TakesSamplesAsFastAsASpeakerWouldAndKeepsACapture) {
    Mixer mixer;
    AudioClip clip = Constant("clip", 0.5f, Mixer::sampleRate / 10);  // a tenth of a second
    SilentOutput output;
    output.capturing(true);
    mixer.Play(clip);
    for (int frame = 0; frame < 3; ++frame) output.Update(mixer, 1.0f / 60.0f);
    EXPECT_EQ(mixer.voices(), 1);  // 50 ms in
    for (int frame = 0; frame < 57; ++frame) output.Update(mixer, 1.0f / 60.0f);
    EXPECT_EQ(mixer.voices(), 0);
    // A second of frames is a second of samples, however the frames fall.
    EXPECT_NEAR(static_cast<double>(output.captured().size()), Mixer::sampleRate, 1.0);
    EXPECT_EQ(Sounding(output.captured()), static_cast<std::size_t>(Mixer::sampleRate / 10));
}

}  // namespace
