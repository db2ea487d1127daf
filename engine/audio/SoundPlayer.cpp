/*
 * Lets content play sounds by path, either when the component is enabled or through the methods it
 * lists by name. It holds only the two paths; voices, limits and the current music belong to
 * Audio.
 */
#include "engine/audio/SoundPlayer.h"

#include "engine/audio/Audio.h"
#include "engine/core/FieldRule.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodList.h"
#include "engine/reflect/Registration.h"

namespace Engine {

HALVORN_COMPONENT(SoundPlayer);

void SoundPlayer::OnEnable() {
    if (!_playOnEnable.empty()) Audio::Play(_playOnEnable);
    // Enabling again with the same music does not restart it, because Audio leaves a track that is
    // already playing alone.
    if (!_music.empty()) Audio::PlayMusic(_music);
}

void SoundPlayer::Fields(FieldVisitor& v) {
    v("_playOnEnable", _playOnEnable, AssetName("sound"));
    v("_music", _music, AssetName("sound"));
}

void SoundPlayer::Methods(MethodList& m) {
    m("Play", &SoundPlayer::Play);
    m("PlayMusic", &SoundPlayer::PlayMusic);
    m("StopMusic", &SoundPlayer::StopMusic);
}

void SoundPlayer::Play(const std::string& clipPath) {
    Audio::Play(clipPath);
}

void SoundPlayer::PlayMusic(const std::string& clipPath) {
    Audio::PlayMusic(clipPath);
}

void SoundPlayer::StopMusic() {
    // An empty path is how Audio is told to stop the music.
    Audio::PlayMusic("");
}

}  // namespace Engine
