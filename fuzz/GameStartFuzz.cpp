// The game's own start-up on a damaged save record: the shipped game scene built from whatever the
// file holds (a grid of any size, counters at the integer limits, fields of the wrong kind), then a
// few frames of play and the save on quitting. No input may crash it, reach undefined behaviour or
// hang it. The input is the file's bytes; the saves are plain text here (a development build).
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/assets/Content.h"
#include "engine/assets/FileSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "game/core/data/saves/GameSaver.h"

namespace {

using Halvorn::Core::Data::Saves::GameSaver;

// The shipped content, loaded once, and a data directory of the run's own on the disk.
struct Game {
    Game() {
        std::filesystem::current_path(HALVORN_SOURCE_DIR);
        if (const Engine::ContentErrors errors = Engine::Content::Load("content"); !errors.empty()) {
            std::fprintf(stderr, "the shipped content does not load: %s\n",
                         errors.front().ToString().c_str());
            std::abort();
        }
        char pattern[] = "/tmp/halvorn-fuzz-start-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        data = pattern;
        Engine::Application::persistentDataPath(data);
        Engine::Application::isDevelopmentBuild(true);
        Engine::FileSystem::CreateDirectory(GameSaver::Settings().SavesFullDirectory());
        save = GameSaver::Settings().SavePath();
    }
    ~Game() {
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
    std::string data;
    std::string save;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static Game game;
    static Engine::LogCapture quiet;  // the repairs' warnings are expected here
    quiet.Clear();
    Engine::FileSystem::WriteAllBytes(game.save, std::string(reinterpret_cast<const char*>(bytes), size));
    GameSaver::Reset();
    Engine::SceneManager::LoadSceneNow(0);
    for (int frame = 0; frame < 3; ++frame) Engine::Runtime::Frame(1.0f / 60.0f);
    Engine::Runtime::SendApplicationQuit();
    Engine::SceneManager::UnloadAll();
    Engine::Tween::KillAll();
    return 0;
}
