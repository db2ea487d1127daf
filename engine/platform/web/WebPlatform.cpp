#include "engine/platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/assets/FileSystem.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Haptics.h"
#include "engine/input/Pointer.h"

namespace {
constexpr const char* canvasSelector = "#canvas";
// The game writes its record a hundred times a second in late play; IndexedDB gets the files at
// this pace (and at once after a checkpoint), so a closed page loses at most this much of play.
constexpr double handOverMilliseconds = 1000.0;
}

// The page's listeners. Positions arrive as fractions of the canvas's box from its top-left, so
// that CSS scaling and the pixel ratio are dealt with in one place (the C++ side). Only the pointer
// that pressed first drives the game until it lifts; a mouse also reports hovering. The canvas
// captures that pointer, so a release outside it still ends the gesture.
// clang-format off
EM_JS(void, halvorn_web_listen, (), {
    var canvas = document.querySelector("#canvas");
    var active = null;
    function send(kind, e) {
        var box = canvas.getBoundingClientRect();
        _halvorn_web_pointer(kind, (e.clientX - box.left) / box.width, (e.clientY - box.top) / box.height);
    }
    canvas.addEventListener("pointerdown", function(e) {
        if (active !== null || !e.isPrimary || e.button !== 0) return;
        active = e.pointerId;
        try { canvas.setPointerCapture(e.pointerId); } catch (ignored) {}
        e.preventDefault();
        send(0, e);
    });
    canvas.addEventListener("pointermove", function(e) {
        if (e.pointerId === active || (active === null && e.pointerType === "mouse")) send(1, e);
    });
    function end(e) {
        if (e.pointerId !== active) return;
        active = null;
        send(2, e);
    }
    canvas.addEventListener("pointerup", end);
    canvas.addEventListener("pointercancel", end);
    canvas.addEventListener("contextmenu", function(e) { e.preventDefault(); });
    document.addEventListener("visibilitychange", function() {
        _halvorn_web_focus(!document.hidden && document.hasFocus() ? 1 : 0);
        if (document.hidden) _halvorn_web_page_leaving();
    });
    window.addEventListener("beforeunload", function() { _halvorn_web_page_leaving(); });
    window.addEventListener("blur", function() { _halvorn_web_focus(0); });
    window.addEventListener("focus", function() { _halvorn_web_focus(document.hidden ? 0 : 1); });
    window.addEventListener("pagehide", function() { _halvorn_web_page_hide(); });
    window.addEventListener("resize", function() { _halvorn_web_resized(); });
    if (typeof ResizeObserver !== "undefined")
        new ResizeObserver(function() { _halvorn_web_resized(); }).observe(canvas);
});

// Page address flags such as "?readback" or "?antialias".
EM_JS(int, halvorn_web_page_flag, (const char* name), {
    return new URLSearchParams(location.search).has(UTF8ToString(name)) ? 1 : 0;
});

// IndexedDB behind the persistent data directory: mounted, then read into memory before anything
// reads a file there.
EM_JS(void, halvorn_web_store_read, (const char* directory), {
    var path = UTF8ToString(directory);
    try {
        var at = "";
        path.split("/").forEach(function(part) {
            if (!part) return;
            at += "/" + part;
            if (!FS.analyzePath(at).exists) FS.mkdir(at);
        });
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        _halvorn_web_store_was_read(0);
        return;
    }
    FS.syncfs(true, function(error) { _halvorn_web_store_was_read(error ? 0 : 1); });
});

EM_JS(void, halvorn_web_store_write, (), {
    Module.halvornStoreHandOvers = (Module.halvornStoreHandOvers || 0) + 1;
    FS.syncfs(false, function(error) { _halvorn_web_store_was_written(error ? 0 : 1); });
});

