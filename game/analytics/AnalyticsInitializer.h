#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Halvorn::Analytics::SDK {

// Starts the analytics service when the game launches and puts the service's own scene objects
// (a copy of _analyticsObject) under its object.
class AnalyticsInitializer : public Engine::Component {
public:
    void Awake() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::GameObject> _analyticsObject;
};

}  // namespace Halvorn::Analytics::SDK
