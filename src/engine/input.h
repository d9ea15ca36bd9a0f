#pragma once
// Input actions fed by every source (keys, gamepads, mouse, touch buttons, input scripts) through one
// seam, with presses latched separately for the physics step and the frame step: each step sees a
// press exactly once, however many physics ticks a frame holds.

#include "engine/math.h"
#include "engine/signal.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pexo {

enum class TouchPhase { down, move, up };

// A finger on the screen; positions are in logical units of the viewport.
struct TouchEvent {
    int finger = 0; // small index: the first finger down is 0, the next free one 1, ...
    TouchPhase phase = TouchPhase::down;
    Vec2 pos;
    bool emulated = false; // made from a mouse by the system
};

enum class MouseKind { down, up, motion, wheel };

struct MouseEvent {
    MouseKind kind = MouseKind::motion;
    int button = 0; // SDL_BUTTON_LEFT...; 0 for motion and wheel
    Vec2 pos;       // logical units
    Vec2 wheel;
    bool emulated = false; // made from a touch by the system
};

struct KeyEvent {
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    bool down = false;
    bool repeat = false;
};

class Input {
public:
    // Axis values below this count as released unless an action says otherwise.
    static constexpr float DEFAULT_DEADZONE = 0.5f;

    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The instance the main loop feeds.
    static Input& get();

    // Actions and bindings. Binding to an unknown action creates it.
    void add_action(const std::string& action, float deadzone = DEFAULT_DEADZONE);
    bool has_action(std::string_view action) const;
    void erase_action(std::string_view action);
    void clear_bindings(std::string_view action);
    void bind_key(const std::string& action, SDL_Scancode key);
    void bind_pad_button(const std::string& action, SDL_GameControllerButton button);
    // dir is +1 or -1: which half of the axis presses the action.
    void bind_pad_axis(const std::string& action, SDL_GameControllerAxis axis, int dir);
    void bind_mouse_button(const std::string& action, int button);
    // The engine's ui_up/down/left/right/accept/cancel on arrows, Enter, Space, Escape, d-pad, A and B.
    void bind_ui_defaults();

    // State of an action as seen by the step now running (physics or frame). Unknown actions are
    // never pressed.
    bool pressed(std::string_view action) const;
    float strength(std::string_view action) const;
    bool just_pressed(std::string_view action) const;
    bool just_released(std::string_view action) const;
    // Uses up the action's newest press: neither step reports it as just pressed any more, so the
    // reader that acted on it is the only one.
    void consume(std::string_view action);
    // Names of the actions held now, sorted.
    std::vector<std::string> pressed_actions() const;
    // strength(positive) - strength(negative).
    float axis(std::string_view negative, std::string_view positive) const;

    // The one seam for touch buttons and input scripts; strength is 0..1.
    void action_press(std::string_view action, float strength = 1.0f);
    void action_release(std::string_view action);
    // Lets go of every held source, with a just_released for each pressed action.
    void release_all();

    // Feeds one SDL event: keys, pads (hot-plug included), mouse, touch, focus, suspend.
    void handle_event(const SDL_Event& e);
    // Synthetic events from input scripts, in logical units.
    void inject_touch(int finger, TouchPhase phase, Vec2 pos);
    void request_back();
    void suspend();
    void resume();

    // Sizes used to turn window points and normalised touch coordinates into logical units.
    void set_view(Vec2 window_size, Vec2 logical_size);

    // Latching hooks called by the main loop around each physics tick and the frame step.
    void begin_physics_tick();
    void end_physics_tick();
    void begin_frame();
    void end_frame();

    // Closes every open gamepad, letting go of what they held; hot-plug opens them again.
    void close_pads();
    int gamepad_count() const { return static_cast<int>(pads_.size()); }

    Signal<> suspended;
    Signal<> resumed;
    Signal<> focus_in;
    Signal<> focus_out;
    // The phone's back button (or an input script's "back"); Escape is a key like any other.
    Signal<> back_requested;
    Signal<const TouchEvent&> touch;
    Signal<const MouseEvent&> mouse;
    Signal<const KeyEvent&> key;
    // A gamepad button going down (an SDL_GameControllerButton), whatever it is bound to.
    Signal<int> pad_button;

private:
    enum class Source : uint8_t { api, key, pad_button, pad_axis, mouse };
    enum class Step : uint8_t { none, physics, frame };

    struct Binding {
        Source source;
        int code;
        int dir;
    };
    struct Held {
        Source source;
        int64_t device;
        int code;
        float strength;
    };
    struct Action {
        float deadzone = DEFAULT_DEADZONE;
        std::vector<Binding> bindings;
        std::vector<Held> held;
        // Numbers of the physics tick and frame that see the last press and release; 0 = never.
        uint64_t pressed_tick = 0, released_tick = 0;
        uint64_t pressed_frame = 0, released_frame = 0;
    };

    Action& _action(const std::string& name);
    const Action* _find(std::string_view name) const;
    void _set_held(Action& a, Source source, int64_t device, int code, float strength);
    void _drop_held(Action& a, Source source, int64_t device, int code);
    void _feed(Source source, int64_t device, int code, float value);
    void _stamp_press(Action& a);
    void _stamp_release(Action& a);
    Vec2 _points_to_logical(float x, float y) const;
    int _finger_index(SDL_FingerID id, bool claim);
    void _pad_added(int device_index);
    void _pad_removed(SDL_JoystickID id);

    std::map<std::string, Action, std::less<>> actions_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::vector<SDL_FingerID> fingers_; // slot i holds the id of finger index i, or -1
    Vec2 window_size_{1280, 720};
    Vec2 logical_size_{1280, 720};
    uint64_t ticks_begun_ = 0;
    uint64_t frames_begun_ = 0;
    Step step_ = Step::none;
};

} // namespace pexo
