#pragma once

#include <cstdio>
#include <string>

namespace Simulate {

// Runs done, the play simulated and the speed, redrawn in place on a terminal. Off a terminal
// (a log, a pipe) it stays quiet: the line per finished run says enough there.
class ProgressBar {
public:
    ProgressBar(int runs, double secondsPerRun, std::FILE* out);

    // `wallSeconds` is the time the runs took, summed over the runs: the speed shown is one run's.
    void Show(int runsDone, double simulatedSeconds, double wallSeconds);
    // Clears the bar so that ordinary lines can follow.
    void Clear();

    static std::string Line(int runsDone, int runs, double simulatedSeconds, double totalSeconds, double wallSeconds);

private:
    int _runs;
    double _total;
    std::FILE* _out;
    bool _terminal;
    bool _shown = false;
};

}  // namespace Simulate
