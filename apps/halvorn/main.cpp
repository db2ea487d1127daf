#include <fmt/format.h>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>

#include "engine/assets/Content.h"
#include "engine/assets/FileSystem.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentOutput.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/core/Application.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"
#include "game/play/ScriptedRun.h"

// Each platform is paired here with the renderer backend that draws through its context: the
// desktop window and off-screen pictures with GL 3.3 core, the page with WebGL2.
#if !defined(__EMSCRIPTEN__)
#include "engine/assets/Png.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/OffscreenRenderer.h"
#define HALVORN_NATIVE 1
#include <CLI/CLI.hpp>
#else
#include "engine/platform/web/WebPlatform.h"
#endif

namespace {

struct Options {
    bool headless = false;
    long frames = 0;
    float frameSeconds = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    std::string screenshot;
    std::string script;
    std::string stateOut;
    std::string dataDirectory;
    std::string soundOut;
    int width = 540, height = 960;
    std::string content = Engine::Application::contentPath();
};

// Every content file is checked before the game starts: a tree with errors stops here, with the list.
// Fonts and sprites are read from the same tree, so the check sees the ones the game will draw.
bool UseContent(const std::string& root) {
    return Engine::Content::LoadAtStartup(root);
}

// The scene the program opens with: the game's, content scene 0.
int FirstScene() {
    return 0;
}

// Routines of destroyed objects are freed by the scheduler's next pass; at exit there is none.
void Shutdown() {
    Engine::Audio::output(nullptr);
    Engine::SceneManager::UnloadAll();
    Engine::RoutineScheduler::Clear();
}

// A headless run heard through a capture: everything the mixer played, written as a WAV file.
class SoundCapture {
public:
    explicit SoundCapture(std::string path) : _path(std::move(path)) {
        if (_path.empty()) return;
        _output.capturing(true);
        Engine::Audio::output(&_output);
        Engine::Audio::Start();
    }
    ~SoundCapture() {
        if (!_path.empty()) Engine::Audio::output(nullptr);
    }
    SoundCapture(const SoundCapture&) = delete;
    SoundCapture& operator=(const SoundCapture&) = delete;

    void Write() const {
        if (_path.empty()) return;
        Engine::FileSystem::WriteAllBytes(
            _path, Engine::WavFile::Encode(_output.captured(), Engine::Mixer::sampleRate));
        std::cerr << "wrote " << _path << " (" << _output.captured().size() / Engine::Mixer::sampleRate
                  << " s of sound)\n";
        for (const auto& [clip, count] : Engine::Audio::mixer().allCounts())
            std::cerr << "  " << clip << ": " << count.started << " played, " << count.limited
                      << " over its voices\n";
    }

private:
    std::string _path;
    Engine::SilentOutput _output;
};

void RunHeadless(const Options& o) {
    Engine::HeadlessPlatform platform(o.frameSeconds, o.seed);
    SoundCapture sound(o.soundOut);
    Engine::SceneManager::LoadSceneNow(FirstScene());
    const long ran = Engine::RunLoop(platform, o.frames);
    std::cout << ran << " frames, " << static_cast<float>(ran) * o.frameSeconds << " s of game time\n";
    sound.Write();
}

// Plays the script on the game scene and writes the snapshots it asked for.
void RunScript(const Options& o) {
    const std::string text = Engine::FileSystem::ReadAllBytes(o.script);
    nlohmann::json script;
    try {
        script = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(o.script + ": not JSON: " + e.what());
    }
    // The calendar runs with the script: from the system's reading at the start, by the game's own
    // time and the script's time away, so a replay pays the same for time away however fast it runs.
    const long long start = Engine::WallClock::Now();
    Engine::WallClock::Set(
        [start] { return start + static_cast<long long>(Engine::Time::unscaledTimeAsDouble()); });
    Engine::HeadlessPlatform platform(o.frameSeconds, o.seed);
    SoundCapture sound(o.soundOut);
    Engine::SceneManager::LoadSceneNow(FirstScene());
    Engine::RunFrame(platform);  // the scene starts
    const std::string states = Play::ScriptedRun(platform, o.frameSeconds).Run(script).dump(2) + "\n";
    if (o.stateOut.empty())
        std::cout << states;
    else
        Engine::FileSystem::WriteAllBytes(o.stateOut, states);
    sound.Write();
}

#if HALVORN_NATIVE
void RunScreenshot(const Options& o) {
    Engine::Gl::OffscreenRenderer offscreen(o.width, o.height);
    Engine::HeadlessPlatform platform(o.frameSeconds, o.seed);
    Engine::SceneManager::LoadSceneNow(FirstScene());
    const long ran = Engine::RunLoop(platform, o.frames);
    Engine::FileSystem::WriteAllBytes(o.screenshot, Engine::Png::Encode(offscreen.Read()));
    std::cout << "wrote " << o.screenshot << " (" << o.width << "x" << o.height << ", after " << ran
              << " frames)\n";
}

// Without a display SDL quietly draws off-screen: a window nobody can see, close or click.
// SDL_VIDEODRIVER set on purpose (the tests' off-screen driver) is a choice, not a mistake.
bool CanShowAWindow() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

void RunWindow(const Options& o) {
    Engine::SdlPlatform window("Halvorn", o.width, o.height);
    Engine::Gl::GlBackend backend;
    Engine::Renderer::Pairing drawing(backend);
    Engine::OpenAlOutput speaker;
    Engine::Audio::output(&speaker);
    Engine::Audio::Start();
    Engine::SceneManager::LoadSceneNow(FirstScene());
    Engine::RunLoop(window, o.frames);
    Engine::Audio::output(nullptr);
}
#else
// The browser calls the frames after main has returned, so the page's platform outlives it.
void RunPage() {
    static Engine::WebPlatform page;
    // The page's crowd in few calls, since without a GPU the browser draws each instance as a call.
    static Engine::Gl::GlBackend backend(Engine::Gl::Dialect::Essl300, Engine::Gl::Batching::Merged);
    Engine::Renderer::backend(&backend);
    // Opened on the player's first touch, by the page: browsers allow sound only after a gesture.
    static Engine::OpenAlOutput speaker;
    Engine::Audio::output(&speaker);
    page.Run([] { Engine::SceneManager::LoadSceneNow(FirstScene()); });
}
#endif

#if HALVORN_NATIVE
// CLI11's own range check names the largest double there is; this says what is wanted.
CLI::Validator MoreThanZero(const std::string& what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != '\0' || !(value > 0.0))
                return "must be " + what + " (more than 0), got " + text;
            return {};
        },
        "> 0");
}

