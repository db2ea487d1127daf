/*
 * Sends each log line to the one installed sink, or to stderr when none is set. LogCapture
 * installs a sink that stores lines in itself and puts the old one back when destroyed, so nested
 * captures must end in reverse order of creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        // The view need not outlive this call, so the text is copied.
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const Line& line : _lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const Line& line : _lines) n += line.level == level ? 1 : 0;
    return n;
}

}  // namespace Engine
