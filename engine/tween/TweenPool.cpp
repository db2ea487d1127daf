#include "engine/tween/detail/TweenPool.h"

#include <algorithm>
#include <functional>

#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

namespace Engine {

TweenPool& TweenPool::instance() {
    static TweenPool pool;
    return pool;
}

template <class T>
T& TweenPool::Store<T>::Take() {
    if (free.empty()) {
        blocks.push_back(std::make_unique<T[]>(blockSize));
        T* block = blocks.back().get();
        free.reserve(blocks.size() * blockSize);
        for (std::size_t i = blockSize; i-- > 0;) free.push_back(block + i);
    }
    T* item = free.back();
    free.pop_back();
    return *item;
}

void TweenPool::EnsureHook() {
    if (Runtime::HasHook(_hook)) return;
    _hook = Runtime::AddHook(Phase::Animation, 0,
                             [this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

Tweener& TweenPool::NewTweener() {
    EnsureHook();
    Tweener& tween = _tweeners.Take();
    tween._live = true;
    _playing.push_back(&tween);
    return tween;
}

Sequence& TweenPool::NewSequence() {
    EnsureHook();
    Sequence& sequence = _sequences.Take();
    sequence._live = true;
    _playing.push_back(&sequence);
    return sequence;
}

void TweenPool::Update(float scaledDelta, float unscaledDelta) {
    _updating = true;
    // Tweens made by completion actions during this pass start with the next one.
    const std::size_t count = _playing.size();
    // The clocks count in doubles, converted here once rather than per tween, and never run
    // backwards, so that a tween's progress stays in [0, 1].
    const double deltas[2] = {std::max(scaledDelta, 0.0f), std::max(unscaledDelta, 0.0f)};
    std::size_t i = 0;
    while (i < count) {
        // The guard sits outside the loop, which stays tight; after a failure the pass goes on
        // with the next tween.
        try {
            for (; i < count; ++i) {
                TweenBase* tween = _playing[i];
                if (!tween->_live) continue;
                const double dt = deltas[tween->_unscaled];
                if (tween->_isSequence)
                    static_cast<Sequence*>(tween)->Advance(dt);
                else
                    static_cast<Tweener*>(tween)->Advance(dt);
            }
        } catch (const std::exception& e) {
            // A getter or setter that throws ends its own tween, not everyone else's.
            ReportError("tween", e);
            _playing[i++]->Kill();
        }
    }
    _updating = false;
    Sweep();
}

void TweenPool::Sweep() {
    if (!TweenBase::_endedSinceSweep) return;
    TweenBase::_endedSinceSweep = false;
    std::size_t kept = 0;
    for (TweenBase* tween : _playing) {
        if (tween->_live) {
            _playing[kept++] = tween;
        } else if (tween->_isSequence) {
            static_cast<Sequence*>(tween)->Reset();
            _sequences.free.push_back(static_cast<Sequence*>(tween));
        } else {
            Recycle(*static_cast<Tweener*>(tween));
        }
    }
    _playing.resize(kept);
}

void TweenPool::Recycle(Tweener& tween) {
    tween.Reset();
    _tweeners.free.push_back(&tween);
}

void TweenPool::Adopt(Tweener& tween) {
    auto it = std::find(_playing.rbegin(), _playing.rend(), &tween);
    if (it != _playing.rend()) _playing.erase(std::next(it).base());
}

int TweenPool::Complete(ObjectHandle target, bool withCallbacks) {
    int completed = 0;
    const std::size_t count = _playing.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenBase* tween = _playing[i];
        if (tween->_live && tween->_hasTarget && tween->_target == target) {
            tween->Complete(withCallbacks);
            ++completed;
        }
    }
    return completed;
}

int TweenPool::Kill(ObjectHandle target) {
    int killed = 0;
    for (TweenBase* tween : _playing) {
        if (tween->_live && tween->_hasTarget && tween->_target == target) {
            tween->Kill();
            ++killed;
        }
    }
    return killed;
}

void TweenPool::KillAll() {
    for (TweenBase* tween : _playing) tween->Kill();
    if (!_updating) Sweep();
    // Hand memory out in address order again, so that the tweens of the next scene sit in the
    // order the frame walks them instead of the order the last scene happened to free them.
    std::sort(_tweeners.free.begin(), _tweeners.free.end(), std::greater<>());
    std::sort(_sequences.free.begin(), _sequences.free.end(), std::greater<>());
}

int TweenPool::activeCount() const {
    return static_cast<int>(
        std::count_if(_playing.begin(), _playing.end(), [](const TweenBase* t) { return t->_live; }));
}

}  // namespace Engine
