/*
 * Sets up a tween, settles its start and end values, computes the value for a given progress and
 * handles the ends of its cycles. Init comes first, From may then supply or swap the start, and
 * Begin reads a start that is still missing from the target. ValueAt works in packed floats, while
 * _binding reads and writes the target. Past a cycle's end the tween either wraps into the next
 * cycle or writes its final value and ends through EndAndNotify.
 */
#include "engine/tween/Tweener.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/math/MathUtil.h"
#include "engine/tween/Tween.h"

namespace Engine {

void Tweener::Init(Object* target, TweenValueKind kind, const TweenValue& end, float duration, Ease ease) {
    Aim(target);
    _kind = kind;
    _end = end;
    // A negative or NaN duration fails the comparison and becomes 0, and the inverse then stays 0
    // instead of dividing by zero.
    _duration = duration > 0.0f ? duration : 0.0f;
    _inverseDuration = _duration > 0.0f ? 1.0f / _duration : 0.0f;
    _fullDuration = _duration;
    _ease = ease;
}

void Tweener::InitPunch(int vibrato, float elasticity) {
    _motion = Motion::Punch;
    // At least one swing, since a count of 0 would hold the sine at zero and nothing would move.
    _shape.count = vibrato > 0 ? vibrato : 1;
    _shape.strength = Math::Clamp01(elasticity);
}

void Tweener::InitJump(float power, int jumps) {
    _motion = Motion::Jump;
    _shape.strength = power;
    // With 0 jumps the lift stays zero and only the straight blend remains.
    _shape.count = jumps > 0 ? jumps : 0;
}

Tweener& Tweener::SetLoops(int loops, LoopType type) {
    if (_parent) throw std::logic_error("the loops of a tween inside a sequence cannot change");
    // Any negative count loops for ever; a tween plays at least once.
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = type;
    // A duration of 0.5 with 3 loops gives 1.5 seconds. Infinity keeps SeekPastCycleEnd from
    // seeing any finite time as the end of an endless tween.
    _fullDuration =
        _loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(_duration) * _loops;
    return *this;
}

void Tweener::CheckKind(TweenValueKind kind) const {
    if (kind != _kind)
        throw std::invalid_argument(std::string("a tween of a ") + TweenValueKindName(_kind) +
                                    " cannot start from a " + TweenValueKindName(kind));
}

Tweener& Tweener::FromPacked(const TweenValue& start) {
    if (_motion == Motion::Punch) throw std::logic_error("a punch always starts from the current value");
    if (_started) throw std::logic_error("From() must be set before the tween starts playing");
    Object* target = nullptr;
    if (!Reach(target)) return *this;
    _start = start;
    _hasStart = true;
    // Written at once, so the target already shows the start value before the first update.
    _binding->write(_accessor, target, _start);
    return *this;
}

Tweener& Tweener::From() {
    if (_motion == Motion::Punch) throw std::logic_error("a punch always starts from the current value");
    if (_started) throw std::logic_error("From() must be set before the tween starts playing");
    Object* target = nullptr;
    if (!Reach(target)) return *this;
    const TweenValue current = _binding->read(_accessor, target);
    // The end given at creation becomes the start and the current value becomes the end: a target
    // at 5 with an end of 0 plays from 0 to 5.
    _start = _end;
    _end = current;
    _hasStart = true;
    _binding->write(_accessor, target, _start);
    return *this;
}

void Tweener::Reset() {
    ResetBase(false);
    _ease = Tween::defaultEase();
    _motion = Motion::Blend;
    _kind = TweenValueKind::Float;
    _loopType = LoopType::Restart;
    _started = false;
    _hasStart = false;
    _loops = 1;
    _completedLoops = 0;
    _duration = 0.0f;
    _inverseDuration = 0.0f;
    _elapsed = 0.0;
    _shape = {};
    _binding = nullptr;
    // Destroys the captures too, so a tween waiting in the pool keeps none of them alive.
    _onComplete.Reset();
}

void Tweener::Begin(Object* target) {
    _started = true;
    if (!_hasStart) {
        _start = _binding->read(_accessor, target);
        _hasStart = true;
    }
    // Must follow the read above, because the arc is measured between both ends.
    if (_kind == TweenValueKind::Quaternion) PrepareArc();
}

void Tweener::PrepareArc() {
    float cosArc = 0.0f;
    for (int i = 0; i < 4; ++i) cosArc += _start.v[i] * _end.v[i];
    // q and −q are the same rotation; turning towards the nearer one takes the shorter way round.
    if (cosArc < 0.0f) {
        for (float& c : _end.v) c = -c;
        // Kept in step with the flipped end: −0.5 becomes 0.5, so the angle is at most a quarter
        // turn and its sine is not near zero at the far side.
        cosArc = -cosArc;
    }
    if (cosArc > 0.9995f) {
        _arc = {0.0f, 0.0f};  // nearly the same rotation: a normalised blend is as good and stays finite
        return;
    }
    _arc.angle = std::acos(cosArc);
    _arc.inverseSin = 1.0f / std::sin(_arc.angle);
}

TweenValue Tweener::ValueAt(float eased) const {
    TweenValue out = _start;
    switch (_motion) {
        case Motion::Blend:
            if (_kind == TweenValueKind::Quaternion) {
                // The exact ends skip the sines, whose rounding could shift the final rotation.
                if (eased == 0.0f) return _start;
                if (eased == 1.0f) return _end;
                float a = 1.0f - eased;
                float b = eased;
                // An angle of 0 is PrepareArc's mark for plain weights. Otherwise, with an angle
                // of 60 degrees and eased 0.5, both weights are sin 30 / sin 60, about 0.577.
                if (_arc.angle > 0.0f) {
                    a = std::sin(a * _arc.angle) * _arc.inverseSin;
                    b = std::sin(b * _arc.angle) * _arc.inverseSin;
                }
                for (int i = 0; i < 4; ++i) out.v[i] = a * _start.v[i] + b * _end.v[i];
                return out;  // the setter normalises
            }
            for (int i = 0; i < 4; ++i) out.v[i] = Mix(_start, _end, eased, i);
            return out;
        case Motion::Punch: {
            // For a punch _end is an offset from the start, not a destination. With count 2 and
            // eased 0.125 the sine is 1 and k is 0.875; at eased 1 the fading factor is 0, which
            // returns to the start.
            float swing = std::sin(2.0f * Math::PI * static_cast<float>(_shape.count) * eased);
            // Only the backward half of a swing is scaled: strength 0 removes it, 1 keeps it
            // whole.
            if (swing < 0.0f) swing *= _shape.strength;
            const float k = (1.0f - eased) * swing;
            for (int i = 0; i < 4; ++i) out.v[i] = _start.v[i] + _end.v[i] * k;
            return out;
        }
        case Motion::Jump: {
            for (int i = 0; i < 4; ++i) out.v[i] = Mix(_start, _end, eased, i);
            // The clamp stops an overshooting ease from adding hops. With 2 jumps and eased 0.25,
            // hops and phase are 0.5 and the lift is the full strength; at eased 1 the phase is 0,
            // so the jump lands on its end.
            const float hops = Math::Clamp01(eased) * static_cast<float>(_shape.count);
            const float phase = hops - std::floor(hops);
            out.v[1] += 4.0f * phase * (1.0f - phase) * _shape.strength;
            return out;
        }
    }
    return out;
}

// The ends of a cycle are written from the exact ends of the curve, whatever the ease does there.
void Tweener::ShowCycleEnd(Object* target, bool forward) {
    _binding->apply(*this, target, forward ? 1.0f : 0.0f);
}

bool Tweener::LastCycleForward() const {
    if (_loopType == LoopType::Restart) return true;
    // Cycles count from 0 and odd ones run backward, so 2 loops finish on the start value. An
    // endless tween uses the cycle it is in.
    const int lastCycle = _loops < 0 ? _completedLoops : _loops - 1;
    return lastCycle % 2 == 0;
}

void Tweener::AdvancePastCycleEnd(Object* target) {
    if (_duration > 0.0f) {
        // One long frame may cross several cycles: 1.2 elapsed with a duration of 0.5 leaves 0.2
        // after two, a progress of 0.4.
        while (_elapsed >= _duration) {
            ++_completedLoops;
            if (_loops >= 0 && _completedLoops >= _loops) break;
            _elapsed -= _duration;
        }
        if (_loops < 0 || _completedLoops < _loops) {
            Show(target, static_cast<float>(_elapsed / _duration), CycleForward());
            return;
        }
    }
    // A zero-length tween, endless or not, completes at once: it has no cycle to repeat.
    ShowCycleEnd(target, LastCycleForward());
    // Comes after the final write, so the completion action sees the target at its end value.
    EndAndNotify(_onComplete, true);
}

void Tweener::SeekPastCycleEnd(Object* target, double local) {
    if (local >= _fullDuration) {
        ShowCycleEnd(target, LastCycleForward());
        EndAndNotify(_onComplete, true);
        return;
    }
    // Derives the cycle from the time itself, not from earlier calls: local 1.3 with a duration of
    // 0.5 is cycle 2 with 0.3 elapsed.
    const double cycles = std::floor(local / _duration);
    _completedLoops = static_cast<int>(cycles);
    _elapsed = local - cycles * _duration;
    Show(target, static_cast<float>(_elapsed / _duration), CycleForward());
}

void Tweener::CompleteNow(bool withCallbacks) {
    Object* target = nullptr;
    if (!Reach(target)) return;
    // A tween that never played still needs its start, which a punch or a backward last cycle ends
    // on.
    if (!_started) Begin(target);
    ShowCycleEnd(target, LastCycleForward());
    EndAndNotify(_onComplete, withCallbacks);
}

}  // namespace Engine
