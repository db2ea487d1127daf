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
    // `loops` cycles of the duration, or -1 for endless (0 counts as 1). With Yoyo every second
    // cycle plays backwards, so an even count ends on the start value. Completing an endless tween
    // ends it where its current cycle would end. Not for a tween already in a sequence.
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

    // Room for a getter and a setter that capture one pointer each (a value, a property name).
    static constexpr std::size_t kAccessorCapacity = 16;
    // The typed operations of one kind of binding, shared by every tween of that kind, so that a
    // tween carries one pointer for them.
    struct Binding {
        TweenValue (*read)(const void* accessor, Object* target);
        void (*write)(const void* accessor, Object* target, const TweenValue& value);
        // Shows the value for an eased progress; typed, so that the common blend of floats and
        // vectors runs straight into the setter without going through the packed form.
        void (*apply)(const Tweener& tween, Object* target, float eased);
    };

    void CheckKind(TweenValueKind kind) const;
    // The object to write to; false when it has been destroyed, which ends the tween quietly.
    bool Reach(Object*& target) {
        target = nullptr;
        if (!_hasTarget) return true;
        target = ResolveTarget();
        if (target) return true;
        End();
        return false;
    }
    Tweener& FromPacked(const TweenValue& start);
    void Reset();

    // Playing on its own: advances by dt. Inline, since every playing tween runs it every frame;
    // the rarer ends of cycles go to AdvancePastCycleEnd.
    void Advance(double dt) {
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
    // Playing in a sequence: shows the state `local` seconds after its step began. Inline, like
    // Advance, for the usual step that plays once; its end and loops go to SeekPastCycleEnd.
    void Seek(double local) {
        Object* target = nullptr;
        if (!Reach(target)) return;
        if (!_started) Begin(target);
        if (_loops == 1 && local < _fullDuration) {
            Show(target, static_cast<float>(local) * _inverseDuration, true);
            return;
        }
        SeekPastCycleEnd(target, local);
    }
    void SeekPastCycleEnd(Object* target, double local);
    void CompleteNow(bool withCallbacks);
    // Reads the start value the first time the tween plays.
    void Begin(Object* target);
    void PrepareArc();
    // `progress` is in [0, 1], give or take rounding: the clocks never run backwards and a cycle's
    // time stays inside it.
    void Show(Object* target, float progress, bool forward) {
        // Eased first: the call's target is then loaded after the curve, not kept across it.
        const float eased = EvaluateInRange(_ease, forward ? progress : 1.0f - progress);
        _binding->apply(*this, target, eased);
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
    const Binding* _binding = nullptr;
    TweenValue _start;
    TweenValue _end;  // the end value; for a punch the punch vector
    // What the motion needs besides its ends. The records stay small because the frame streams
    // through thousands of them.
    union {
        struct {
            float strength;  // punch elasticity or jump power
            int count;       // punch vibrato or number of jumps
        } _shape{};
        struct {
            float angle;  // a rotation's arc from start to end, worked out when it starts
            float inverseSin;
        } _arc;
    };
    alignas(void*) unsigned char _accessor[kAccessorCapacity];
    TweenAction _onComplete;
};

template <class Target, class T, class Getter, class Setter>
void Tweener::Bind(Getter getter, Setter setter) {
    struct Accessor {
        Getter get;
        Setter set;

        T Get(Object* target) const {
            if constexpr (std::is_void_v<Target>)
                return static_cast<T>(get());
            else
                return static_cast<T>(get(static_cast<Target&>(*target)));
        }
        void Set(Object* target, const T& value) const {
            if constexpr (std::is_void_v<Target>)
                set(value);
            else
                set(static_cast<Target&>(*target), value);
        }
        static const Accessor& Of(const void* storage) { return *static_cast<const Accessor*>(storage); }

        static TweenValue Read(const void* storage, Object* target) {
            return TweenValueTraits<T>::Pack(Of(storage).Get(target));
        }
        static void Write(const void* storage, Object* target, const TweenValue& value) {
            Of(storage).Set(target, TweenValueTraits<T>::Unpack(value));
        }
        static void Apply(const Tweener& tween, Object* target, float eased) {
            if constexpr (TweenValueTraits<T>::kind != TweenValueKind::Quaternion) {
                if (tween._motion == Motion::Blend) {
                    Of(tween._accessor)
                        .Set(target, TweenValueTraits<T>::Lerp(tween._start, tween._end, eased));
                    return;
                }
            }
            Of(tween._accessor).Set(target, TweenValueTraits<T>::Unpack(tween.ValueAt(eased)));
        }
    };
    static_assert(sizeof(Accessor) <= kAccessorCapacity, "getter and setter capture too much for a tween");
    static_assert(alignof(Accessor) <= alignof(void*), "getter and setter are over-aligned");
    static_assert(std::is_trivially_copyable_v<Accessor> && std::is_trivially_destructible_v<Accessor>,
                  "a tween's getter and setter may only capture plain values (a pointer each)");
    static constexpr Binding binding{&Accessor::Read, &Accessor::Write, &Accessor::Apply};
    ::new (static_cast<void*>(_accessor)) Accessor{getter, setter};
    _binding = &binding;
}

}  // namespace Engine
