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
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/halvorn";
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return std::string(home) + "/.local/share/halvorn";
    // A relative XDG_DATA_HOME is to be ignored: it would move with the working directory.
    const std::string dataHomeProblem =
        dataHome && dataHome[0] != '\0'
            ? "XDG_DATA_HOME (\"" + std::string(dataHome) + "\") is not an absolute path"
            : "XDG_DATA_HOME is not set";
    throw NoDataDirectory("no data directory can be found: " + dataHomeProblem +
                          " and HOME is not set; give one with --data-dir");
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
    std::error_code error;
#ifdef __EMSCRIPTEN__
    // Packed into the page's program; the tests that node runs read the real disk instead.
    if (fs::is_directory("/content", error)) return "/content";
    if (fs::is_directory("content", error)) return "content";
#else
    // The content beside the program, else the tree it was built from. Never the working
    // directory's content/: a folder of that name wherever the program is started from (another
    // checkout, a project of the player's) would be played or checked instead, unasked.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error && fs::is_directory(executable.parent_path() / "content", error))
        return (executable.parent_path() / "content").string();
    // Run from the checkout it was built from, the working directory's content/ is that tree: its
    // short name keeps the paths in messages short.
    if (fs::current_path(error) / "content" == fs::path(HALVORN_SOURCE_CONTENT)) return "content";
#endif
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
