#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Halvorn::Core::UI {

// The level's kill and coin totals, shown before the next level loads. Activating the panel plays
// it; at the end it raises onCompleteAnimation and then deactivates itself.
class NextLevelPanel : public Engine::Component {
public:
    Engine::Callback<void()> onCompleteAnimation;

    void OnEnable() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Routine Play();

    Engine::Ref<Engine::UI::Image> _caption;
    Engine::Ref<Engine::Transform> _zombieTransform;
    Engine::Ref<Engine::Transform> _coinsTransform;
    Engine::Ref<Engine::UI::Label> _zombieText;
    Engine::Ref<Engine::UI::Label> _coinsText;
    Engine::Ref<Engine::UI::Image> _backgroundFade;
    float _appearDelayTime = 0.2f;
    float _appearTime = 0.4f;
    float _captionTime = 0.4f;
    float _zombieShowTime = 0.3f;
    float _coinsShowTime = 0.3f;
    float _hideDelayTime = 1.5f;
    float _hideTime = 0.3f;
    Engine::TweenHandle _sequence;
};

}  // namespace Halvorn::Core::UI
