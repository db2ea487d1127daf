/*
 * Ends tweens and prepares them for reuse, picking Sequence or Tweener by the _isSequence flag
 * because the base has no virtual functions.
 */
#include "engine/tween/TweenBase.h"

#include "engine/core/Guard.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

namespace Engine {

void TweenBase::Complete(bool withCallbacks) {
    if (!_live) return;
    if (_isSequence)
        static_cast<Sequence*>(this)->CompleteNow(withCallbacks);
    else
        static_cast<Tweener*>(this)->CompleteNow(withCallbacks);
}

void TweenBase::Kill() {
    if (!_live) return;
    End();
    if (_isSequence) static_cast<Sequence*>(this)->KillSteps();
}

// The generation is left alone, so handles from an earlier use stay inactive.
void TweenBase::ResetBase(bool isSequence) {
    _live = false;
    _isSequence = isSequence;
    _unscaled = false;
    Aim(nullptr);
    _parent = nullptr;
    _fullDuration = 0.0;
}

void TweenBase::EndAndNotify(TweenAction& onComplete, bool withCallbacks) {
    End();
    // Moved to a local so the callable outlives a recycle of this tween triggered by the action
    // itself.
    TweenAction action = std::move(onComplete);
    if (withCallbacks && action) RunGuarded("tween completion action", [&] { action(); });
}

}  // namespace Engine
