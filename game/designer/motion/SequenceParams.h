#pragma once

#include "engine/core/FieldVisitor.h"
#include "game/designer/motion/TweenParams.h"

namespace MotionInspector {

// One step of a designer-built sequence and where it goes on the timeline.
struct SequenceParams {
    enum class Type {
        Append = 0,  // after everything before it
        Insert = 1,  // at `time` seconds from the start
        Join = 2,    // together with the step before it
    };

    Type type = Type::Append;
    float time = 0.0f;
    TweenParams tween;

    void Fields(Engine::FieldVisitor& v) {
        v("type", type);
        v("time", time);
        v("tween", tween);
    }
};

const char* const* EnumNames(SequenceParams::Type);

}  // namespace MotionInspector
