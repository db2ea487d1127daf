#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/TweenAction.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

class Sequence;
class TweenPool;

// What tweens and sequences share: their slot in the pool, their clock, the object they belong to
// and their completion action. Both come from Tween's factories and go back to the pool when they
// end; keep a handle(), not a reference, past the frame in which one was made.
class TweenBase {
public:
    TweenBase() = default;
    TweenBase(const TweenBase&) = delete;
    TweenBase& operator=(const TweenBase&) = delete;

    TweenHandle handle() { return TweenHandle(*this); }
    bool active() const { return _live; }
    // Length of the whole tween in seconds, all loops included (a sequence: up to its last step).
    float duration() const { return static_cast<float>(_fullDuration); }
    // True when the tween runs on unscaled time, so that a time scale of 0 does not stop it.
    bool unscaled() const { return _unscaled; }
    bool isSequence() const { return _isSequence; }
    // The sequence this tween plays in, or none for a tween that plays on its own.
    Sequence* sequence() const { return _parent; }

    // Jumps to the end values and ends the tween; with callbacks its completion actions run
    // (for a sequence: every step's action, the inserted callbacks, then its own).
    void Complete(bool withCallbacks = true);
    // Ends the tween where it stands; no completion action runs.
    void Kill();

protected:
    friend class TweenHandle;
    friend class TweenPool;
    friend class Sequence;

    // Back to a fresh state for the next use from the pool.
    void ResetBase(bool isSequence);
    bool TargetAlive() { return !_hasTarget || ResolveTarget() != nullptr; }
    // The target object, or none once it has been destroyed. The pointer is kept and trusted for
    // as long as no object at all has gone since it was looked up, which in steady play (pooled
    // objects deactivate rather than die) spares thousands of registry lookups a frame.
    Object* ResolveTarget() {
        const auto removals = static_cast<std::uint32_t>(ObjectRegistry::removalCount());
        if (removals != _resolvedAt) {
            _resolved = ObjectRegistry::Resolve(_target);
            _resolvedAt = removals;
        }
        return _resolved;
    }
    void Aim(Object* target) {
        _hasTarget = target != nullptr;
        _target = target ? target->handle() : ObjectHandle{};
        _resolved = target;
        _resolvedAt = static_cast<std::uint32_t>(ObjectRegistry::removalCount());
    }
    // Marks the tween ended: its handles read inactive from here on. The pool takes the memory
    // back later, so a tween that ends inside its own update stays valid until that update returns.
    void End() {
        _live = false;
        ++_generation;
        _endedSinceSweep = true;
    }
    // Ends the tween and then runs its completion action, which may start new tweens on the
    // same target without this one getting in the way.
    void EndAndNotify(TweenAction& onComplete, bool withCallbacks);

    // Lets the pool skip its sweep in the frames in which nothing ended.
    static inline bool _endedSinceSweep = false;

    std::uint32_t _generation = 1;
    bool _live = false;
    bool _isSequence = false;
    bool _unscaled = false;
    bool _hasTarget = false;
    std::uint32_t _resolvedAt = 0;
    ObjectHandle _target;
    Object* _resolved = nullptr;
    Sequence* _parent = nullptr;
    double _fullDuration = 0.0;
};

// The chained settings every tween and sequence offers, returning the concrete type.
template <class Self>
class TweenSettings : public TweenBase {
public:
    // true: runs on unscaled time (keeps moving at time scale 0); false, the default: scaled time.
    Self& SetUpdate(bool unscaledTime) {
        _unscaled = unscaledTime;
        return static_cast<Self&>(*this);
    }
    // Runs once when the tween completes, on its own or through Complete(withCallbacks = true);
    // never when it is killed or its target is destroyed. Replaces any earlier action.
    template <class F>
    Self& OnComplete(F&& action) {
        // The action is the concrete type's last member: it is cold, and the update never touches it.
        static_cast<Self&>(*this)._onComplete.Assign(std::forward<F>(action));
        return static_cast<Self&>(*this);
    }
};

}  // namespace Engine
