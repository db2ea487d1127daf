/*
 * Keeps one shared list of the enabled animators and moves their play time forward from a single
 * hook in the animation phase. Enabling puts an animator on the list; disabling or destroying it
 * takes it off, so the hook meets no dead pointer. Only the raw time is stored, and progress and
 * clip seconds are worked out from it when asked.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registration.h"

namespace Engine {

// A copy belongs to a new object: it plays from the same point once that object runs it.
Animator::Animator(const Animator& other)
    : Component(other),
      _speed(other._speed),
      _states(other._states),
      _current(other._current),
      _time(other._time) {}

Animator::~Animator() {
    Unlist();
}

std::vector<Animator*>& Animator::Running() {
    static std::vector<Animator*> running;
    return running;
}

void Animator::AdvanceRunning() {
    const float dt = Time::deltaTime();
    if (dt == 0.0f) return;
    for (Animator* a : Running()) a->_time += a->_speed * dt;
}

void Animator::OnEnable() {
    static int hook = 0;
    // The first animator enabled adds the hook, and a later one adds it again if the runtime no
    // longer has it.
    if (!Runtime::HasHook(hook)) hook = Runtime::AddHook(Phase::Animation, 0, &Animator::AdvanceRunning);
    // Only an animator that has never entered a state starts here; one enabled again goes on from
    // its old time.
    if (_current < 0 && !_states.empty()) {
        _current = 0;
        _time = 0.0f;
    }
    _runningIndex = static_cast<int>(Running().size());
    Running().push_back(this);
}

void Animator::OnDisable() {
    Unlist();
}

void Animator::Unlist() {
    if (_runningIndex < 0) return;
    auto& running = Running();
    // The last animator fills the gap, so removal takes the same time at any length but changes
    // the order. When this one is itself last, both writes land on itself, so its index is cleared
    // only afterwards.
    running[_runningIndex] = running.back();
    running[_runningIndex]->_runningIndex = _runningIndex;
    running.pop_back();
    _runningIndex = -1;
}

void Animator::speed(float value) {
    if (!std::isfinite(value))
        throw ArgumentError("animator speed must be finite, got " + std::to_string(value));
    _speed = value;
}

void Animator::AddState(std::string name, AnimationClip clip) {
    if (HasState(name)) throw ArgumentError("animator already has a state named '" + name + "'");
    _states.push_back(AnimatorState{std::move(name), std::move(clip)});
    if (_current < 0 && _runningIndex >= 0) _current = 0;
}

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimatorState* Animator::currentState() const {
    // Loading a shorter state list over a running animator leaves no state to play.
    return _current >= 0 && _current < static_cast<int>(_states.size()) ? &_states[_current] : nullptr;
}

const AnimationClip* Animator::currentClip() const {
    const AnimatorState* state = currentState();
    return state ? &state->clip : nullptr;
}

float Animator::normalizedTime() const {
    const AnimationClip* clip = currentClip();
    if (!clip) return 0.0f;
    return clip->length > 0.0f ? _time / clip->length : 1.0f;
}

float Animator::clipTime() const {
    const AnimationClip* clip = currentClip();
    if (!clip || clip->length <= 0.0f) return 0.0f;
    if (!clip->loop) return _time < 0.0f ? 0.0f : (_time > clip->length ? clip->length : _time);
    // fmod keeps the sign: with a length of 2, a time of -0.5 gives -0.5, which becomes 1.5.
    const float t = std::fmod(_time, clip->length);
    return t < 0.0f ? t + clip->length : t;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = FindState(state);
    if (index < 0)
        throw ArgumentError("animator on '" + name() + "' has no state named '" + std::string(state) + "'");
    _current = index;
    // Half of a 4 second clip is stored as 2 seconds.
    _time = normalizedTime * _states[index].clip.length;
}

void Animator::Fields(FieldVisitor& v) {
    v("_speed", _speed);
    v("_states", _states);
}

HALVORN_COMPONENT(Animator);

}  // namespace Engine
