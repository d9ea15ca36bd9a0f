#pragma once
// A hidden window with a GL context, for tests, benchmarks and tools that render without the game's window.

#include <SDL.h>

namespace pexo {

class OffscreenContext {
public:
    // Tries an ES 3.0 context first, then desktop 3.3 core; loads the GL entry points.
    OffscreenContext(int width = 1280, int height = 720);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool ok() const { return _ctx != nullptr; }
    // Makes this context the one GL calls go to (after another window took over).
    void make_current() const {
        if (_ctx) SDL_GL_MakeCurrent(_win, _ctx);
    }
    bool es() const { return _es; }
    int width() const { return _w; }
    int height() const { return _h; }

private:
    SDL_Window* _win = nullptr;
    SDL_GLContext _ctx = nullptr;
    bool _es = true;
    int _w, _h;
};

} // namespace pexo
