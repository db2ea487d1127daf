#pragma once

#include <memory>

#include "game/analytics/IAnalyticsService.h"

namespace Halvorn::Analytics::SDK {

// The service the game reports to. Until another one is installed it is an EventLogFile.
class AnalyticsService {
public:
    static IAnalyticsService& Current();
    // Installs `service` (tests install a capturing one); nullptr goes back to the default.
    static void Use(std::unique_ptr<IAnalyticsService> service);

private:
    static std::unique_ptr<IAnalyticsService>& Slot();
};

}  // namespace Halvorn::Analytics::SDK
