#pragma once

#include <functional>
#include <string>

// The engine demo, shown until the game scene exists: the scene content/scenes/EngineDemo.json,
// built from the components in this folder. Three walkers cross the field at their own speeds on
// the fixed step and report their arrival through an event that content binds to the referee,
// who rings a bell on game time from a routine; the HUD's button is bound in content to the
// upgrade.
namespace Demo {

// Where the demo's lines go: the console of the window, the page or the headless run; nowhere
// for pictures and until set.
void ReportTo(std::function<void(const std::string&)> sink);
void Report(const std::string& line);

}  // namespace Demo
