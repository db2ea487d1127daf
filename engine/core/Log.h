#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

// The platform's log. By default lines go to stderr; tests and tools install a sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Returns the previous sink so that a scoped capture can put it back.
    static Sink SetSink(Sink sink);
};

// Collects every line written while it lives; restores the previous sink afterwards.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Log::Sink _previous;
};

}  // namespace Engine
