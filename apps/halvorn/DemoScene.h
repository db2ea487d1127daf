#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

// The engine demo: shown until the game scene exists. Three walkers cross the field at their own
// speeds on the fixed step and report their arrival through a callback; a referee hears them and
// rings a bell on game time from a routine.
namespace Demo {

class Walker : public Engine::Component {
public:
    Walker(float speed, float goal) : _speed(speed), _goal(goal) {}
    Engine::Callback<void(Walker&)> onArrived;
    void FixedUpdate() override;

private:
    float _speed;
    float _goal;
};

class Referee : public Engine::Component {
public:
    Engine::Callback<void(const std::string&)> onReport;
    void Watch(Walker& walker);
    void Start() override;
    int arrivals() const { return _arrivals; }

private:
    void OnArrived(Walker& walker);
    Engine::Routine Bell();
    int _arrivals = 0;
};

// Builds the demo into `scene`; the referee's reports go to `report`.
void BuildDemoScene(Engine::Scene& scene, std::function<void(const std::string&)> report);

}  // namespace Demo
