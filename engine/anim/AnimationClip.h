#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"

namespace Engine {

// A named stretch of animation content. The engine keeps its timing; what it moves is content.
struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;

    void Fields(FieldVisitor& v) {
        v("name", name);
        v("length", length);
        v("loop", loop);
    }
};

}  // namespace Engine
