/*
 * Calls through a handle first compare the generation copied at construction with the tween's
 * current one, which ending raises, so a reused slot ignores old handles.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenBase.h"

namespace Engine {

TweenHandle::TweenHandle(TweenBase& tween) : _tween(&tween), _generation(tween._generation) {}

bool TweenHandle::active() const {
    return _tween && _tween->_generation == _generation && _tween->_live;
}

void TweenHandle::Complete(bool withCallbacks) const {
    if (active()) _tween->Complete(withCallbacks);
}

void TweenHandle::Kill() const {
    if (active()) _tween->Kill();
}

}  // namespace Engine
