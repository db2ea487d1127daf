/*
 * Provides an off-screen picture to draw into and the reading of pixels back to memory. Drawing
 * goes to a multisampled framebuffer; Read resolves it into a single-sampled one and copies that
 * out. Both Read and ReadFramebuffer end in ReadBound, which takes whichever framebuffer is bound
 * for reading and returns its rows from the top.
 */
#include "engine/render/gl/detail/GlRenderTarget.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/render/gl/detail/GlApi.h"

namespace Engine::Gl {

namespace {

Image ReadBound(int width, int height) {
    Image image(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL's rows start at the bottom.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends inwards; with 5 rows, 0 trades with 4 and 1 with 3, and the middle
    // one stays.
    for (int y = 0; y < height / 2; ++y) {
        auto* a = image.pixels.data() + static_cast<std::size_t>(y) * row;
        auto* b = image.pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return image;
}

}  // namespace

GlRenderTarget::GlRenderTarget(int width, int height, int samples) : _width(width), _height(height) {
    glGenRenderbuffers(1, &_msColor);
    glBindRenderbuffer(GL_RENDERBUFFER, _msColor);
    // Same colour format and size as the resolve buffer below, which a blit from a multisampled
    // buffer requires.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &_msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &_msFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _msFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _msDepth);
    // The check concerns the framebuffer bound now, so it is taken before the second one is bound.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);

    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    if (status != GL_FRAMEBUFFER_COMPLETE ||
        glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("off-screen framebuffer is incomplete (status " + std::to_string(status) +
                                 ")");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderTarget::~GlRenderTarget() {
    glDeleteFramebuffers(1, &_msFramebuffer);
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_msColor);
    glDeleteRenderbuffers(1, &_msDepth);
    glDeleteRenderbuffers(1, &_color);
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _msFramebuffer);
}

Image GlRenderTarget::Read() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _msFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
    // glReadPixels cannot read a multisampled framebuffer, so the samples are first averaged into
    // the plain one. Only colour is needed, and _framebuffer has no depth.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    Image image = ReadBound(_width, _height);
    // Leaves the default framebuffer bound, so Bind must be called again before more is drawn
    // here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

Image ReadFramebuffer(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return ReadBound(width, height);
}

}  // namespace Engine::Gl
