#pragma once
// The game window and its GL context, plus the logical viewport: 720 units high, as wide as the
// window's aspect makes it.

#include "engine/math.h"

#include <SDL.h>

#include <string>

namespace pexo {

enum class GlApi { none, gles3, gl33 };

struct WindowOptions {
    std::string title = "Pexo";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;
    // Wait for the GL to finish each frame at the swap, as a real display's swap does; without it an
    // offscreen context queues frames until the work lands as a long stall somewhere else.
    bool wait_at_swap = false;
};

class Window {
public:
    static constexpr float LOGICAL_HEIGHT = 720.0f;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window and a GL context: OpenGL ES 3.0 first, else desktop GL 3.3 core. False only
    // when no window could be made; a window without a context still runs the game's logic.
    bool open(const WindowOptions& options);
    void close();
    bool is_open() const { return window_ != nullptr; }

    bool has_gl() const { return context_ != nullptr; }
    GlApi gl_api() const { return api_; }
    // The first line shaders need for this context ("#version 300 es" or "#version 330 core").
    const char* glsl_version_line() const;

    // Window size in points, and the drawable size in pixels (larger on HiDPI screens).
    Vec2 size() const;
    Vec2 drawable_size() const;
    float pixel_ratio() const;
    // The logical viewport: LOGICAL_HEIGHT high, width following the aspect.
    Vec2 logical_size() const;
    static Vec2 logical_size_for(Vec2 window_size);

    void set_fullscreen(bool on);
    void toggle_fullscreen() { set_fullscreen(!fullscreen_); }
    bool is_fullscreen() const { return fullscreen_; }

    // The display's refresh rate in Hz, 0 when unknown.
    int refresh_rate() const;

    void swap();
    SDL_Window* sdl_window() const { return window_; }
    SDL_GLContext gl_context() const { return context_; }

private:
    static void _set_attributes(GlApi api);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GlApi api_ = GlApi::none;
    bool fullscreen_ = false;
    void (*finish_)() = nullptr; // glFinish when the swap must wait
};

} // namespace pexo
