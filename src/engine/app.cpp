#include "engine/app.h"

#include "engine/log.h"
#include "engine/os.h"

#include <algorithm>
#include <cmath>

namespace pexo {

namespace {
// A frame this close (in ticks) to the next tick counts as reaching it; vsync jitter would otherwise
// give frames of 0 and 2 ticks in turn. The accumulator keeps the difference, so the rate holds.
constexpr double TICK_SNAP = 0.05;

App* g_current = nullptr;

double ms_since(uint64_t start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
} // namespace

App::App(Input& input) : input_(input), scenes_(tree_) {
    if (!g_current) g_current = this;
}

App::~App() {
    scenes_.cancel_load();
    if (g_current == this) g_current = nullptr;
    window_.close();
    // Pads belong to the game-controller subsystem and must be closed before it stops.
    input_.close_pads();
    if (sdl_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

App* App::current() {
    return g_current;
}

bool App::init(const AppOptions& options) {
    headless_ = options.headless;
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        log_error("app: cannot start SDL: %s", SDL_GetError());
        return false;
    }
    sdl_started_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) log_error("app: no gamepads: %s", SDL_GetError());
    if (options.open_window) {
        WindowOptions w = options.window;
        if (headless_) {
            w.vsync = false;
            w.wait_at_swap = true;
        }
        if (!window_.open(w)) return false;
    }
    _update_view();
    return true;
}

void App::_update_view() {
    Vec2 size = window_.size();
    input_.set_view(size, Window::logical_size_for(size));
}

void App::_handle_event(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        Os::request_quit();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
            _update_view();
        break;
    case SDL_KEYDOWN:
        if (!e.key.repeat &&
            (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
             (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))))
            window_.toggle_fullscreen();
        break;
    default:
        break;
    }
    input_.handle_event(e);
}

void App::poll_events() {
    if (!sdl_started_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        _handle_event(e);
}

void App::advance(double real_dt) {
    uint64_t frame_start = SDL_GetPerformanceCounter();
    poll_events();
    if (frame_start_hook_) frame_start_hook_(frame_);

    int ticks = 1;
    double frame_dt = real_dt;
    if (headless_) {
        real_dt = frame_dt = TICK;
    } else {
        if (!(real_dt > 0.0)) real_dt = frame_dt = 0.0;
        accumulator_ += real_dt;
        ticks = std::max(0, static_cast<int>(std::floor(accumulator_ / TICK + TICK_SNAP)));
        accumulator_ -= ticks * TICK;
        // A long stall is not made up: the world slows down instead of taking giant steps, and
        // the time beyond the cap is dropped so later frames do not keep catching up.
        if (ticks > MAX_TICKS_PER_FRAME) {
            ticks = MAX_TICKS_PER_FRAME;
            accumulator_ = 0.0;
            frame_dt = MAX_TICKS_PER_FRAME * TICK;
        }
    }
    ticks_last_frame_ = ticks;

    uint64_t physics_start = SDL_GetPerformanceCounter();
    for (int i = 0; i < ticks; ++i) {
        input_.begin_physics_tick();
        tree_.physics_tick(static_cast<float>(TICK * tree_.time_scale));
        input_.end_physics_tick();
    }

    times_.physics_ms = ms_since(physics_start);
    uint64_t logic_start = SDL_GetPerformanceCounter();
    tree_.advance_real(static_cast<float>(real_dt));
    input_.begin_frame();
    tree_.frame(static_cast<float>(frame_dt * tree_.time_scale));
    input_.end_frame();
    tree_.end_of_frame();
    times_.logic_ms = ms_since(logic_start);

    uint64_t draw_start = SDL_GetPerformanceCounter();
    if (window_.has_gl()) {
        if (draw_hook_) draw_hook_();
        if (!screenshot_file_.empty()) {
            if (!screenshot_hook_) {
                log_error("app: no renderer to take the screenshot %s", screenshot_file_.c_str());
                screenshot_failed_ = true;
            } else if (!screenshot_hook_(screenshot_file_)) {
                log_error("app: cannot write the screenshot %s", screenshot_file_.c_str());
                screenshot_failed_ = true;
            }
        }
        window_.swap();
    } else if (!screenshot_file_.empty()) {
        log_error("app: no GL context for the screenshot %s", screenshot_file_.c_str());
        screenshot_failed_ = true;
    }
    screenshot_file_.clear();
    times_.draw_ms = ms_since(draw_start);
    times_.total_ms = ms_since(frame_start);
    if (frame_end_hook_) frame_end_hook_(frame_, times_);
    ++frame_;
}

int App::run(std::optional<int64_t> max_frames) {
    uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    pacer_.set_rate(window_.refresh_rate());
    while (!Os::quit_requested() && (!max_frames || frame_ < *max_frames)) {
        // Without a swap that waits, an unpaced loop would burn every core drawing frames nobody sees.
        if (!headless_ && frame_ > 0) {
            double now = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(freq);
            double sleep = pacer_.wait(now);
            if (sleep > 0) SDL_Delay(static_cast<Uint32>(sleep * 1000.0));
        }
        uint64_t now = SDL_GetPerformanceCounter();
        double real_dt = static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        // Last line of defence: a frame that throws is reported and the game goes on.
        try {
            advance(real_dt);
        } catch (const std::exception& e) {
            log_error("app: frame %lld failed: %s", static_cast<long long>(frame_), e.what());
            input_.end_frame();
            ++frame_;
        } catch (...) {
            log_error("app: frame %lld failed", static_cast<long long>(frame_));
            input_.end_frame();
            ++frame_;
        }
    }
    return 0;
}

} // namespace pexo
