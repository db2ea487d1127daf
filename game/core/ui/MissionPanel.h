#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Halvorn::Core::UI {

// The panel of the current mission that stays on screen: caption, description, reward and a
// progress bar with its "progress/goal" text.
class MissionPanel : public Engine::Component {
public:
    void SetMissionInfo(const std::string& caption, const std::string& description,
                        const std::string& reward);
    void SetProgress(float progress, float goal);
    // The level's row at the panel's foot: "Mission 2 of 5" and a bar filled by the missions done.
    // Both are optional.
    void SetLevelProgress(int missionsDone, int missions);

    // The bar's fill for a progress over a goal. A goal of 0 (or less) is met by any progress that
    // reaches it, so the bar shows full instead of the NaN a plain division gives.
    static float FillFor(float progress, float goal);

    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::UI::Label> _captionText;
    Engine::Ref<Engine::UI::Label> _missionText;
    Engine::Ref<Engine::UI::Label> _progressText;
    Engine::Ref<Engine::UI::Label> _rewardText;
    Engine::Ref<Engine::UI::Image> _fillImage;
    Engine::Ref<Engine::UI::Label> _levelText;
    Engine::Ref<Engine::UI::Image> _levelFill;
};

}  // namespace Halvorn::Core::UI
