/*
 * Writes the current mission's texts and turns progress into bar fills. The mission's own bar and
 * the level's bar share one fill calculation, which keeps the result between 0 and 1 for odd input
 * too. Callers push new values in; nothing here polls for them.
 */
#include "game/core/ui/MissionPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/RectTransform.h"
#include "game/core/tools/TextFormatter.h"

namespace Halvorn::Core::UI {

namespace {

std::string LevelText(int missionsDone, int missions) {
    // Counts the mission being played, not those finished: 3 done of 5 gives "Mission 4 of 5", 5
    // of 5 gives "All 5 missions done", and a negative count reads as mission 1.
    if (missions <= 0) return "No missions";
    if (missionsDone >= missions) return "All " + std::to_string(missions) + " missions done";
    return "Mission " + std::to_string(std::max(missionsDone, 0) + 1) + " of " + std::to_string(missions);
}

}  // namespace

HALVORN_COMPONENT(MissionPanel);

using Tools::TextFormatter;

void MissionPanel::SetMissionInfo(const std::string& caption, const std::string& description,
                                  const std::string& reward) {
    _captionText->text(caption);
    _missionText->text(description);
    _rewardText->text(reward);
}

float MissionPanel::FillFor(float progress, float goal) {
    // Written as a negation so that a NaN goal lands here too and gives an empty bar.
    if (!(goal > 0.0f)) return progress >= goal ? 1.0f : 0.0f;
    const float fill = progress / goal;
    // A NaN would pass both comparisons below unchanged, so it is caught first. Otherwise 3 of 4
    // gives 0.75 and 7 of 5 is cut from 1.4 to 1.
    if (std::isnan(fill)) return 0.0f;
    return fill < 0.0f ? 0.0f : fill > 1.0f ? 1.0f : fill;
}

void MissionPanel::SetProgress(float progress, float goal) {
    Engine::UI::Label& label = _progressText.Value();
    label.text(TextFormatter::FormatNumber(progress) + "/" + TextFormatter::FormatNumber(goal));
    // Measured after the text is set, because the preferred size depends on it.
    label.rectTransform().SetSize({label.preferredWidth(), label.preferredHeight()});
    _fillImage->fillAmount(FillFor(progress, goal));
}

void MissionPanel::SetLevelProgress(int missionsDone, int missions) {
    if (_levelText) _levelText->text(LevelText(missionsDone, missions));
    if (_levelFill)
        _levelFill->fillAmount(FillFor(static_cast<float>(missionsDone), static_cast<float>(missions)));
}

void MissionPanel::Fields(Engine::FieldVisitor& v) {
    v("_captionText", _captionText);
    v("_missionText", _missionText);
    v("_progressText", _progressText);
    v("_rewardText", _rewardText);
    v("_fillImage", _fillImage);
    v("_levelText", _levelText);
    v("_levelFill", _levelFill);
}

}  // namespace Halvorn::Core::UI
