#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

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

// The HUD of the demo: a coin counter that a button adds to, and a bar that fills and empties
// on game time. With a coins file, the coins outlive the run: read from it at the start, written
// to it after every upgrade.
class DemoHud : public Engine::Component {
public:
    Engine::Callback<void(const std::string&)> onReport;
    void Setup(Engine::UI::Label& coins, Engine::UI::Image& bar, Engine::UI::Button& button,
               std::string coinsFile = {});
    void Start() override;
    void Update() override;
    int coins() const { return _coins; }

private:
    void OnUpgrade();
    Engine::Ref<Engine::UI::Label> _coinsLabel;
    Engine::Ref<Engine::UI::Image> _bar;
    std::string _coinsFile;
    int _coins = 1250;
};

// Where the demo's pieces are, for tests that look at a rendered frame.
struct DemoLayout {
    Engine::GameObject* model = nullptr;       // a lit walker
    Engine::GameObject* worldLabel = nullptr;  // the label over it
    Engine::GameObject* button = nullptr;      // the HUD's upgrade button
    Engine::GameObject* bar = nullptr;         // the filling bar
};

// Builds the demo into `scene`; the referee's and the HUD's reports go to `report`. With
// `visible`, the walkers get models and the scene a camera, a light, a world label and a HUD,
// whose coins are kept in `coinsFile` when one is named.
DemoLayout BuildDemoScene(Engine::Scene& scene, std::function<void(const std::string&)> report,
                          bool visible = true, const std::string& coinsFile = {});

}  // namespace Demo
