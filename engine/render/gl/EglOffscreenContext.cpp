/*
 * Creates an OpenGL 3.3 core context with no window or display server, through EGL's surfaceless
 * platform, and keeps it current on the constructing thread until destruction. There is no default
 * framebuffer, so drawing has to go into framebuffer objects. A step that fails throws with its
 * name and the EGL error code.
 */
#include "engine/render/gl/detail/EglOffscreenContext.h"

#include <stdexcept>
#include <string>

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace Engine::Gl {

namespace {
// eglGetError also clears the code it returns, so it is read once, before any other EGL call.
[[noreturn]] void Fail(const char* step) {
    throw std::runtime_error(std::string("off-screen GL: ") + step + " failed (EGL error 0x" + [] {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%x", eglGetError());
        return std::string(buf);
    }() + ")");
}
}  // namespace

EglOffscreenContext::EglOffscreenContext() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) Fail("eglGetPlatformDisplayEXT lookup");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) Fail("surfaceless display");
    if (!eglInitialize(display, nullptr, nullptr)) Fail("eglInitialize");
    _display = display;
    // EGL starts out bound to OpenGL ES, and eglCreateContext makes a context for whichever API is
    // bound, so this must come first.
    if (!eglBindAPI(EGL_OPENGL_API)) Fail("eglBindAPI");
    // No surface type: the default asks for window surfaces, which a surfaceless display has none of.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // A search that matches nothing still counts as a success, hence the separate check of count.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0)
        Fail("eglChooseConfig");
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) Fail("eglCreateContext");
    _context = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) Fail("eglMakeCurrent");
}

EglOffscreenContext::~EglOffscreenContext() {
    if (!_display) return;
    // Released first, because a context that is still current is only marked for deletion. This
    // works on the calling thread, so destroy the object where it was made.
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (_context) eglDestroyContext(_display, _context);
    // The display is not terminated: that would unload the driver, and the next off-screen
    // context (the next test, the next screenshot) would load it again.
}

}  // namespace Engine::Gl
