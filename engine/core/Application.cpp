/*
 * Resolves two directories, one for files the program keeps between runs and one for its content.
 * Each has an optional slot that a setter fills; the getter fills a slot still unset with the
 * platform default and reuses it from then on. A later change of environment or working directory
 * therefore does not move a path already read.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace Engine {

namespace {
std::optional<std::string>& PersistentDataPathSlot() {
    static std::optional<std::string> path;
    return path;
}
std::optional<std::string>& ContentPathSlot() {
    static std::optional<std::string> path;
    return path;
}
}  // namespace

std::string Application::DefaultPersistentDataPath() {
#ifdef __EMSCRIPTEN__
    return "/persistent/halvorn";
#else
    // A relative XDG_DATA_HOME such as "data" is passed over, and HOME is tried next.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/')
        return std::string(dataHome) + "/halvorn";
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return std::string(home) + "/.local/share/halvorn";
    throw NoDataDirectory(
        "no data directory can be found: neither XDG_DATA_HOME nor HOME is set; give one with --data-dir");
#endif
}

const std::string& Application::persistentDataPath() {
    auto& path = PersistentDataPathSlot();
    // If the default throws, the slot stays unset and the next call tries again.
    if (!path) path = DefaultPersistentDataPath();
    return *path;
}

void Application::persistentDataPath(std::string value) {
    PersistentDataPathSlot() = std::move(value);
}

std::string Application::DefaultContentPath() {
    namespace fs = std::filesystem;
    // With an error code passed in, a failed lookup moves on to the next candidate instead of
    // throwing.
    std::error_code error;
#ifdef __EMSCRIPTEN__
    // Packed into the page's program; the tests that node runs read the real disk instead.
    if (fs::is_directory("/content", error)) return "/content";
#else
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error && fs::is_directory(executable.parent_path() / "content", error))
        return (executable.parent_path() / "content").string();
#endif
    if (fs::is_directory("content", error)) return "content";
    return HALVORN_SOURCE_CONTENT;
}

const std::string& Application::contentPath() {
    auto& path = ContentPathSlot();
    if (!path) path = DefaultContentPath();
    return *path;
}

void Application::contentPath(std::string value) {
    ContentPathSlot() = std::move(value);
}

}  // namespace Engine
