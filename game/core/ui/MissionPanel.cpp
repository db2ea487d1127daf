/*
 * Writes a mission's texts into labels and shows its progress as both a number pair and a bar.
 * SetMissionInfo and SetProgress are independent, so a new mission needs both calls.
 */
#include "game/core/ui/MissionPanel.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/tools/TextFormatter.h"

namespace Halvorn::Core::UI {

HALVORN_COMPONENT(MissionPanel);

using Tools::TextFormatter;

void MissionPanel::SetMissionInfo(const std::string& caption, const std::string& description,
                                  const std::string& reward) {
    _captionText->text(caption);
    _missionText->text(description);
    _rewardText->text(reward);
}

float MissionPanel::FillFor(float progress, float goal) {
    // Written as a negation so that a NaN goal lands here too; it compares false and gives an
    // empty bar.
    if (!(goal > 0.0f)) return progress >= goal ? 1.0f : 0.0f;
    const float fill = progress / goal;
    // A NaN progress, or infinity over infinity, would slip through the clamp below, since every
    // comparison with NaN is false.
    if (std::isnan(fill)) return 0.0f;
    return fill < 0.0f ? 0.0f : fill > 1.0f ? 1.0f : fill;
}

void MissionPanel::SetProgress(float progress, float goal) {
    Engine::UI::Label& label = _progressText.Value();
    label.text(TextFormatter::FormatNumber(progress) + "/" + TextFormatter::FormatNumber(goal));
    // Measured after the text is set, so the size fits the new numbers.
    label.rectTransform().SetSize({label.preferredWidth(), label.preferredHeight()});
    // Only the bar is clamped: 15 of 10 fills it to 1 while the text keeps both numbers as given.
    _fillImage->fillAmount(FillFor(progress, goal));
}

void MissionPanel::Fields(Engine::FieldVisitor& v) {
    v("_captionText", _captionText);
    v("_missionText", _missionText);
    v("_progressText", _progressText);
    v("_rewardText", _rewardText);
    v("_fillImage", _fillImage);
}

}  // namespace Halvorn::Core::UI
