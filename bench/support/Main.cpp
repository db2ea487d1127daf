/*
 * Hands the command line to RunBenchmarks and exits with its status.
 */
#include "bench/support/BenchMain.h"

int main(int argc, char** argv) {
    return BenchSupport::RunBenchmarks(argc, argv);
}
