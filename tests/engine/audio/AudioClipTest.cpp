/*
 * Runs sound content through the whole path: Resources finds a clip, Audio starts it on the mixer,
 * and each Audio::Update moves the mixer on. Where samples matter, a SilentOutput captures them so
 * that tests can measure loudness without a sound device. The tests cover decoding of the shipped
 * sounds, a broken file, voice limits, music and mute, and a reload that frees clips in use. The
 * fixture points the content root at the shipped content before each test and clears it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentOutput.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using namespace Engine;

int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    // Widened to int because the magnitude of -32768 is 32768, one more than an int16 can hold. No
    // samples give a peak of 0.
    for (const std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

class AudioClipTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Resources::contentRoot(Application::contentPath());
    }
    void TearDown() override {
        Resources::contentRoot("");
        EngineFixture::TearDown();
    }
};

TEST_F(AudioClipTest, EveryShippedSoundDecodesToAudibleSamples) {
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Application::contentPath() + "/sounds")) {
        // A sound is found through its .json description, so the audio files beside it are
        // skipped. Kill.json becomes "Sounds/Kill".
        if (entry.path().extension() != ".json") continue;
        const std::string path = "Sounds/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        const AudioClip* clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), path);
        EXPECT_GE(clip->rate(), 8000);
        EXPECT_GT(clip->seconds(), 0.05f);
        const float peak = *std::max_element(clip->samples().begin(), clip->samples().end());
        EXPECT_GT(peak, 0.5f);
        ++clips;
    }
    // Without a count the loop would pass on a nearly empty directory, having checked almost
    // nothing.
    EXPECT_GE(clips, 14);
}

TEST_F(AudioClipTest, AFileThatIsNoSoundLeavesNoClipAndSaysWhichFile) {
    const TestSupport::ScratchDirectory scratch("halvorn-sound");
    std::filesystem::create_directories(scratch.path() / "sounds");
    // The text opens with the four letters that begin an Ogg page, but no valid page follows. The
    // temporary stream closes at the end of the statement, so the file is complete before it is
    // loaded.
    std::ofstream(scratch.path() / "sounds" / "Noise.ogg") << "OggS but then nothing a decoder could use";
    std::ofstream(scratch.path() / "sounds" / "Noise.json")
        << R"({"type": "AudioClip", "fields": {"file": "Noise.ogg"}})";
    Resources::contentRoot(scratch.path().string());
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sounds/Noise"), nullptr);
    EXPECT_TRUE(log.Contains("Noise.ogg: not an Ogg Vorbis sound"));
    EXPECT_FALSE(Audio::Play("Sounds/Noise"));
}

TEST_F(AudioClipTest, PlaysContentClipsByPathThroughTheOutputWithinTheirLimits) {
    SilentOutput capture;
    capture.capturing(true);
    Audio::output(&capture);
    ASSERT_TRUE(Audio::Start());
    const AudioClip* kill = AudioClip::Load("Sounds/Kill");
    ASSERT_NE(kill, nullptr);
    int started = 0;
    for (int i = 0; i < 10; ++i) started += Audio::Play("Sounds/Kill") ? 1 : 0;
    EXPECT_EQ(started, kill->maxVoices());
    // Started and refused plays add up to the ten requests: a limit of 3 would give 3 started and
    // 7 limited.
    EXPECT_EQ(Audio::mixer().counts("Sounds/Kill").limited, 10 - kill->maxVoices());
    // Thirty frames of 1/60 s make half a second, by which time all the voices have ended.
    for (int frame = 0; frame < 30; ++frame) Audio::Update(1.0f / 60.0f);
    EXPECT_GT(Peak(capture.captured()), 8000);
    EXPECT_EQ(Audio::mixer().voices(), 0);

    LogCapture log;
    EXPECT_FALSE(Audio::Play("Sounds/NoSuchSound"));
    EXPECT_FALSE(Audio::Play("Sounds/NoSuchSound"));
    // Both plays fail, but a missing path is warned about only the first time.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    // The music goes on across a second request for it, and the mute silences it.
    Audio::PlayMusic("Sounds/MusicMeadow");
    Audio::Update(0.5f);
    // The capture keeps growing, so its size here marks where the next half second begins.
    // Measuring from that point keeps earlier sound out of the peak.
    const std::size_t before = capture.captured().size();
    Audio::PlayMusic("Sounds/MusicMeadow");
    Audio::Update(0.5f);
    EXPECT_EQ(Audio::mixer().counts("Sounds/MusicMeadow").started, 1);
    EXPECT_GT(Peak({capture.captured().begin() + static_cast<long>(before), capture.captured().end()}), 2000);
    Audio::mixer().muted(true);
    const std::size_t unmuted = capture.captured().size();
    Audio::Update(0.5f);
    EXPECT_EQ(Peak({capture.captured().begin() + static_cast<long>(unmuted), capture.captured().end()}), 0);
    // Audio was given the address of a local, so it must be taken back before the capture goes out
    // of scope.
    Audio::output(nullptr);
}

// A clip once found is kept by its path until the store changes; after that the new one plays.
TEST_F(AudioClipTest, AContentReloadLetsGoOfTheOldClipsAndFindsTheMusicAgain) {
    ASSERT_TRUE(Audio::Play("Sounds/Kill"));
    Audio::PlayMusic("Sounds/MusicFrost");
    // Clear frees the clip behind this pointer, so it is only checked for null here; afterwards
    // the music is recognised by its name.
    const AudioClip* before = Audio::mixer().music();
    ASSERT_NE(before, nullptr);
    Resources::Clear();  // every clip the mixer held is freed
    Audio::Update(0.1f);
    // Music isn't counted among the voices: the count is 0 while the mixer still has a music clip.
    EXPECT_EQ(Audio::mixer().voices(), 0);
    ASSERT_NE(Audio::mixer().music(), nullptr);
    EXPECT_EQ(Audio::mixer().music()->name(), "Sounds/MusicFrost");
    ASSERT_TRUE(Audio::Play("Sounds/Kill"));
    EXPECT_EQ(Audio::mixer().voices(), 1);
    Audio::Update(0.1f);  // mixes the clip played: a freed one would be read here
}

}  // namespace
