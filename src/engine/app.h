#pragma once
// The main loop: fixed 60 Hz physics ticks (at most 5 per frame), the frame step, end-of-frame
// frees and deferred calls, then drawing. Headless runs take exactly one 1/60 s tick per frame.

#include "engine/frame_pacer.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "engine/tree.h"
#include "engine/window.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace pexo {

// Where one frame's time went, in milliseconds of wall time.
struct FrameTimes {
    double physics_ms = 0; // the frame's physics ticks
    double logic_ms = 0;   // the frame step, end-of-frame frees and deferred calls
    double draw_ms = 0;    // drawing, the screenshot, the swap and (headless) the wait for the GL
    double total_ms = 0;   // the whole frame, events included
};

struct AppOptions {
    bool headless = false;
    bool open_window = true; // false: logic only (tests)
    WindowOptions window;
};

class App {
public:
    static constexpr double PHYSICS_HZ = 60.0;
    static constexpr double TICK = 1.0 / PHYSICS_HZ;
    static constexpr int MAX_TICKS_PER_FRAME = 5;

    explicit App(Input& input = Input::get());
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The app the main loop runs, or null.
    static App* current();

    // Starts SDL (video, events, pads) and opens the window. False when SDL itself cannot start.
    bool init(const AppOptions& options);

    Tree& tree() { return tree_; }
    const Tree& tree() const { return tree_; }
    Scenes& scenes() { return scenes_; }
    const Scenes& scenes() const { return scenes_; }
    Input& input() { return input_; }
    Window& window() { return window_; }
    bool headless() const { return headless_; }

    // Called at the start of every frame with its number (0-based), before events reach the ticks.
    void set_frame_start_hook(std::function<void(int64_t frame)> hook) {
        frame_start_hook_ = std::move(hook);
    }
    // Draws the frame; called once per frame after end-of-frame when the window has a GL context.
    void set_draw_hook(std::function<void()> hook) { draw_hook_ = std::move(hook); }
    // Called at the end of every frame with its number and where its time went.
    void set_frame_end_hook(std::function<void(int64_t frame, const FrameTimes&)> hook) {
        frame_end_hook_ = std::move(hook);
    }
    // Saves the drawn picture to a file; called after drawing, before the buffers swap.
    void set_screenshot_hook(std::function<bool(const std::string& file)> hook) {
        screenshot_hook_ = std::move(hook);
    }
    // Takes a screenshot of the current frame once it is drawn.
    void request_screenshot(const std::string& file) { screenshot_file_ = file; }
    // True once a requested screenshot could not be taken or written (the error is logged).
    bool screenshot_failed() const { return screenshot_failed_; }

    // Hands every pending SDL event to the window and the input.
    void poll_events();
    // One frame of the loop given the real time since the last one (ignored when headless).
    void advance(double real_dt);
    // Runs frames until a quit request or max_frames frames in all; returns the process exit code.
    int run(std::optional<int64_t> max_frames = std::nullopt);

    int64_t frame_count() const { return frame_; }
    int ticks_last_frame() const { return ticks_last_frame_; }
    const FrameTimes& last_frame_times() const { return times_; }

private:
    void _handle_event(const SDL_Event& e);
    void _update_view();

    Input& input_;
    Tree tree_;
    Scenes scenes_;
    Window window_;
    bool headless_ = false;
    bool sdl_started_ = false;
    double accumulator_ = 0.0;
    int64_t frame_ = 0;
    int ticks_last_frame_ = 0;
    std::function<void(int64_t)> frame_start_hook_;
    std::function<void()> draw_hook_;
    std::function<void(int64_t, const FrameTimes&)> frame_end_hook_;
    FramePacer pacer_;
    FrameTimes times_;
    std::function<bool(const std::string&)> screenshot_hook_;
    std::string screenshot_file_;
    bool screenshot_failed_ = false;
};

} // namespace pexo
