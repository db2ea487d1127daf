#pragma once

#include "engine/assets/Image.h"

namespace Engine::Gl {

// An off-screen picture to render into: a multisampled colour, depth and stencil framebuffer,
// resolved into a plain one when read back. Needs a current GL context.
class GlRenderTarget {
public:
    GlRenderTarget(int width, int height, int samples = 4);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    void Bind() const;
    // The picture rendered so far, rows from the top.
    Image Read() const;

private:
    int _width, _height;
    unsigned _msFramebuffer = 0, _msColor = 0, _msDepth = 0;
    unsigned _framebuffer = 0, _color = 0;
};

// Reads the default framebuffer (a window's back buffer before it is shown), rows from the top.
Image ReadFramebuffer(int width, int height);

}  // namespace Engine::Gl
