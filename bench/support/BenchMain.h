#pragma once

// Runs the benchmarks registered in the program with the library's own command line and output,
// and returns the program's exit status: non-zero when any case reported an error, so that a
// broken benchmark fails the script that runs it instead of printing an error and passing.
namespace BenchSupport {
int RunBenchmarks(int argc, char** argv);
}
