#pragma once

#include "engine/core/Component.h"
#include "tests/support/demo/Walker.h"

namespace Demo {

// Hears the walkers arrive (content binds their events to OnArrived) and rings a bell every
// second of game time.
class Referee : public Engine::Component {
public:
    void Start() override;
    void OnArrived(Walker& walker);
    void Methods(Engine::MethodList& m) override;
    int arrivals() const { return _arrivals; }

private:
    Engine::Routine Bell();
    int _arrivals = 0;
};

}  // namespace Demo
