#pragma once

#include <cstdint>

namespace Engine {

// The engine's clocks. Scaled time stops at time scale 0; unscaled time always runs. Inside a
// fixed step, deltaTime() and time() read the fixed step's values, so code that moves things
// reads the same clock wherever it runs.
class Time {
public:
    static float deltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float time() { return static_cast<float>(_inFixedStep ? _fixedTime : _time); }
    static float unscaledTime() { return static_cast<float>(_unscaledTime); }
    static float fixedTime() { return static_cast<float>(_fixedTime); }
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    static void fixedDeltaTime(float seconds);
    static float timeScale() { return _timeScale; }
    static void timeScale(float scale);
    static int maximumFixedStepsPerFrame() { return _maxFixedSteps; }
    static void maximumFixedStepsPerFrame(int steps);
    static std::uint64_t frameCount() { return _frameCount; }
    static std::uint64_t fixedStepCount() { return _fixedStepCount; }
    static bool inFixedStep() { return _inFixedStep; }

    // Full-precision clocks for schedulers that compare many deadlines.
    static double timeAsDouble() { return _inFixedStep ? _fixedTime : _time; }
    static double unscaledTimeAsDouble() { return _unscaledTime; }

    // Deadlines this close count as reached: frame lengths are floats, so five frames of 0.02 s
    // add up to a hair under 0.1 s, and a 0.1 s wait must still end on the fifth frame.
    static constexpr double kDeadlineSlack = 1e-6;

    // Back to the state of a fresh process: clocks at 0, scale 1, default step.
    static void Reset();

private:
    friend class Runtime;

    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline double _fixedTime = 0.0;
    static inline double _accumulator = 0.0;
    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline float _fixedDeltaTime = 0.02f;
    static inline float _timeScale = 1.0f;
    static inline int _maxFixedSteps = 10;
    static inline std::uint64_t _frameCount = 0;
    static inline std::uint64_t _fixedStepCount = 0;
    static inline bool _inFixedStep = false;
};

}  // namespace Engine
