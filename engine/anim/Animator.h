#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/core/Component.h"

namespace Engine {

// Plays one state at a time (the game's animations use a single layer). Playback advances every
// frame by speed times the scaled frame time, and only while the animator is active and enabled:
// disabling it pauses the state where it is, and its speed survives disabling and pooling.
class Animator final : public Component {
public:
    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    // Any finite value; a negative speed plays backwards.
    float speed() const { return _speed; }
    void speed(float value);

    // The first state is the one entered the first time the animator runs.
    const std::vector<AnimatorState>& states() const { return _states; }
    void AddState(std::string name, AnimationClip clip);
    bool HasState(std::string_view name) const { return FindState(name) >= 0; }

    // Null before any state has been entered.
    const AnimatorState* currentState() const;
    const AnimationClip* currentClip() const;
    // Progress through the current state in plays of its clip: 0.5 halfway through the first
    // play, 2.25 a quarter into the third. A clip of no length is always at its end (1).
    float normalizedTime() const;
    // Seconds into the clip: wrapped for a looping clip, held at its ends for one that does not loop.
    float clipTime() const;

    // Enters `state` (again, when it is already playing) at `normalizedTime` of its clip. Throws
    // ArgumentError for a state this animator does not have; the current state then plays on.
    void Play(std::string_view state, float normalizedTime = 0.0f);

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<Animator*>& Running();
    static void AdvanceRunning();
    void Unlist();
    int FindState(std::string_view name) const;

    float _speed = 1.0f;
    std::vector<AnimatorState> _states;
    int _current = -1;
    float _time = 0.0f;  // seconds since the current state was entered, counted at its speed
    int _runningIndex = -1;
};

}  // namespace Engine
