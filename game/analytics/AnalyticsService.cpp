/*
 * Keeps one service in a function-local static slot that Current fills on demand and Use replaces.
 * Replacing destroys the old service, so references from Current must not be held across Use.
 */
#include "game/analytics/AnalyticsService.h"

#include "game/analytics/EventLogFile.h"

namespace Halvorn::Analytics::SDK {

std::unique_ptr<IAnalyticsService>& AnalyticsService::Slot() {
    static std::unique_ptr<IAnalyticsService> service;
    return service;
}

IAnalyticsService& AnalyticsService::Current() {
    auto& service = Slot();
    if (!service) service = std::make_unique<EventLogFile>();
    return *service;
}

void AnalyticsService::Use(std::unique_ptr<IAnalyticsService> service) {
    Slot() = std::move(service);
}

}  // namespace Halvorn::Analytics::SDK
