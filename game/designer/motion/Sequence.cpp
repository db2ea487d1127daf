/*
 * Turns a designer's list of steps into tweens on the engine's timeline. Starting goes through the
 * list once: a step becomes a tween according to its function, gets a completion action if the
 * designer bound one, and is then placed by its type. A step that yields no tween is logged and
 * left out, and the steps after it are still placed. The completion actions carry a handle and an
 * index instead of pointers, so they look their step up afresh when they fire.
 */
#include "game/designer/motion/Sequence.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/Registration.h"
#include "engine/tween/Tween.h"

using namespace Engine;

namespace MotionInspector {

HALVORN_COMPONENT(Sequence);

namespace {

Sequence* Alive(ObjectHandle handle) {
    return static_cast<Sequence*>(ObjectRegistry::Resolve(handle));
}

}  // namespace

const char* const* EnumNames(SequenceParams::Type) {
    static const char* const names[] = {"Append", "Insert", "Join", nullptr};
    return names;
}

const char* const* EnumNames(TweenParams::ComponentType) {
    static const char* const names[] = {"Transform", "Image", nullptr};
    return names;
}

const char* const* EnumNames(TweenParams::FunctionType) {
    static const char* const names[] = {"Move", "LocalMove", "Rotate", "LocalRotate", "Scale", nullptr};
    return names;
}

void Sequence::Fields(FieldVisitor& v) {
    v("playOnEnable", playOnEnable);
    v("sequence", sequence);
}

void Sequence::OnEnable() {
    if (playOnEnable) StartSequence();
}

// The index is not checked here, so it must lie within the list. Null tells StartSequence to pass
// over the step.
Tweener* Sequence::MakeTween(std::size_t index) {
    const TweenParams& p = sequence[index].tween;
    GameObject* object = p.target.get();
    if (!object) {
        Log::Warning(gameObject().name() + " (Sequence): step " + std::to_string(index) +
                     " has no object to animate and is skipped");
        return nullptr;
    }
    Transform& t = object->transform();
    switch (p.function) {
        case TweenParams::FunctionType::Move: return &Tween::Move(t, p.vector3Param1, p.duration);
        case TweenParams::FunctionType::LocalMove: return &Tween::LocalMove(t, p.vector3Param1, p.duration);
        case TweenParams::FunctionType::Rotate: return &Tween::Rotate(t, p.vector3Param1, p.duration);
        case TweenParams::FunctionType::LocalRotate:
            return &Tween::LocalRotate(t, p.vector3Param1, p.duration);
        case TweenParams::FunctionType::Scale: return &Tween::Scale(t, p.vector3Param1, p.duration);
    }
    // Each case above returns, so this is reached only when the stored value matches none of the
    // enumerators.
    Log::Warning(gameObject().name() + " (Sequence): step " + std::to_string(index) +
                 " names no known function and is skipped");
    return nullptr;
}

// The sequence outlives a disable, and possibly the component: step actions reach it through a
// reference that reads empty once it is gone.
void Sequence::StartSequence() {
    Engine::Sequence& playing = Tween::NewSequence();
    // Holds the latest start alone: a second start overwrites it while the earlier sequence may
    // still be playing.
    _playingSequence = playing.handle();
    const ObjectHandle self = handle();
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        Tweener* tween = MakeTween(i);
        if (!tween) continue;
        if (!sequence[i].tween.onComplete.bindings().empty())
            tween->OnComplete([self, i] {
                // The list is public and may have shrunk since the start, hence the second look at
                // the index.
                if (Sequence* me = Alive(self); me && i < me->sequence.size())
                    me->sequence[i].tween.onComplete.Raise(*me);
            });
        // A skipped step never enters the timeline, so a Join after it goes with the last step
        // that was placed.
        switch (sequence[i].type) {
            case SequenceParams::Type::Insert: playing.Insert(sequence[i].time, *tween); break;
            case SequenceParams::Type::Join: playing.Join(*tween); break;
            default: playing.Append(*tween); break;
        }
    }
}

}  // namespace MotionInspector
