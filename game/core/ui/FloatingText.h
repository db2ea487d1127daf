#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Label.h"
#include "game/core/entities/PoolableObject.h"

namespace Halvorn::Core::UI {

// A short-lived label in the world (coins from a kill, passive income, a damage number) that
// drifts away from where it was placed and fades out, then goes back to its pool.
class FloatingText : public Enitities::PoolableObject {
public:
    bool CanBePooled() override;
    void SetAsPoolable() override;
    void SetAsActive() override;
    void ReturnToPool() override { PoolableObject::ReturnToPool(); }

    void SetText(const std::string& text);
    Engine::UI::Label& label() const { return _textField.Value(); }
    // Starts the drift again from `position`, the place found for it after it was shown.
    void RiseFrom(Engine::Vector3 position);

    void OnEnable() override;
    void OnDisable() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    void Drift();

    Engine::Ref<Engine::UI::Label> _textField;
    Engine::Vector3 _velocity{0.0f, 1.5f, 0.0f};
    float _duration = 1.0f;
    float _timeToFade = 0.3f;
    Engine::TweenHandle _sequence;
};

}  // namespace Halvorn::Core::UI
