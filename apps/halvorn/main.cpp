#include <CLI/CLI.hpp>
#include <iostream>

#include "apps/halvorn/DemoScene.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/Png.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Material.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Font.h"

namespace {

void UseContent(const std::string& root) {
    Engine::Material::contentRoot(root);
    Engine::UI::Font::contentRoot(root);
    Engine::UI::Atlas::shared().spritesFolder(root + "/sprites");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"halvorn: the game (the engine demo until the game scene exists)"};
    bool headless = false;
    long frames = 0;
    float frameSeconds = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    std::string screenshot;
    int width = 540, height = 960;
    std::string content = "content";
    app.add_flag("--headless", headless, "run without a window and without drawing");
    app.add_option("--frames", frames, "number of frames to run (headless and screenshot runs: 300 unless given)")
        ->check(CLI::PositiveNumber);
    app.add_option("--frame-seconds", frameSeconds, "length of one headless frame")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "seed of the game's random numbers");
    app.add_option("--screenshot", screenshot,
                   "render off-screen (no window or display needed) and write the last frame to this PNG file");
    app.add_option("--width", width, "width of the window or screenshot in pixels")->check(CLI::PositiveNumber);
    app.add_option("--height", height, "height of the window or screenshot in pixels")->check(CLI::PositiveNumber);
    app.add_option("--content", content, "folder holding the game's content")->check(CLI::ExistingDirectory);
    app.get_option("--headless")->excludes(app.get_option("--screenshot"));
    CLI11_PARSE(app, argc, argv);
    UseContent(content);

    std::function<void(const std::string&)> report = [](const std::string& line) { std::cout << line << '\n'; };
    if (!screenshot.empty()) report = [](const std::string&) {};
    Engine::SceneManager::Register(0, "EngineDemo", [report, headless](Engine::Scene& scene) {
        Demo::BuildDemoScene(scene, report, !headless);
    });

    try {
        if (headless || !screenshot.empty()) {
            if (frames == 0) frames = 300;
            std::unique_ptr<Engine::Gl::OffscreenRenderer> offscreen;
            if (!screenshot.empty()) offscreen = std::make_unique<Engine::Gl::OffscreenRenderer>(width, height);
            Engine::HeadlessPlatform platform(frameSeconds, seed);
            Engine::SceneManager::LoadSceneNow(0);
            const long ran = Engine::RunLoop(platform, frames);
            if (offscreen) {
                Engine::FileSystem::WriteAllBytes(screenshot, Engine::Png::Encode(offscreen->Read()));
                std::cout << "wrote " << screenshot << " (" << width << "x" << height << ", after " << ran
                          << " frames)\n";
            } else {
                std::cout << ran << " frames, " << ran * frameSeconds << " s of game time\n";
            }
        } else {
            Engine::SdlPlatform window("Halvorn", width, height);
            Engine::SceneManager::LoadSceneNow(0);
            Engine::RunLoop(window, frames);
        }
    } catch (const std::exception& e) {
        std::cerr << "halvorn: " << e.what() << '\n';
        Engine::SceneManager::UnloadAll();
        return 1;
    }
    Engine::SceneManager::UnloadAll();
    return 0;
}
