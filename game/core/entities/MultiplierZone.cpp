#include "game/core/entities/MultiplierZone.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(MultiplierZone);

void MultiplierZone::OnPointerDown() {
    if (!_isPressed) {
        onMultiplierOn(_minionSpawnMultiplier, _minionSpeedMultiplier, _weaponMultiplier);
        _isMultiplied = true;
        ShowBoost(true);
        onBoostStart.Raise(*this);
    }
    _isPressed = true;
    _multiplierTime = _multiplierTimePerClick;
}

void MultiplierZone::FixedUpdate() {
    // The boost's own clock: never scaled by the factors it hands out.
    _multiplierTime -= Engine::Time::fixedDeltaTime();
    if (_multiplierTime <= 0.0f && _isMultiplied) EndBoost();
}

void MultiplierZone::OnApplicationFocus(bool) { EndBoost(); }

void MultiplierZone::EndBoost() {
    onMultiplierOff();
    _isPressed = false;
    _isMultiplied = false;
    ShowBoost(false);
}

void MultiplierZone::ShowBoost(bool running) {
    if (!_boostIndicator) return;
    Engine::Transform& indicator = _boostIndicator->transform();
    if (!running) {
        Engine::Tween::Complete(indicator, false);
        _boostIndicator->SetActive(false);
        return;
    }
    _boostIndicator->SetActive(true);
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
    v("onBoostStart", onBoostStart);
}

}  // namespace Halvorn::Core::Enitities