// The option parser clamps a number beyond its type to the type's largest value without a word,
// so a count that does not fit is refused here, before it is converted.
CLI::Validator FrameCount() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            long value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error == std::errc::result_out_of_range)
                return fmt::format("{} frames are more than can be counted (at most {})", text,
                                   std::numeric_limits<long>::max());
            if (error != std::errc() || end != text.data() + text.size() || value < 1)
                return "expected a whole number of frames, 1 or more, got " + text;
            return "";
        },
        "FRAMES");
}

// The desktop program's command line; the exit code when it asks to stop (--help, a bad option).
// The page has no command line and runs with the defaults, so the browser's download carries no
// option parser.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& o) {
    CLI::App app{"halvorn: the game"};
    app.add_flag("--headless", o.headless, "run without a window and without drawing");
    app.add_option(
           "--data-dir", o.dataDirectory,
           "where saves and logs are kept (default: $XDG_DATA_HOME/halvorn, else ~/.local/share/halvorn)")
        ->check(CLI::Validator(
            [](std::string& path) { return path.empty() ? "an empty path names no folder" : ""; }, "DIR"));
    app.add_option("--frames", o.frames,
                   "number of frames to run (headless and screenshot runs: 300 unless given)")
        ->check(FrameCount());
    app.add_option("--frame-seconds", o.frameSeconds, "length of one headless frame")
        ->check(MoreThanZero("a length in seconds"));
    app.add_option("--seed", o.seed, "seed of the game's random numbers");
    auto* script = app.add_option("--script", o.script,
                                  "headless: play this JSON script of player actions (docs/scripted-runs.md)")
                       ->check(CLI::ExistingFile);
    app.add_option("--state-out", o.stateOut,
                   "with --script: write the snapshots here instead of to the output")
        ->needs(script);
    app.add_option(
           "--screenshot", o.screenshot,
           "render off-screen (no window or display needed) and write the last frame to this PNG file")
        ->excludes(app.get_option("--headless"));
    app.add_option("--width", o.width, "width of the window or screenshot in pixels")
        ->check(MoreThanZero("a width in pixels"));
    app.add_option("--height", o.height, "height of the window or screenshot in pixels")
        ->check(MoreThanZero("a height in pixels"));
    app.add_option("--sound-out", o.soundOut, "headless: write everything the run played to this WAV file")
        ->needs(app.get_option("--headless"));
    app.add_option("--content", o.content, "folder holding the game's content")
        ->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);
    return std::nullopt;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    Options o;
#if HALVORN_NATIVE
    if (const std::optional<int> exit = ParseCommandLine(argc, argv, o)) return *exit;
#else
    (void)argc, (void)argv;
#endif
    if (!o.dataDirectory.empty()) Engine::Application::persistentDataPath(o.dataDirectory);
    try {
        Engine::Application::persistentDataPath();
    } catch (const Engine::Application::NoDataDirectory& e) {
        std::cerr << "halvorn: " << e.what() << '\n';
        return 1;
    }
    if (!UseContent(o.content)) return 1;

    try {
        if (o.headless || !o.screenshot.empty()) {
            if (o.frames == 0) o.frames = 300;
        }
        if (!o.script.empty()) {
            if (!o.headless) throw std::runtime_error("--script plays headless: add --headless");
            RunScript(o);
        } else if (o.headless) {
            RunHeadless(o);
#if HALVORN_NATIVE
        } else if (!o.screenshot.empty()) {
            RunScreenshot(o);
        } else if (!CanShowAWindow()) {
            std::cerr << "halvorn: there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY "
                         "are unset).\n"
                         "  --headless --frames 300            runs the game without a window\n"
                         "  --screenshot shot.png --frames 40  draws it off-screen into a picture\n";
            Shutdown();
            return 1;
        } else {
            RunWindow(o);
#else
        } else {
            RunPage();
            return 0;  // the page goes on running the game
#endif
        }
    } catch (const std::exception& e) {
        std::cerr << "halvorn: " << e.what() << '\n';
        Shutdown();
        return 1;
    }
    Shutdown();
    return 0;
}
