/*
 * Wraps a blank texture in a framebuffer so that it can be drawn into. If either part fails, _fbo
 * stays 0 and ok() is false.
 */
#include "engine/gfx/render_target.h"

#include <SDL.h>

#include "engine/gfx/gl.h"

namespace pexo {

RenderTarget::RenderTarget(int w, int h) : _texture(Texture::blank(w, h)) {
    if (!_texture) return;
    GlFuncs& g = gl();
    int prev = 0;
    // The caller's framebuffer is remembered and bound again at the end, so creating a target
    // doesn't redirect its drawing.
    g.GetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
    g.GenFramebuffers(1, &_fbo);
    g.BindFramebuffer(GL_FRAMEBUFFER, _fbo);
    g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->id(), 0);
    if (g.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        SDL_Log("gfx: render target %dx%d incomplete", w, h);
        g.DeleteFramebuffers(1, &_fbo);
        _fbo = 0;
    }
    g.BindFramebuffer(GL_FRAMEBUFFER, unsigned(prev));
}

RenderTarget::~RenderTarget() {
    // Once loaded is cleared there is no context to call into, so the deletion is skipped.
    if (_fbo && gl().loaded) gl().DeleteFramebuffers(1, &_fbo);
}

} // namespace pexo
