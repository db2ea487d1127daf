#pragma once

#include <string>

namespace Halvorn::Analytics::SDK {

// Whatever carries the game's events to the outside world: it accepts named events with a value.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual void SendCustomEvent(const std::string& id, float value) = 0;
};

}  // namespace Halvorn::Analytics::SDK
