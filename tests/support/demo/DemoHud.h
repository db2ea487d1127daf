#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Demo {

// The HUD of the demo: a coin counter that the upgrade adds to, and a bar that fills and empties
// on game time. With a coins file, the coins outlive the run: read from it at the start, written
// to it after every upgrade.
class DemoHud : public Engine::Component {
public:
    // Where the window and the page keep the coins; empty (the default) keeps nothing.
    static void coinsFile(std::string path);

    void Start() override;
    void Update() override;
    void Upgrade();
    int coins() const { return _coins; }
    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodList& m) override;

private:
    Engine::Ref<Engine::UI::Label> _coinsLabel;
    Engine::Ref<Engine::UI::Image> _bar;
    int _coins = 1250;
};

}  // namespace Demo
