#pragma once

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/FieldVisitor.h"

namespace Engine {

// One state of an Animator, played by name.
struct AnimatorState {
    std::string name;
    AnimationClip clip;

    void Fields(FieldVisitor& v) {
        v("name", name);
        v("clip", clip);
    }
};

}  // namespace Engine
