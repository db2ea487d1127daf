#include "apps/halvornctl/simulate/ScriptWriter.h"

#include <cmath>

namespace Simulate {

namespace {

// The frames a step takes in a scripted run: a press and a release; a press, ten moves and a release.
constexpr long kTapFrames = 2;
constexpr long kDragFrames = 12;

}  // namespace

void ScriptWriter::WaitUntil(double time) {
    const long frame = std::lround((time - _awaySeconds) / frameSeconds);
    if (frame <= _frames) return;
    _script.push_back({{"wait", static_cast<double>(frame - _frames) * frameSeconds}});
    _frames = frame;
}

void ScriptWriter::Touch(const PlayerHands::Touch& touch) {
    WaitUntil(touch.time);
    _script.push_back(touch.step);
    _frames += touch.step.contains("drag") ? kDragFrames : kTapFrames;
}

void ScriptWriter::Away(double time, double seconds, long long calendarSeconds,
                        const std::string& welcomeBack) {
    WaitUntil(time);
    _script.push_back({{"away", calendarSeconds}});
    _script.push_back({{"state", "back: " + welcomeBack}});
    _awaySeconds += seconds;
}

void ScriptWriter::State(double time, const std::string& label) {
    WaitUntil(time);
    _script.push_back({{"state", label}});
}

}  // namespace Simulate
