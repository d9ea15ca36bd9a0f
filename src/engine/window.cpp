/*
 * Opens an SDL window with a GL context and answers for its size in points, pixels and logical
 * units. open() may end with a window but no context, so window_ and context_ are tested
 * separately wherever the difference matters. close() returns both to null, and open() and the
 * destructor go through it. The size queries also work without a window, on an assumed 1280x720.
 */
#include "engine/window.h"

#include "engine/log.h"

namespace pexo {

Window::~Window() {
    close();
}

// SDL reads these when a window is created, so they must be set before create(). The reset drops
// whatever the previous attempt asked for.
void Window::_set_attributes(GlApi api) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        api == GlApi::gles3 ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, api == GlApi::gles3 ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

bool Window::open(const WindowOptions& options) {
    close();
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log_error("window: cannot start video: %s", SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    auto create = [&](Uint32 extra) {
        return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags | extra);
    };
    // Each attempt gets a fresh window: the surface format is chosen with the window, not the context.
    for (GlApi api : {GlApi::gles3, GlApi::gl33}) {
        _set_attributes(api);
        window_ = create(SDL_WINDOW_OPENGL);
        // No window for this format is not final: the next API may still get one.
        if (!window_) continue;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            api_ = api;
            break;
        }
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // Both attempts failed, and neither left a window behind, so a plain one is made without the
    // OpenGL flag.
    if (!context_) {
        log_error("window: no GL context, running without drawing: %s", SDL_GetError());
        window_ = create(0);
        if (!window_) {
            log_error("window: cannot create window: %s", SDL_GetError());
            return false;
        }
    } else {
        log_info("window: %s context on %s", api_ == GlApi::gles3 ? "GLES 3.0" : "GL 3.3 core",
                 SDL_GetCurrentVideoDriver());
        SDL_GL_MakeCurrent(window_, context_);
        SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
        // Otherwise finish_ stays null, which swap() tests.
        if (options.wait_at_swap) finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
    fullscreen_ = options.fullscreen;
    return true;
}

void Window::close() {
    // The context goes before the window it was made for. The nulls below make a repeated call
    // harmless.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    api_ = GlApi::none;
    finish_ = nullptr;
}

const char* Window::glsl_version_line() const {
    // Without a context this is the ES line too.
    return api_ == GlApi::gl33 ? "#version 330 core" : "#version 300 es";
}

Vec2 Window::size() const {
    if (!window_) return {1280, 720};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::drawable_size() const {
    if (!window_) return size();
    int w = 0, h = 0;
    if (context_)
        SDL_GL_GetDrawableSize(window_, &w, &h);
    else
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Window::pixel_ratio() const {
    Vec2 s = size();
    // 2560 pixels across 1280 points gives 2; a zero width gives 1 instead of dividing by it.
    return s.x > 0 ? drawable_size().x / s.x : 1.0f;
}

Vec2 Window::logical_size_for(Vec2 window_size) {
    if (window_size.x <= 0 || window_size.y <= 0) return {LOGICAL_HEIGHT * 16.0f / 9.0f, LOGICAL_HEIGHT};
    // A 1600x1200 window gives 960x720. A window with no area is treated as 16:9 above, which
    // gives 1280x720.
    return {LOGICAL_HEIGHT * window_size.x / window_size.y, LOGICAL_HEIGHT};
}

Vec2 Window::logical_size() const {
    return logical_size_for(size());
}

void Window::set_fullscreen(bool on) {
    if (!window_) return;
    // The flag changes only when SDL succeeds, so toggle_fullscreen() starts from the last mode
    // that took effect.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

int Window::refresh_rate() const {
    SDL_DisplayMode mode{};
    if (!window_ || SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::swap() {
    if (!window_ || !context_) return;
    SDL_GL_SwapWindow(window_);
    if (finish_) finish_();
}

} // namespace pexo
