#pragma once

#include <cstddef>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenBase.h"
#include "engine/tween/TweenValue.h"

namespace Engine {

// One value animated from a start to an end over a duration: a position, a scale, an alpha, any
// value reached through a getter and a setter. Made by Tween's factories, configured by chaining:
//
//     Tween::LocalMove(model, offset, 0.2f).SetEase(Ease::OutBack).SetUpdate(true).OnComplete(...);
//
// A To-tween reads its start value when it starts playing (its first frame, or its step's start
// inside a sequence). From(value) sets the start instead and applies it at once, absolute.
class Tweener : public TweenSettings<Tweener> {
public:
    // The ways a tween turns its eased progress into a value.
    enum class Motion : std::uint8_t {
        Blend,  // start to end (quaternions along the shortest arc)
        Punch,  // swings around the start value and comes to rest on it
        Jump,   // straight to the end point with hops along world up on top
    };

    Tweener& SetEase(Ease ease) {
        _ease = ease;
        return *this;
    }
    // `loops` cycles of the duration, or -1 for endless. With Yoyo every second cycle plays
    // backwards, so an even count ends on the start value. Not for a tween already in a sequence.
    Tweener& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Starts from `start`, applied to the target now; the end stays the one the tween was made with.
    template <class T>
    Tweener& From(const T& start) {
        CheckKind(TweenValueTraits<T>::kind);
        return FromPacked(TweenValueTraits<T>::Pack(start));
    }
    // Swaps the ends: plays from the value the tween was made with back to the target's current
    // value, and applies that first value now.
    Tweener& From();

    Ease ease() const { return _ease; }
    Motion motion() const { return _motion; }
    TweenValueKind valueKind() const { return _kind; }
    int loops() const { return _loops; }
    LoopType loopType() const { return _loopType; }

private:
    friend class TweenSettings<Tweener>;
    friend class Tween;
    friend class TweenPool;
    friend class Sequence;
    friend class TweenBase;

    // How the tween reaches its value: a getter and a setter stored inside the tween. Factories
    // call this; `Target` is the target's type, or void for a tween without a target object.
    template <class Target, class T, class Getter, class Setter>
    void Bind(Getter getter, Setter setter);
    // Set by the factories right after Bind.
    void Init(Object* target, TweenValueKind kind, const TweenValue& end, float duration, Ease ease);
    void InitPunch(int vibrato, float elasticity);
    void InitJump(float power, int jumps);

    static constexpr std::size_t kAccessorCapacity = 32;
    using ReadFn = TweenValue (*)(const void* accessor, Object* target);
    using WriteFn = void (*)(const void* accessor, Object* target, const TweenValue& value);
    // Shows the value for an eased progress; typed, so that the common blend of floats and
    // vectors runs straight into the setter without going through the packed form.
    using ApplyFn = void (*)(const Tweener& tween, Object* target, float eased);

    void CheckKind(TweenValueKind kind) const;
    // The object to write to; false when it has been destroyed, which ends the tween quietly.
    bool Reach(Object*& target);
    Tweener& FromPacked(const TweenValue& start);
    void Reset();

    // Playing on its own: advances by dt. Inline, since every playing tween runs it every frame;
    // the rarer ends of cycles go to AdvancePastCycleEnd.
    void Advance(float dt) {
        Object* target = nullptr;
        if (_hasTarget) {
            target = ResolveTarget();
            if (!target) {
                End();
                return;
            }
        }
        if (!_started) Begin(target);
        _elapsed += dt;
        if (_elapsed < _duration) {
            Show(target, static_cast<float>(_elapsed) * _inverseDuration, CycleForward());
            return;
        }
        AdvancePastCycleEnd(target);
    }
    void AdvancePastCycleEnd(Object* target);
    // Playing in a sequence: shows the state `local` seconds after its step began.
    void Seek(double local);
    void CompleteNow(bool withCallbacks);
    // Reads the start value the first time the tween plays.
    void Begin(Object* target);
    void PrepareArc();
    void Show(Object* target, float progress, bool forward) {
        _apply(*this, target, Evaluate(_ease, forward ? progress : 1.0f - progress));
    }
    // Yoyo plays every second cycle backwards.
    bool CycleForward() const { return _loopType == LoopType::Restart || _completedLoops % 2 == 0; }
    void ShowCycleEnd(Object* target, bool forward);
    TweenValue ValueAt(float eased) const;
    bool LastCycleForward() const;

