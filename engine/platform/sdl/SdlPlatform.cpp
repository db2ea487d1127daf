/*
 * Runs the engine in an SDL2 desktop window. Construction makes the window and its GL context and
 * sets the first Screen size; after that, events become Pointer, Screen and Runtime calls, and the
 * time between frames is read from SDL's performance counter. Pointer positions from mouse and
 * finger are both scaled by the current Screen size, so a resize has to reach Screen before later
 * positions are converted. An F12 press is only noted while events are pumped, and the picture is
 * taken at the next Present.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <stdexcept>

#include <SDL.h>

#include "engine/assets/FileSystem.h"
#include "engine/assets/Png.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/render/Renderer.h"

namespace Engine {

namespace {
SDL_Window* AsWindow(void* w) {
    return static_cast<SDL_Window*>(w);
}
// Shrinks the window, keeping its shape, until it and its frame fit the part of its display that
// panels and docks leave free, and centres it there: a phone-tall window on a laptop screen would
// otherwise open with its top (and its title bar) above the screen.
void FitInsideDisplay(SDL_Window* window) {
    SDL_Rect usable{};
    const int display = SDL_GetWindowDisplayIndex(window);
    // Without a known display or free area the window keeps the size and place it was created
    // with.
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    // When the frame's thickness cannot be read it counts as zero, so the whole free area is room
    // for the content.
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    const int roomW = usable.w - left - right, roomH = usable.h - top - bottom;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (roomW <= 0 || roomH <= 0 || w <= 0 || h <= 0) return;
    // The 1.0 keeps a window that already fits from growing. For a 540x960 window with 1440x720 of
    // room the ratios are 2.67 and 0.75, so 0.75 wins and the window becomes 405x720.
    const double shrink = std::min({1.0, static_cast<double>(roomW) / w, static_cast<double>(roomH) / h});
    w = std::max(1, static_cast<int>(w * shrink));
    h = std::max(1, static_cast<int>(h * shrink));
    SDL_SetWindowSize(window, w, h);
    // The position is that of the content and not of the frame, so the left and top borders are
    // added to keep the title bar inside the free area.
    SDL_SetWindowPosition(window, usable.x + left + (roomW - w) / 2, usable.y + top + (roomH - h) / 2);
}

}  // namespace

SdlPlatform::SdlPlatform(const std::string& title, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL_Init failed: ") + SDL_GetError());
    // The GL attributes have to be set before the window is created, because SDL picks the
    // window's pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    // Touch arrives as touch events only: the first finger is handled below, not twice as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) {
        // Some drivers refuse multisampling; a plain back buffer still works.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window = SDL_CreateWindow(
            title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    }
    if (!window) {
        // The message is copied before the clean-up calls, which may replace it. The clean-up is
        // done by hand because a constructor that throws never runs its destructor.
        std::string error = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot open a window: " + error);
    }
    _window = window;
    // The window is still hidden here, so it first appears at its final size and place.
    FitInsideDisplay(window);
    SDL_ShowWindow(window);
    _context = SDL_GL_CreateContext(window);
    if (!_context) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        throw std::runtime_error("cannot create a GL 3.3 core context: " + error);
    }
    SDL_GL_SetSwapInterval(1);
    UpdateScreenSize();
    // Starts the clock, so that the first frame is measured from here and not from the counter's
    // zero.
    _lastCounter = SDL_GetPerformanceCounter();
}

SdlPlatform::~SdlPlatform() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(AsWindow(_window));
    SDL_Quit();
}

void SdlPlatform::UpdateScreenSize() {
    int w = 0, h = 0;
    // The drawable size is in pixels and can exceed the window size on a high-DPI display.
    SDL_GL_GetDrawableSize(AsWindow(_window), &w, &h);
    if (w > 0 && h > 0) Screen::SetSize(w, h);  // a minimised window keeps the last real size
}

Vector2 SdlPlatform::ToScreen(float windowX, float windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(AsWindow(_window), &ww, &wh);
    // With a 540x960 window drawn at 1080x1920 both factors are 2, so a click at (100, 200)
    // becomes (200, 1520).
    float sx = static_cast<float>(Screen::width()) / static_cast<float>(ww);
    float sy = static_cast<float>(Screen::height()) / static_cast<float>(wh);
    return {windowX * sx, static_cast<float>(Screen::height()) - windowY * sy};
}

bool SdlPlatform::PumpEvents() {
    SDL_Event e;
    bool running = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // Quitting is only noted: the events still queued are handled before false is
            // returned.
            case SDL_QUIT: running = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Runtime::SendApplicationFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Runtime::SendApplicationFocus(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    Pointer::InjectPress(
                        ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    Pointer::InjectRelease(
                        ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                Pointer::InjectMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The game has one pointer: the finger that touched first, until it lifts.
                if (e.type == SDL_FINGERDOWN && !_fingerDown) {
                    _fingerDown = true;
                    _finger = e.tfinger.fingerId;
                } else if (!_fingerDown || e.tfinger.fingerId != _finger) {
                    break;
                }
                // Finger positions are fractions of the window from its top-left, so they need no
                // ToScreen: on a 1080x1920 screen (0.25, 0.1) becomes (270, 1728).
                Vector2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                          (1.0f - e.tfinger.y) * static_cast<float>(Screen::height())};
                if (e.type == SDL_FINGERDOWN) Pointer::InjectPress(p);
                if (e.type == SDL_FINGERMOTION) Pointer::InjectMove(p);
                if (e.type == SDL_FINGERUP) {
                    Pointer::InjectRelease(p);
                    // Only a new touch can take over the pointer now; a second finger already
                    // resting on the screen stays ignored.
                    _fingerDown = false;
                }
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F12) _saveScreenshot = true;
                break;
            default: break;
        }
    }
    return running;
}

float SdlPlatform::NextFrameSeconds() {
    unsigned long long now = SDL_GetPerformanceCounter();
    // The difference is taken in whole ticks before the conversion, since a float could not hold
    // the large counter values exactly.
    float seconds =
        static_cast<float>(now - _lastCounter) / static_cast<float>(SDL_GetPerformanceFrequency());
    _lastCounter = now;
    // Time beyond the cap is dropped and not carried over, because the counter has already moved
    // on to now.
    return seconds > maximumFrameSeconds ? maximumFrameSeconds : seconds;
}

void SdlPlatform::Present() {
    if (_saveScreenshot) {
        // Cleared first, so a failed screenshot is not tried again on every frame.
        _saveScreenshot = false;
        // The next number no earlier run has used: a screenshot is never written over.
        std::string path;
        do path = _screenshotPrefix + std::to_string(++_screenshots) + ".png";
        while (FileSystem::FileExists(path));
        // A failure here is logged and the frame is still shown. The capture comes before the
        // swap, after which the back buffer's contents are undefined.
        try {
            RenderBackend* backend = Renderer::backend();
            if (!backend) throw std::runtime_error("nothing draws into this window");
            FileSystem::WriteAllBytes(path, Png::Encode(backend->Capture()));
            Log::Info("screenshot saved to " + path);
        } catch (const std::exception& e) {
            Log::Error(std::string("screenshot not saved: ") + e.what());
        }
    }
    SDL_GL_SwapWindow(AsWindow(_window));
}

}  // namespace Engine
