/*
 * Initializes the current analytics service on waking, before instantiating the referenced object
 * under its own transform, so the service is set up when the copy appears.
 */
#include "game/analytics/AnalyticsInitializer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/reflect/Registration.h"
#include "game/analytics/AnalyticsService.h"

namespace Halvorn::Analytics::SDK {

void AnalyticsInitializer::Awake() {
    AnalyticsService::Current().Initialize();
    Engine::Instantiate(_analyticsObject.Value(), &transform());
}

void AnalyticsInitializer::Fields(Engine::FieldVisitor& v) {
    v("_analyticsObject", _analyticsObject);
}

HALVORN_COMPONENT(AnalyticsInitializer);

}  // namespace Halvorn::Analytics::SDK
