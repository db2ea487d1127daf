/*
 * Formats the progress line and redraws it in place on a terminal. Show and Clear share the flag
 * that tells whether a bar is on screen, so Clear writes nothing when there is none.
 */
#include "apps/halvornctl/simulate/ProgressBar.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>

namespace Simulate {

namespace {
constexpr int kWidth = 30;
}

ProgressBar::ProgressBar(int runs, double secondsPerRun, std::FILE* out)
    : _runs(runs), _total(secondsPerRun * runs), _out(out), _terminal(isatty(fileno(out)) == 1) {}

std::string ProgressBar::Line(int runsDone, int runs, double simulatedSeconds, double totalSeconds,
                              double wallSeconds) {
    // A total of zero counts as finished, which avoids the division. Half of the total fills 15 of
    // the 30 cells, and play beyond the total stays at a full bar.
    const double share = totalSeconds > 0.0 ? std::clamp(simulatedSeconds / totalSeconds, 0.0, 1.0) : 1.0;
    const int filled = static_cast<int>(share * kWidth);
    const double speed = wallSeconds > 0.0 ? simulatedSeconds / wallSeconds : 0.0;
    return fmt::format("[{}{}] {}/{} runs  {:.2f} of {:.2f} h played  {:.0f}x real time per run",
                       std::string(static_cast<std::size_t>(filled), '#'),
                       std::string(static_cast<std::size_t>(kWidth - filled), '.'), runsDone, runs,
                       simulatedSeconds / 3600.0, totalSeconds / 3600.0, speed);
}

void ProgressBar::Show(int runsDone, double simulatedSeconds, double wallSeconds) {
    if (!_terminal) return;
    // The carriage return goes back to the line's start and the escape erases what a longer
    // earlier line left behind. With no newline, the flush is what makes it appear.
    std::fprintf(_out, "\r%s\x1b[K", Line(runsDone, _runs, simulatedSeconds, _total, wallSeconds).c_str());
    std::fflush(_out);
    _shown = true;
}

void ProgressBar::Clear() {
    if (!_shown) return;
    std::fprintf(_out, "\r\x1b[K");
    std::fflush(_out);
    _shown = false;
}

}  // namespace Simulate