    Ease _ease = Ease::OutQuad;
    Motion _motion = Motion::Blend;
    TweenValueKind _kind = TweenValueKind::Float;
    LoopType _loopType = LoopType::Restart;
    bool _started = false;
    bool _hasStart = false;
    int _loops = 1;
    int _completedLoops = 0;
    float _duration = 0.0f;
    float _inverseDuration = 0.0f;  // a multiply in the frame instead of a divide
    double _elapsed = 0.0;
    ApplyFn _apply = nullptr;
    TweenValue _start;
    TweenValue _end;         // the end value; for a punch the punch vector
    float _strength = 0.0f;  // punch elasticity or jump power
    int _count = 0;          // punch vibrato or number of jumps
    // A rotation's arc between start and end, worked out once when the tween starts.
    float _arc = 0.0f;
    float _inverseSinArc = 0.0f;
    ReadFn _read = nullptr;
    WriteFn _write = nullptr;
    alignas(std::max_align_t) unsigned char _accessor[kAccessorCapacity];
    TweenAction _onComplete;
};

template <class Target, class T, class Getter, class Setter>
void Tweener::Bind(Getter getter, Setter setter) {
    struct Accessor {
        Getter get;
        Setter set;
    };
    static_assert(sizeof(Accessor) <= kAccessorCapacity, "getter and setter capture too much for a tween");
    static_assert(alignof(Accessor) <= alignof(std::max_align_t), "getter and setter are over-aligned");
    static_assert(std::is_trivially_copyable_v<Accessor> && std::is_trivially_destructible_v<Accessor>,
                  "a tween's getter and setter may only capture plain values (pointers, numbers)");
    ::new (static_cast<void*>(_accessor)) Accessor{getter, setter};
    _read = [](const void* a, Object* target) -> TweenValue {
        const auto& acc = *static_cast<const Accessor*>(a);
        if constexpr (std::is_void_v<Target>) {
            (void)target;
            return TweenValueTraits<T>::Pack(static_cast<T>(acc.get()));
        } else {
            return TweenValueTraits<T>::Pack(static_cast<T>(acc.get(static_cast<Target&>(*target))));
        }
    };
    _write = [](const void* a, Object* target, const TweenValue& value) {
        const auto& acc = *static_cast<const Accessor*>(a);
        if constexpr (std::is_void_v<Target>) {
            (void)target;
            acc.set(TweenValueTraits<T>::Unpack(value));
        } else {
            acc.set(static_cast<Target&>(*target), TweenValueTraits<T>::Unpack(value));
        }
    };
    _apply = [](const Tweener& tween, Object* target, float eased) {
        const auto& acc = *reinterpret_cast<const Accessor*>(tween._accessor);
        T value;
        if constexpr (TweenValueTraits<T>::kind == TweenValueKind::Quaternion) {
            value = TweenValueTraits<T>::Unpack(tween.ValueAt(eased));
        } else {
            value = tween._motion == Motion::Blend
                        ? TweenValueTraits<T>::Lerp(tween._start, tween._end, eased)
                        : TweenValueTraits<T>::Unpack(tween.ValueAt(eased));
        }
        if constexpr (std::is_void_v<Target>) {
            (void)target;
            acc.set(value);
        } else {
            acc.set(static_cast<Target&>(*target), value);
        }
    };
}

}  // namespace Engine
