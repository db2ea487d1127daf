/*
 * Sets up windowless drawing by joining a GL context, an off-screen target and a backend, and
 * installs that backend as the renderer's until it is destroyed.
 */
#include "engine/render/gl/OffscreenRenderer.h"

#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/detail/EglOffscreenContext.h"
#include "engine/render/gl/detail/GlApi.h"
#include "engine/render/gl/detail/GlRenderTarget.h"

namespace Engine::Gl {

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : OffscreenRenderer(width, height, Batching::Instanced) {}

// Members are built in the order they are declared: the context must exist before the target and
// backend make GL calls.
OffscreenRenderer::OffscreenRenderer(int width, int height, Batching batching)
    : _context(std::make_unique<EglOffscreenContext>()),
      _target(std::make_unique<GlRenderTarget>(width, height)),
      _backend(std::make_unique<GlBackend>(Dialect::Glsl330, batching)) {
    _backend->target(_target.get());
    Screen::SetSize(width, height);
    Renderer::backend(_backend.get());
}

OffscreenRenderer::~OffscreenRenderer() {
    // Another backend may have been installed since, and that one is left in place.
    if (Renderer::backend() == _backend.get()) Renderer::backend(nullptr);
    // GL objects go before the context that holds them.
    _backend.reset();
    _target.reset();
    _context.reset();
}

Image OffscreenRenderer::Read() const {
    return _target->Read();
}

void OffscreenRenderer::Finish() const {
    glFinish();
}

}  // namespace Engine::Gl
