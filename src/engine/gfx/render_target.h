#pragma once
// An offscreen picture to draw into; its texture can then be drawn like any other.

#include <memory>

#include "engine/gfx/texture.h"

namespace pexo {

class RenderTarget {
public:
    RenderTarget(int w, int h);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    bool ok() const { return _fbo != 0 && _texture; }
    unsigned framebuffer() const { return _fbo; }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    int width() const { return _texture ? _texture->width() : 0; }
    int height() const { return _texture ? _texture->height() : 0; }

private:
    unsigned _fbo = 0;
    std::shared_ptr<Texture> _texture;
};

} // namespace pexo
