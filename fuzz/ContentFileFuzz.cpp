// The content loader on one file of a template, a scene or an asset, written into a scratch tree
// and loaded whole as the game loads its content at start-up.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace {

namespace fs = std::filesystem;

// In memory where the system offers it: the loader reads a real directory tree.
fs::path ScratchTree() {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path root = base / ("halvorn_content_fuzz_" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* folder : {"templates", "scenes", "data"}) fs::create_directories(root / folder);
    return root;
}

}  // namespace

// The first byte picks the folder ('t' templates, 's' scenes, anything else data), the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path root = ScratchTree();
    static Engine::LogCapture quiet;
    quiet.Clear();
    if (size < 1) return 0;
    const char* folder = data[0] == 't' ? "templates" : data[0] == 's' ? "scenes" : "data";
    const fs::path file = root / folder / "Fuzzed.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
    Engine::Content::Load(root.string());
    Engine::Content::Unload();
    Engine::SceneManager::UnloadAll();
    fs::remove(file);
    return 0;
}
