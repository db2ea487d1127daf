#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Halvorn::Analytics::Managers {

// Reports mission starts and completions to the analytics service and to the log. Level and
// mission numbers are 1-based, as the player sees them.
class AnalyticsManager : public Engine::Component {
public:
    static void LevelStartCustom(int levelID, int missionID);
    static void LevelCompleteCustom(int levelID, int missionID);

    // "<kind>:Level_<level>:Mission_<mission>", each number with at least three digits.
    static std::string EventId(const char* kind, int levelID, int missionID);
};

}  // namespace Halvorn::Analytics::Managers