// A phone's browser vibrates; one without a motor (or a desktop's) has no such call.
EM_JS(void, halvorn_web_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

// The page keeps its loading screen up until the game has something to show.
EM_JS(void, halvorn_web_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
// clang-format on

namespace Engine {

// What the page's listeners reach: the one platform on the page, if it still lives.
struct WebPage {
    static inline WebPlatform* platform = nullptr;
    static void Pointer(int kind, float x, float y) {
        if (platform) platform->OnPointer(kind, x, y);
    }
    static void Focus(bool hasFocus) {
        if (platform) platform->OnFocus(hasFocus);
    }
    static void PageHide() {
        if (platform) platform->OnPageHide();
    }
    static void PageLeaving() {
        if (platform) platform->OnPageLeaving();
    }
    static void Resized() {
        if (platform) platform->_sizeChanged = true;
    }
    static void StoreRead(bool ok) {
        if (platform) platform->OnStoreRead(ok);
    }
    static void StoreWritten(bool ok) {
        if (platform) platform->OnStoreWritten(ok);
    }
};

}  // namespace Engine

extern "C" {
EMSCRIPTEN_KEEPALIVE void halvorn_web_pointer(int kind, float x, float y) {
    Engine::WebPage::Pointer(kind, x, y);
}
EMSCRIPTEN_KEEPALIVE void halvorn_web_focus(int hasFocus) {
    Engine::WebPage::Focus(hasFocus != 0);
}
EMSCRIPTEN_KEEPALIVE void halvorn_web_page_hide() {
    Engine::WebPage::PageHide();
}
EMSCRIPTEN_KEEPALIVE void halvorn_web_page_leaving() {
    Engine::WebPage::PageLeaving();
}
EMSCRIPTEN_KEEPALIVE void halvorn_web_resized() {
    Engine::WebPage::Resized();
}
EMSCRIPTEN_KEEPALIVE void halvorn_web_store_was_read(int ok) {
    Engine::WebPage::StoreRead(ok != 0);
}
EMSCRIPTEN_KEEPALIVE void halvorn_web_store_was_written(int ok) {
    Engine::WebPage::StoreWritten(ok != 0);
}
// For the page's tests: how many sounds the game has started since the page opened, what the mixer
// was set to, and the game's clock (which stands still while the game is paused).
EMSCRIPTEN_KEEPALIVE long halvorn_web_sounds_started() {
    long started = 0;
    for (const auto& [name, count] : Engine::Audio::mixer().allCounts()) started += count.started;
    return started;
}
EMSCRIPTEN_KEEPALIVE int halvorn_web_sound_muted() {
    return Engine::Audio::mixer().muted() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE float halvorn_web_music_volume() {
    return Engine::Audio::mixer().volume(Engine::AudioBus::Music);
}
EMSCRIPTEN_KEEPALIVE double halvorn_web_game_seconds() {
    return Engine::Time::timeAsDouble();
}
}  // extern "C"

namespace Engine {

WebPlatform::WebPlatform()
    : _onFileChanged([this](const std::string& path) { OnFileChanged(path); }),
      _onCheckpoint([this] { OnCheckpoint(); }) {
    if (WebPage::platform) throw std::runtime_error("the page has one canvas and already a platform on it");
    double cssWidth = 0.0, cssHeight = 0.0;
    if (emscripten_get_element_css_size(canvasSelector, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS)
        throw std::runtime_error("the page has no <canvas id=\"canvas\"> to draw on");

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = true;
    // Both cost a software rasteriser (and a phone) most of a frame; "?antialias" smooths the
    // edges anyway, and "?readback" keeps the drawn frame after it is shown, for tests that read
    // its pixels back.
    attributes.antialias = halvorn_web_page_flag("antialias") != 0;
    attributes.preserveDrawingBuffer = halvorn_web_page_flag("readback") != 0;
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvasSelector, &attributes);
    if (context <= 0) throw std::runtime_error("this browser gives the canvas no WebGL2 to draw with");
    _context = context;
    emscripten_webgl_make_context_current(context);
    UpdateScreenSize();
    FileSystem::onChanged += _onFileChanged;
    FileSystem::onCheckpoint += _onCheckpoint;
    WebPage::platform = this;
    halvorn_web_listen();
    Haptics::device(&halvorn_web_vibrate);
    _lastMilliseconds = emscripten_get_now();
}

WebPlatform::~WebPlatform() {
    emscripten_cancel_main_loop();
    WebPage::platform = nullptr;
    Haptics::device(nullptr);
    FileSystem::onChanged -= _onFileChanged;
    FileSystem::onCheckpoint -= _onCheckpoint;
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(_context));
}

void WebPlatform::Run(std::function<void()> start) {
    _start = std::move(start);
    _storePath = Application::persistentDataPath();
    halvorn_web_store_read(_storePath.c_str());
}

void WebPlatform::OnStoreRead(bool ok) {
    _storeRead = true;
    _storeUsable = ok;
    if (!ok) Log::Warning("the browser's storage cannot be read: progress will not outlive this page");
    try {
        if (auto start = std::move(_start)) start();
    } catch (const std::exception& e) {
        Log::Error(std::string("the game cannot start: ") + e.what());
        return;
    }
    _lastMilliseconds = emscripten_get_now();
    emscripten_set_main_loop_arg([](void* platform) { static_cast<WebPlatform*>(platform)->Tick(); }, this, 0,
                                 0);
}

void WebPlatform::Tick() {
    try {
        RunFrame(*this);
    } catch (const std::exception& e) {
        // The engine keeps a failing component from stopping the frame; what still escapes it
        // would fail again on every frame.
        Log::Error(std::string("the game stopped: ") + e.what());
        emscripten_cancel_main_loop();
    }
    // What the frames changed goes to the store in one hand-over, once a second or after a checkpoint.
    if (_storeDirty &&
        (_handOverNow || emscripten_get_now() - _lastHandOverMilliseconds >= handOverMilliseconds))
        WriteStore(false);
    if (!_frameShown) {
        _frameShown = true;
        halvorn_web_first_frame();
    }
}

bool WebPlatform::PumpEvents() {
    if (_sizeChanged) UpdateScreenSize();
    return true;
}

float WebPlatform::NextFrameSeconds() {
    const double now = emscripten_get_now();
    const float seconds = static_cast<float>((now - _lastMilliseconds) / 1000.0);
    _lastMilliseconds = now;
    if (seconds < 0.0f) return 0.0f;
    return seconds > maximumFrameSeconds ? maximumFrameSeconds : seconds;
}

void WebPlatform::UpdateScreenSize() {
    _sizeChanged = false;
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(canvasSelector, &cssWidth, &cssHeight);
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), maximumPixelRatio);
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    if (width < 1 || height < 1) return;  // a hidden canvas keeps the last real size
    int bufferWidth = 0, bufferHeight = 0;
    emscripten_get_canvas_element_size(canvasSelector, &bufferWidth, &bufferHeight);
    if (bufferWidth != width || bufferHeight != height)
        emscripten_set_canvas_element_size(canvasSelector, width, height);
    if (width != Screen::width() || height != Screen::height()) Screen::SetSize(width, height);
}

void WebPlatform::OnPointer(int kind, float x, float y) {
    const Vector2 position{x * static_cast<float>(Screen::width()),
                           (1.0f - y) * static_cast<float>(Screen::height())};
    // Sound may start only from a gesture: Chromium counts a mouse's press and a finger's lift, so
    // both try, and a running output only resumes.
    if (kind != 1) Audio::Start();
    try {
        if (kind == 0) Pointer::InjectPress(position);
        if (kind == 1) Pointer::InjectMove(position);
        if (kind == 2) Pointer::InjectRelease(position);
    } catch (const std::exception& e) {
        Log::Error(std::string("pointer event dropped: ") + e.what());
    }
}

void WebPlatform::OnFocus(bool hasFocus) {
    if (hasFocus == _hasFocus) return;
    _hasFocus = hasFocus;
    Runtime::SendApplicationFocus(hasFocus);
    // A hidden page gets no animation frames, so what the game saved on losing focus goes now.
    if (!hasFocus && _storeDirty) WriteStore(false);
}

void WebPlatform::OnPageHide() {
    Runtime::SendApplicationQuit();
    // There is no later moment to wait for: even a hand-over still running is joined by another.
    if (_storeDirty) WriteStore(true);
}

void WebPlatform::OnPageLeaving() {
    if (_storeDirty) WriteStore(true);
}

void WebPlatform::OnFileChanged(const std::string& path) {
    if (!_storeUsable || path.compare(0, _storePath.size(), _storePath) != 0) return;
    if (path.size() != _storePath.size() && path[_storePath.size()] != '/') return;
    _storeDirty = true;
    if (std::exchange(_checkpointPending, false)) _handOverNow = true;
}

void WebPlatform::OnCheckpoint() {
    _checkpointPending = true;
}

void WebPlatform::WriteStore(bool evenWhileWriting) {
    if (!_storeUsable || (_storeWriting && !evenWhileWriting)) return;
    _storeDirty = false;
    _handOverNow = false;
    _storeWriting = true;
    _lastHandOverMilliseconds = emscripten_get_now();
    halvorn_web_store_write();
}

void WebPlatform::OnStoreWritten(bool ok) {
    _storeWriting = false;
    if (!ok) {
        // Tried again with the next change or frame; said once per run of failures.
        if (!_storeFailing) Log::Warning("the browser's storage refused the saved files; trying again");
        _storeFailing = true;
        _storeDirty = true;
        return;
    }
    _storeFailing = false;
    // A hidden page runs no frames: what changed meanwhile (the save on losing focus) goes now.
    if (_storeDirty && (_handOverNow || !_hasFocus)) WriteStore(false);
}

}  // namespace Engine
