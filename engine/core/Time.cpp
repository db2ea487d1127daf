/*
 * Changes the clock settings and returns all clock state to its starting values. Each setter
 * checks before it stores, so a refused value leaves the old setting in force.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"

namespace Engine {

void Time::fixedDeltaTime(float seconds) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        throw ArgumentError("fixed step length must be a positive number of seconds, got " +
                            std::to_string(seconds));
    _fixedDeltaTime = seconds;
}

void Time::timeScale(float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale))
        throw ArgumentError("time scale must be zero or positive, got " + std::to_string(scale));
    _timeScale = scale;
}

void Time::maximumFixedStepsPerFrame(int steps) {
    if (steps < 1)
        throw ArgumentError("at least one fixed step per frame is needed, got " + std::to_string(steps));
    _maxFixedSteps = steps;
}

void Time::Reset() {
    _time = _unscaledTime = _fixedTime = _accumulator = 0.0;
    _deltaTime = _unscaledDeltaTime = 0.0f;
    // These defaults repeat the member initialisers in the class; change both together.
    _fixedDeltaTime = 0.02f;
    _timeScale = 1.0f;
    _maxFixedSteps = 10;
    _frameCount = _fixedStepCount = 0;
    _inFixedStep = false;
}

}  // namespace Engine
