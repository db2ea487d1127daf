/*
 * Runs the registered benchmarks through a reporter that forwards to the library's default display
 * while counting failed runs, then turns that count into the exit status.
 */
#include "bench/support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace BenchSupport {

namespace {

// The display the command line asks for, noting every run that ended in an error on its way.
class ErrorNotingReporter final : public benchmark::BenchmarkReporter {
public:
    ErrorNotingReporter() : _display(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return _display->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) _errors += run.error_occurred ? 1 : 0;
        _display->ReportRuns(runs);
    }
    void Finalize() override { _display->Finalize(); }

    int errors() const { return _errors; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> _display;
    int _errors = 0;
};

}  // namespace

int RunBenchmarks(int argc, char** argv) {
    // Initialize takes the flags it knows out of argv, so anything left is unrecognised and
    // returns 2 before a benchmark runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Any count becomes 1: returned raw, 256 errors would reach a POSIX shell as 0.
    return reporter.errors() == 0 ? 0 : 1;
}

}  // namespace BenchSupport
