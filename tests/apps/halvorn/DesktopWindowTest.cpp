#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "engine/assets/FileSystem.h"
#include "engine/assets/Png.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/ui/RectTransform.h"
#include "tests/apps/halvorn/DemoContent.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using namespace Engine;

// The desktop window on SDL's off-screen video driver: no display needed, the same code path.
class DesktopWindowTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
#if defined(__SANITIZE_ADDRESS__)
        // SDL_Quit unloads Mesa's driver, whose own leaks then show with no module to name or
        // suppress. The off-screen render tests cover the GL backend under the sanitizers.
        GTEST_SKIP() << "the GL driver's leaks cannot be told apart once SDL unloads it";
#endif
        Pointer::Reset();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = std::make_unique<SdlPlatform>("test", 360, 640);
        backend = std::make_unique<Gl::GlBackend>();
        Renderer::backend(backend.get());
    }
    void TearDown() override {
        Renderer::backend(nullptr);
        backend.reset();
        window.reset();
        Pointer::Reset();
        Screen::Reset();
        EngineFixture::TearDown();
    }
    void Frame() {
        window->PumpEvents();
        Runtime::Frame(1.0f / 60.0f);
    }
    // SDL reports mouse positions in window points from the top-left.
    static void PushMouse(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(x);
            e.motion.y = static_cast<int>(y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(x);
            e.button.y = static_cast<int>(y);
        }
        SDL_PushEvent(&e);
    }
    std::unique_ptr<SdlPlatform> window;
    std::unique_ptr<Gl::GlBackend> backend;
};

TEST_F(DesktopWindowTest, TheWindowDrawsTheSceneAndTheMouseClicksTheHudButton) {
    EXPECT_EQ(Screen::width(), 360);
    EXPECT_EQ(Screen::height(), 640);
    DemoTest::DemoLayout layout = DemoTest::LoadDemo();
    auto* hud = layout.hud;
    ASSERT_NE(hud, nullptr);
    Frame();

    // The button's centre, from screen pixels (bottom-left) to window points (top-left).
    Vector3 corners[4];
    layout.button->GetComponent<UI::RectTransform>()->GetWorldCorners(corners);
    Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    // The back buffer is what the window shows: the button's orange is there before the swap.
    Image frame = backend->Capture();
    const auto* p =
        &frame.pixels[(static_cast<std::size_t>(Screen::height() - 1 - static_cast<int>(centre.y + 20)) *
                           static_cast<std::size_t>(Screen::width()) +
                       static_cast<std::size_t>(centre.x)) *
                      4];
    EXPECT_GT(p[0], 200);
    EXPECT_LT(p[2], 90);
    window->Present();

    const int before = hud->coins();
    PushMouse(SDL_MOUSEBUTTONDOWN, centre.x, static_cast<float>(Screen::height()) - centre.y);
    Frame();
    PushMouse(SDL_MOUSEBUTTONUP, centre.x, static_cast<float>(Screen::height()) - centre.y);
    Frame();
    EXPECT_EQ(hud->coins(), before + 250);

    // A press beside the button is not a click.
    PushMouse(SDL_MOUSEBUTTONDOWN, 20, 20);
    Frame();
    PushMouse(SDL_MOUSEBUTTONUP, 20, 20);
    Frame();
    EXPECT_EQ(hud->coins(), before + 250);
}

TEST_F(DesktopWindowTest, F12NeverWritesOverAnEarlierScreenshot) {
    const TestSupport::ScratchDirectory scratch("halvorn-shots");
    const std::string folder = scratch.string();
    const std::string earlier = FileSystem::Join(folder, "shot-1.png");
    FileSystem::WriteAllBytes(earlier, "a picture from the last run");
    window->screenshotPrefix(FileSystem::Join(folder, "shot-"));
    scene().CreateObject("Eye").AddComponent<Camera>();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    SDL_PushEvent(&key);
    Frame();
    window->Present();
    EXPECT_EQ(FileSystem::ReadAllBytes(earlier), "a picture from the last run");
    const std::string next = FileSystem::Join(folder, "shot-2.png");
    ASSERT_TRUE(FileSystem::FileExists(next));
    Image picture;
    EXPECT_TRUE(Png::Decode(FileSystem::ReadAllBytes(next), picture));
    EXPECT_EQ(picture.width, Screen::width());
}

// A window asked for taller (or wider) than the display opens shrunk, in its shape, and wholly
// inside the part of the display that panels leave free.
TEST_F(DesktopWindowTest, AWindowTooLargeForTheDisplayOpensInsideItsFreeArea) {
    Renderer::backend(nullptr);
    backend.reset();
    window.reset();
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    SDL_Quit();
    for (const auto& [width, height] : {std::pair{540, usable.h + 400}, std::pair{usable.w * 2, 600}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        window = std::make_unique<SdlPlatform>("test", width, height);
        SDL_Window* shown = SDL_GL_GetCurrentWindow();
        ASSERT_NE(shown, nullptr);
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(shown, &x, &y);
        SDL_GetWindowSize(shown, &w, &h);
        EXPECT_GE(x, usable.x);
        EXPECT_GE(y, usable.y);
        EXPECT_LE(x + w, usable.x + usable.w);
        EXPECT_LE(y + h, usable.y + usable.h);
        EXPECT_NEAR(static_cast<double>(w) / h, static_cast<double>(width) / height, 0.01);
        window.reset();
    }
}

}  // namespace
