/*
 * Runs a timed boost that a press starts and re-arms, and keeps its countdown display current.
 * OnPointerDown reports the factors through onMultiplierOn and fills the clock; FixedUpdate drains
 * it and calls EndBoost at zero, which reports onMultiplierOff. Update only redraws the time, so
 * the boost's length depends on fixed steps and not on the frame rate.
 */
#include "game/core/entities/MultiplierZone.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registration.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(MultiplierZone);

void MultiplierZone::OnPointerDown() {
    // _isPressed stays set until EndBoost, not until the pointer lifts, so a second press skips
    // this block and the factors are handed out once per boost.
    if (!_isPressed) {
        onMultiplierOn(_minionSpawnMultiplier, _minionSpeedMultiplier, _weaponMultiplier);
        _isMultiplied = true;
        ShowBoost(true);
        // Listeners already read isMultiplied() as true here, while multiplierTime() still holds
        // the value from before this press.
        onBoostStart.Raise(*this);
    }
    _isPressed = true;
    _multiplierTime = _multiplierTimePerClick;
    if (_pressFeedback) {
        // Finishes a punch still running, so quick presses do not start the next one from a
        // half-punched scale.
        Engine::Tween::Complete(*_pressFeedback, false);
        Engine::Tween::PunchScale(*_pressFeedback, Engine::Vector3{0.12f, 0.0f, 0.12f}, 0.3f, 4, 0.5f)
            .SetUpdate(true);
    }
    ShowTimeLeft();
}

void MultiplierZone::Update() {
    if (_isMultiplied) ShowTimeLeft();
}

void MultiplierZone::ShowTimeLeft() {
    // The clock keeps falling below zero while no boost runs, so it is clamped for display.
    const float left = std::max(_multiplierTime, 0.0f);
    if (_timeFill && _multiplierTimePerClick > 0.0f) _timeFill->fillAmount(left / _multiplierTimePerClick);
    // Rounds up, so 2.3 seconds left reads "3s" and "0s" appears only when the time is gone. The
    // label is rebuilt only when this whole number changes, not on every frame.
    const int seconds = static_cast<int>(std::ceil(left));
    if (!_timeText || seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    _timeLabel = std::to_string(seconds) + "s";
    _timeText->text(_timeLabel);
}

void MultiplierZone::FixedUpdate() {
    // The boost's own clock: never scaled by the factors it hands out.
    _multiplierTime -= Engine::Time::fixedDeltaTime();
    // Testing _isMultiplied makes an expired clock end the boost once rather than on every later
    // step.
    if (_multiplierTime <= 0.0f && _isMultiplied) EndBoost();
}

void MultiplierZone::OnApplicationFocus(bool) {
    // Runs even when no boost is on, so onMultiplierOff handlers must accept a call without a
    // preceding onMultiplierOn.
    EndBoost();
}

void MultiplierZone::EndBoost() {
    onMultiplierOff();
    _isPressed = false;
    _isMultiplied = false;
    ShowBoost(false);
}

void MultiplierZone::ShowBoost(bool running) {
    if (_timeDisplay) _timeDisplay->SetActive(running);
    if (!_boostIndicator) return;
    Engine::Transform& indicator = _boostIndicator->transform();
    if (!running) {
        Engine::Tween::Complete(indicator, false);
        _boostIndicator->SetActive(false);
        return;
    }
    _boostIndicator->SetActive(true);
    // The pulse loops endlessly, so an earlier one is completed before a new one starts on the
    // same transform.
    Engine::Tween::Complete(indicator, false);
    Engine::Tween::PunchScale(indicator, Engine::Vector3{_boostIndicatorPulse}, 0.6f, 2, 0.0f).SetLoops(-1);
}

void MultiplierZone::Fields(Engine::FieldVisitor& v) {
    v("_minionSpawnMultiplier", _minionSpawnMultiplier, Engine::AtLeast(0));
    v("_minionSpeedMultiplier", _minionSpeedMultiplier, Engine::AtLeast(0));
    v("_weaponMultiplier", _weaponMultiplier, Engine::AtLeast(0));
    v("_multiplierTimePerClick", _multiplierTimePerClick);
    v("_boostIndicator", _boostIndicator);
    v("_boostIndicatorPulse", _boostIndicatorPulse);
    v("_timeDisplay", _timeDisplay);
    v("_timeFill", _timeFill);
    v("_timeText", _timeText);
    v("_pressFeedback", _pressFeedback);
    v("onBoostStart", onBoostStart);
}

}  // namespace Halvorn::Core::Enitities
