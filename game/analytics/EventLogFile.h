#pragma once

#include <string>

#include "game/analytics/IAnalyticsService.h"

namespace Halvorn::Analytics::SDK {

// The analytics service of builds without a vendor SDK: every event becomes one JSON line,
// {"id":"...","value":1,"time":<milliseconds since 1970 UTC>}, appended to a file in the persistent
// data directory beside (not inside) the saves directory, so deleting the saves keeps the history.
class EventLogFile : public IAnalyticsService {
public:
    static constexpr const char* fileName = "analytics.jsonl";

    // The file the events go to.
    static std::string Path();

    void Initialize() override;
    void SendCustomEvent(const std::string& id, float value) override;
};

}  // namespace Halvorn::Analytics::SDK
