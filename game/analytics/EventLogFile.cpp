/*
 * Appends each event as one line of JSON to a log in the persistent data directory, which
 * Initialize creates beforehand.
 */
#include "game/analytics/EventLogFile.h"

#include <chrono>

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
    // Only the id needs the JSON library, which adds the quotes and escapes and throws on invalid
    // UTF-8. The closing newline lets the next append start a new record.
    const std::string line = "{\"id\":" + nlohmann::json(id).dump() +
                             ",\"value\":" + Engine::ShortestFloatText(value) +
                             ",\"time\":" + std::to_string(milliseconds) + "}\n";
    Engine::FileSystem::AppendAllBytes(Path(), line);
}

}  // namespace Halvorn::Analytics::SDK
