#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Engine {

// What content binds its events to for sound: a method that plays a clip named by the binding's
// argument, so a designer moves or replaces a sound in content alone:
//
//     "onMerge": [{"object": "Sound", "component": "SoundPlayer", "method": "Play", "argument":
//     "Sounds/Merge"}]
//
// Each time the object is enabled it plays `_playOnEnable` (a pooled shot or effect taken from its
// pool) and loops `_music` (a scenery shown), when they are set.
class SoundPlayer : public Component {
public:
    void OnEnable() override;
    void Fields(FieldVisitor& v) override;
    void Methods(MethodList& m) override;

    void Play(const std::string& clipPath);
    void PlayMusic(const std::string& clipPath);
    void StopMusic();

private:
    std::string _playOnEnable;
    std::string _music;
};

}  // namespace Engine
