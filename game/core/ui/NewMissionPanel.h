#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Halvorn::Core::UI {

// The banner that sweeps a new mission's caption and description across the screen: both bars
// grow from opposite ends, hold, and leave towards the ends they did not come from.
class NewMissionPanel : public Engine::Component {
public:
    void Show(const std::string& missionTitle, const std::string& missionDescription);
    // Flips both bars' fill origins; run when a sweep in or out ends.
    void SwapDirections();

    Engine::TweenHandle sequence() const { return _sequence; }
    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::UI::Label> _missionTitleText;
    Engine::Ref<Engine::UI::Label> _missionDescriptionText;
    Engine::Ref<Engine::UI::Image> _missionTitle;
    Engine::Ref<Engine::UI::Image> _missionDescription;
    float _appearTime = 0.35f;
    float _showTime = 2.0f;
    float _hideTime = 0.35f;
    Engine::TweenHandle _sequence;
};

}  // namespace Halvorn::Core::UI
