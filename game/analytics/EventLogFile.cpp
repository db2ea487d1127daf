/*
 * Appends each event as one line of JSON to a file in the persistent data directory, opening and
 * closing it per event so nothing stays buffered between calls. Initialize creates that directory
 * and should run before the first event.
 */
#include "game/analytics/EventLogFile.h"

#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/assets/FileSystem.h"
#include "engine/math/FloatText.h"
#include "engine/core/Application.h"

namespace Halvorn::Analytics::SDK {

std::string EventLogFile::Path() {
    return Engine::FileSystem::Join(Engine::Application::persistentDataPath(), fileName);
}

void EventLogFile::Initialize() {
    Engine::FileSystem::CreateDirectory(Engine::Application::persistentDataPath());
}

void EventLogFile::SendCustomEvent(const std::string& id, float value) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const long long milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    // Dumping the id through the JSON library quotes and escapes it, so a quote or newline inside
    // cannot break the one-line record.
    const std::string line = "{\"id\":" + nlohmann::json(id).dump() +
                             ",\"value\":" + Engine::ShortestFloatText(value) +
                             ",\"time\":" + std::to_string(milliseconds) + "}\n";
    const std::string path = Path();
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) throw Engine::FileSystemError("cannot append to " + path);
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // fclose comes first so the file is closed even after a short write; buffered bytes may also
    // fail only at this point.
    if (std::fclose(file) != 0 || !written) throw Engine::FileSystemError("cannot append to " + path);
}

}  // namespace Halvorn::Analytics::SDK
