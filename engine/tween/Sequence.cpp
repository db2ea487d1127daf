/*
 * Builds a timeline of tweens and callbacks, then plays it from a single clock. Additions all pass
 * through AddStep, which keeps the steps sorted, and are refused once the first advance or
 * completion has set the started flag. Each advance moves the clock and lets RunSteps seek the due
 * tweens and fire the due callbacks; reaching the full duration hands over to CompleteNow, which
 * finishes whatever is left. Reset then empties the sequence for reuse.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Guard.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/detail/TweenPool.h"

namespace Engine {

Sequence& Sequence::Append(Tweener& tween) {
    // Read before AddStep extends the duration: after steps ending at 0.3 and 0.5, the next append
    // starts at 0.5, and so does a later Join.
    const double start = _fullDuration;
    AddStep(start, &tween);
    _lastAppendStart = start;
    return *this;
}

Sequence& Sequence::Join(Tweener& tween) {
    AddStep(_lastAppendStart, &tween);
    return *this;
}

Sequence& Sequence::Insert(float time, Tweener& tween) {
    AddStep(time > 0.0f ? time : 0.0f, &tween);
    return *this;
}

Sequence& Sequence::SetTarget(Object& target) {
    Aim(&target);
    return *this;
}

void Sequence::CheckEditable() const {
    if (!_live) throw std::logic_error("the sequence has already ended");
    if (_started) throw std::logic_error("a sequence cannot change once it has started playing");
}

Sequence::Step& Sequence::AddStep(double start, Tweener* tween) {
    CheckEditable();
    // InsertCallback passes its time unclamped, so negative starts are caught here.
    if (start < 0.0) start = 0.0;
    double length = 0.0;
    if (tween) {
        if (!tween->_live) throw std::logic_error("an ended tween cannot join a sequence");
        if (tween->_parent) throw std::logic_error("the tween already belongs to a sequence");
        if (tween->_started)
            throw std::logic_error("a tween that has started playing cannot join a sequence");
        if (!std::isfinite(tween->_fullDuration))
            throw std::invalid_argument("an endless tween cannot join a sequence");
        tween->_parent = this;
        // Leaves the pool's playing list, so only this sequence's clock moves the tween.
        TweenPool::instance().Adopt(*tween);
        length = tween->_fullDuration;
    }
    _fullDuration = std::max(_fullDuration, start + length);
    // Steps stay ordered by start time, ties in the order they were added, so that a frame which
    // spans several steps plays them in timeline order and the last one to touch a value wins.
    auto at = std::upper_bound(_steps.begin(), _steps.end(), start,
                               [](double s, const Step& step) { return s < step.start; });
    at = _steps.insert(at, Step{});
    at->start = start;
    at->tween = tween;
    return *at;
}

void Sequence::Reset() {
    // Adopted tweens are no longer in the list the pool sweeps, so they are handed back here.
    for (Step& step : _steps)
        if (step.tween) TweenPool::instance().Recycle(*step.tween);
    _steps.clear();
    _callbacks.clear();
    ResetBase(true);
    _time = 0.0;
    _lastAppendStart = 0.0;
    _started = false;
    _onComplete.Reset();
}

void Sequence::Advance(double dt) {
    if (!TargetAlive()) {
        Kill();
        return;
    }
    _started = true;
    _time += dt;
    if (!RunSteps(false, true)) return;
    if (_time >= _fullDuration) CompleteNow(true);
}

bool Sequence::RunSteps(bool toTheEnd, bool withCallbacks) {
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        Step& step = _steps[i];
        if (step.done) continue;
        // Steps are sorted by start, so none after this one is due either.
        if (!toTheEnd && _time < step.start) break;
        if (step.tween) {
            Tweener& tween = *step.tween;
            if (tween._live) {
                if (toTheEnd)
                    tween.CompleteNow(withCallbacks);
                else
                    tween.Seek(_time - step.start);
            }
            step.done = !tween._live;
        } else {
            // Marked done and moved out before the call, so a callback that completes this
            // sequence does not run itself again.
            step.done = true;
            TweenAction callback = std::move(_callbacks[static_cast<std::size_t>(step.callback)]);
            if (withCallbacks && callback) RunGuarded("sequence callback", [&] { callback(); });
        }
        if (!_live) return false;
    }
    return true;
}

void Sequence::CompleteNow(bool withCallbacks) {
    if (!TargetAlive()) {
        Kill();
        return;
    }
    _started = true;
    // Keeps an overshot clock from stepping back.
    _time = std::max(_time, _fullDuration);
    if (!RunSteps(true, withCallbacks)) return;
    EndAndNotify(_onComplete, withCallbacks);
}

void Sequence::KillSteps() {
    for (Step& step : _steps)
        if (step.tween && step.tween->_live) step.tween->End();
}

}  // namespace Engine
