#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/TweenBase.h"

namespace Engine {

class Tweener;

// Tweens and callbacks laid out on one timeline. A sequence starts playing by itself in the
// frame it was made, so it is built at once, before it first advances:
//
//     Sequence& s = Tween::NewSequence();
//     s.Append(Tween::Scale(caption, 1.0f, 0.3f).SetEase(Ease::OutBack))   // 0 .. 0.3
//      .Join(Tween::Fade(background, 0.7f, 0.5f))                          // 0 .. 0.5
//      .Append(Tween::Scale(reward, 1.0f, 0.2f))                           // 0.5 .. 0.7
//      .Insert(0.1f, Tween::Fill(bar, 1.0f, 0.2f))                         // 0.1 .. 0.3
//      .OnComplete([this] { gameObject().SetActive(false); });
//
// The sequence owns the tweens added to it: they follow its clock (its SetUpdate), and ending
// the sequence ends them. A tween in a sequence keeps its own ease, loops and completion action.
class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() { _isSequence = true; }

    // After everything already in the sequence (the end of its longest step).
    Sequence& Append(Tweener& tween);
    // Together with the step appended last: same start time.
    Sequence& Join(Tweener& tween);
    // At `time` seconds from the sequence's start, whatever else plays then.
    Sequence& Insert(float time, Tweener& tween);
    template <class F>
    Sequence& AppendCallback(F&& callback) {
        return AddCallback(static_cast<float>(_fullDuration), std::forward<F>(callback));
    }
    template <class F>
    Sequence& InsertCallback(float time, F&& callback) {
        return AddCallback(time, std::forward<F>(callback));
    }
    // The sequence ends with `target`: destroying that object kills it quietly, and
    // Tween::Complete(target) and Tween::Kill(target) reach it.
    Sequence& SetTarget(Object& target);

    int stepCount() const { return static_cast<int>(_steps.size()); }
    // Seconds played so far.
    float elapsed() const { return static_cast<float>(_time); }

private:
    friend class TweenSettings<Sequence>;
    friend class TweenPool;
    friend class TweenBase;

    // Small, so that the frame walks a sequence's timeline in a cache line or two; callbacks,
    // which are big and rare, sit in a list of their own.
    struct Step {
        double start = 0.0;
        Tweener* tween = nullptr;  // none for a callback
        int callback = -1;         // index into _callbacks
        bool done = false;
    };

    template <class F>
    Sequence& AddCallback(float time, F&& callback) {
        CheckEditable();
        TweenAction& action = _callbacks.emplace_back();
        action.Assign(std::forward<F>(callback));
        AddStep(time, nullptr).callback = static_cast<int>(_callbacks.size()) - 1;
        return *this;
    }
    Step& AddStep(double start, Tweener* tween);
    void CheckEditable() const;
    void Reset();
    void Advance(double dt);
    // Runs every step that is due; false when a callback ended the sequence.
    bool RunSteps(bool toTheEnd, bool withCallbacks);
    void CompleteNow(bool withCallbacks);
    void KillSteps();

    std::vector<Step> _steps;  // by start time, then in the order they were added
    std::vector<TweenAction> _callbacks;
    double _time = 0.0;
    double _lastAppendStart = 0.0;
    bool _started = false;
    TweenAction _onComplete;
};

}  // namespace Engine
