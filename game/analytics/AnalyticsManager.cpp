#include "game/analytics/AnalyticsManager.h"

#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"
#include "engine/reflect/Registration.h"
#include "game/analytics/AnalyticsService.h"

namespace Halvorn::Analytics::Managers {

namespace {
// At least three digits, zero-padded after the sign: 7 is "007", 1000 is "1000", -5 is "-005".
std::string ThreeDigits(int number) {
    std::string digits = std::to_string(number < 0 ? -static_cast<long long>(number) : number);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return number < 0 ? "-" + digits : digits;
}

void Report(const char* logFormat, const char* kind, int levelID, int missionID) {
    Engine::Log::Info(std::string(logFormat) + "(Level: " + std::to_string(levelID) + ", Mission " +
                      std::to_string(missionID) + ")");
    const std::string id = AnalyticsManager::EventId(kind, levelID, missionID);
    // The reports are sent from inside the mission flow: a service that cannot deliver (a full disk
    // under the event log, a vendor SDK failing) must cost the event, never the rest of that flow.
    try {
        SDK::AnalyticsService::Current().SendCustomEvent(id, 1.0f);
    } catch (const std::exception& error) {
        Engine::Log::Warning("analytics event " + id + " was not sent: " + error.what());
    }
}
}  // namespace

std::string AnalyticsManager::EventId(const char* kind, int levelID, int missionID) {
    return std::string(kind) + ":Level_" + ThreeDigits(levelID) + ":Mission_" + ThreeDigits(missionID);
}

void AnalyticsManager::LevelStartCustom(int levelID, int missionID) {
    Report("Level Started ", "Level_Start", levelID, missionID);
}

void AnalyticsManager::LevelCompleteCustom(int levelID, int missionID) {
    Report("Level Complete ", "Level_Complete", levelID, missionID);
}

HALVORN_COMPONENT(AnalyticsManager);

}  // namespace Halvorn::Analytics::Managers
