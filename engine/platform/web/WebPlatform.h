#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/platform/Platform.h"

namespace Engine {

// The browser: a WebGL2 context on the page's `#canvas`, drawn at the canvas's CSS size times the
// device pixel ratio (at most maximumPixelRatio); the executable pairs it with a renderer backend that draws
// through it. Pointer events (mouse, pen, the first finger) drive the pointer; the page losing focus or being
// hidden reaches the game as a focus change, the page going away as quitting. Files under the persistent data
// directory live in the browser's IndexedDB store: it is read before the game starts and written back after
// the frames that changed files, on focus loss and when the page goes away. There is one canvas, so there is
// at most one of these.
class WebPlatform final : public Platform {
public:
    // Throws std::runtime_error when the page has no canvas or the browser no WebGL2.
    WebPlatform();
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    bool PumpEvents() override;
    float NextFrameSeconds() override;

    // Mounts the persistent store and returns at once. Once the store has been read, `start`
    // runs (load the first scene there), then one frame per animation frame for as long as the
    // page lives. The platform must outlive main: the browser calls back into it afterwards.
    void Run(std::function<void()> start);

    // Drawing buffers past twice the CSS size cost a phone more fill than its eye can see.
    static constexpr double maximumPixelRatio = 2.0;

private:
    friend struct WebPage;

    void Tick();
    void UpdateScreenSize();
    void OnStoreRead(bool ok);
    void OnStoreWritten(bool ok);
    void OnFileChanged(const std::string& path);
    void OnPointer(int kind, float x, float y);
    void OnFocus(bool hasFocus);
    void OnPageHide();
    // Hands the changed files to the store; while a hand-over runs, the next one waits for it
    // unless `evenWhileWriting`.
    void WriteStore(bool evenWhileWriting);

    Delegate<void(const std::string&)> _onFileChanged;
    std::intptr_t _context = 0;
    std::function<void()> _start;
    std::string _storePath;
    double _lastMilliseconds = 0.0;
    bool _storeRead = false;
    bool _storeUsable = false;
    bool _storeWriting = false;
    bool _storeDirty = false;
    bool _storeFailing = false;
    bool _hasFocus = true;
    bool _frameShown = false;
    // Set by the page when the canvas's box or the pixel ratio may have changed: measuring the box
    // makes the browser lay the page out, so it is not done on every frame.
    bool _sizeChanged = true;
};

}  // namespace Engine
