#pragma once

namespace Engine::Gl {

// A GL 3.3 core context with no window and no display server (Mesa's surfaceless EGL platform),
// made current on construction. Draw into a GlRenderTarget.
class EglOffscreenContext {
public:
    // Throws std::runtime_error naming the step that failed.
    EglOffscreenContext();
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

private:
    void* _display = nullptr;
    void* _context = nullptr;
};

}  // namespace Engine::Gl
