#pragma once

#include <memory>

#include "engine/assets/Image.h"

namespace Engine::Gl {

class EglOffscreenContext;
class GlBackend;
class GlRenderTarget;
enum class Batching;

// Everything a windowless run needs to draw: a surfaceless GL context, a picture of the given
// size to draw into, and the GL backend installed as the renderer's. The screen takes the
// picture's size while it lives. Throws std::runtime_error when there is no GL to be had.
class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height);
    OffscreenRenderer(int width, int height, Batching batching);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // The last frame drawn, rows from the top.
    Image Read() const;
    // Waits until the GL has drawn everything asked of it (timing a frame).
    void Finish() const;
    const GlBackend& backend() const { return *_backend; }

private:
    std::unique_ptr<EglOffscreenContext> _context;
    std::unique_ptr<GlRenderTarget> _target;
    std::unique_ptr<GlBackend> _backend;
};

}  // namespace Engine::Gl
