/*
 * Opens a hidden SDL window and tries each entry of KINDS in order until one yields a context
 * whose GL functions load. A failed try is undone completely before the next, so ok() can judge
 * success by the context pointer alone.
 */
#include "engine/gfx/offscreen_context.h"

#include "engine/gfx/gl.h"

namespace pexo {

namespace {
struct ContextKind {
    int profile, major, minor;
    bool es;
};
constexpr ContextKind KINDS[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true},
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
};
} // namespace

OffscreenContext::OffscreenContext(int width, int height) : _w(width), _h(height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SDL_Log("gfx: SDL video init failed: %s", SDL_GetError());
        return;
    }
    for (const ContextKind& k : KINDS) {
        // SDL reads these attributes when it creates the window and the context, so they must be
        // set first, and again for each kind.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, k.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, k.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, k.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        _win = SDL_CreateWindow("pexo-offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!_win) continue;
        _ctx = SDL_GL_CreateContext(_win);
        // Creating the context also makes it current, which loading the GL functions depends on.
        if (_ctx && gl_load(k.es)) {
            _es = k.es;
            SDL_GL_MakeCurrent(_win, _ctx);
            return;
        }
        if (_ctx) SDL_GL_DeleteContext(_ctx);
        // Null handles after a failed last try make ok() false and leave the destructor nothing to
        // delete twice.
        _ctx = nullptr;
        SDL_DestroyWindow(_win);
        _win = nullptr;
    }
    SDL_Log("gfx: no GL context: %s", SDL_GetError());
}

// The context goes before the window it was made for. The loaded flag is cleared only if this
// context is current, as another one may be in use.
OffscreenContext::~OffscreenContext() {
    if (_ctx) {
        // Later GL objects must see that no context is left, not call into a dead one.
        if (SDL_GL_GetCurrentContext() == _ctx) gl().loaded = false;
        SDL_GL_DeleteContext(_ctx);
    }
    if (_win) SDL_DestroyWindow(_win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace pexo
