#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/platform/Platform.h"

namespace Engine {

// The desktop: an SDL2 window with a GL 3.3 core context and vsync, sized like a phone held
// upright unless told otherwise (shrunk to the display's free area if that is smaller) and resizable. Mouse
// and first finger drive the pointer; focus changes and quitting reach the game as application moments.
// High-DPI aware: the game draws at the window's real pixel size. The executable pairs it with a renderer
// backend that draws through the context (made current here, before any backend is created). F12 saves what
// the renderer backend captures as a screenshot.
class SdlPlatform final : public Platform {
public:
    // Throws std::runtime_error when no window or context can be made.
    SdlPlatform(const std::string& title, int width = 540, int height = 960);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool PumpEvents() override;
    float NextFrameSeconds() override;
    void Present() override;

    // Where F12 writes its pictures ("screenshot-<n>.png" in the working directory by default).
    void screenshotPrefix(std::string prefix) { _screenshotPrefix = std::move(prefix); }

private:
    void UpdateScreenSize();
    // Window coordinates (top-left origin, in points) to screen pixels from the bottom-left.
    Vector2 ToScreen(float windowX, float windowY) const;

    void* _window = nullptr;
    void* _context = nullptr;
    unsigned long long _lastCounter = 0;
    bool _saveScreenshot = false;
    bool _fingerDown = false;
    long long _finger = 0;
    int _screenshots = 0;
    std::string _screenshotPrefix = "screenshot-";
};

}  // namespace Engine
