#include <CLI/CLI.hpp>
#include <iostream>

#include "apps/halvorn/DemoScene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/headless/HeadlessPlatform.h"

int main(int argc, char** argv) {
    CLI::App app{"halvorn: the game"};
    bool headless = false;
    long frames = 300;
    float frameSeconds = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    app.add_flag("--headless", headless, "run without a window (the only mode until the renderer lands)");
    app.add_option("--frames", frames, "number of frames to run headless")->check(CLI::PositiveNumber);
    app.add_option("--frame-seconds", frameSeconds, "length of one headless frame")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "seed of the game's random numbers");
    CLI11_PARSE(app, argc, argv);

    Engine::SceneManager::Register(0, "EngineDemo", [](Engine::Scene& scene) {
        Demo::BuildDemoScene(scene, [](const std::string& line) { std::cout << line << '\n'; });
    });
    Engine::HeadlessPlatform platform(frameSeconds, seed);
    Engine::SceneManager::LoadSceneNow(0);
    const long ran = Engine::RunLoop(platform, frames);
    std::cout << ran << " frames, " << ran * frameSeconds << " s of game time\n";
    Engine::SceneManager::UnloadAll();
    return 0;
}
