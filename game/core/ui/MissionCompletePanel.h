#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace Halvorn::Core::UI {

// "COMPLETED" and the reward, popped in when a mission is done. Activating the panel plays it; at
// the end it deactivates itself and raises onCompleteAnimation.
class MissionCompletePanel : public Engine::Component {
public:
    Engine::Callback<void()> onCompleteAnimation;

    void SetRewards(const std::string& rewardText);
    // Shows the rewarded weapon's picture, or hides the icon when there is none.
    void SetIcon(const Engine::UI::Sprite* icon);

    void OnEnable() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Routine Play();

    Engine::Ref<Engine::UI::Label> _caption;
    Engine::Ref<Engine::Transform> _rewardTransform;
    Engine::Ref<Engine::UI::Label> _rewardText;
    Engine::Ref<Engine::UI::Image> _weaponIcon;
    Engine::Ref<Engine::UI::Image> _backgroundFade;
    float _appearDelayTime = 0.2f;
    float _appearTime = 0.3f;
    float _captionTime = 0.4f;
    float _rewardShowTime = 0.4f;
    float _hideDelayTime = 1.2f;
    float _hideTime = 0.3f;
    Engine::TweenHandle _sequence;
};

}  // namespace Halvorn::Core::UI
