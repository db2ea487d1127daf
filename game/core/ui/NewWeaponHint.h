#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"

namespace Halvorn::Core::UI {

// A small sign above a weapon spawner whose arrow bobs for a while after its slot was unlocked.
// Activating its object starts it; it deactivates itself after `_hideTime` seconds of game time.
class NewWeaponHint : public Engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Routine HideLater();

    Engine::Ref<Engine::UI::Canvas> _canvas;
    Engine::Ref<Engine::Transform> _arrowText;
    float _hideTime = 4.0f;
    float _arrowRestY = 0.0f;
};

}  // namespace Halvorn::Core::UI
