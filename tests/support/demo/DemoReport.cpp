/*
 * Holds one process-wide sink that Report hands each line to; while the sink is empty, lines are
 * dropped.
 */
#include "tests/support/demo/DemoReport.h"

namespace Demo {

namespace {

std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

}  // namespace

void ReportTo(std::function<void(const std::string&)> sink) {
    Sink() = std::move(sink);
}

void Report(const std::string& line) {
    if (Sink()) Sink()(line);
}

}  // namespace Demo
