#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/ContentEvent.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace Halvorn::Core::Enitities {

// The boost area. A press starts a boost of `_multiplierTimePerClick` seconds (a press during a
// boost re-arms the full time, times never add up, and holding the press adds nothing); the owner turns the three factors into faster
// spawning, walking and firing. Losing or regaining focus always ends the boost.
class MultiplierZone : public Engine::Component {
public:
    Engine::Callback<void(float minionSpawn, float minionSpeed, float weapon)> onMultiplierOn;
    Engine::Callback<void()> onMultiplierOff;
    // A boost starting (not a press that only re-arms one): for sounds in content.
    Engine::ContentEvent<> onBoostStart{"onBoostStart"};

    bool isMultiplied() const { return _isMultiplied; }
    float multiplierTime() const { return _multiplierTime; }

    void OnPointerDown() override;
    void OnApplicationFocus(bool hasFocus) override;
    void FixedUpdate() override;

    void Fields(Engine::FieldVisitor& v) override;

private:
    void EndBoost();
    // The player sees the boost running: the indicator shows and pulses until it ends.
    void ShowBoost(bool running);

    float _minionSpawnMultiplier = 0.0f;
    float _minionSpeedMultiplier = 0.0f;
    float _weaponMultiplier = 0.0f;
    float _multiplierTimePerClick = 0.0f;
    // Shown while a boost runs (a glow over the area); optional.
    Engine::Ref<Engine::GameObject> _boostIndicator;
    // The indicator's scale swings this much above its own while shown.
    float _boostIndicatorPulse = 0.15f;

    bool _isPressed = false;
    bool _isMultiplied = false;
    float _multiplierTime = 0.0f;
};

}  // namespace Halvorn::Core::Enitities
