#pragma once
// The game's input actions over the engine's input: binds the keys and pad buttons once, answers
// what is held or freshly pressed, adds the touch joystick to the movement axes, lets go of
// everything on request and hands the back request to every back handler.

#include "engine/input.h"
#include "engine/signal.h"

#include <SDL.h>

#include <array>
#include <string_view>

namespace pexo {

class Tree;

// Members of the group "back_handler" implement this; the back request reaches each of them.
class BackHandler {
public:
    virtual ~BackHandler() = default;
    virtual void handle_back() = 0;
};

struct ActionKeys {
    std::string_view action;
    std::array<SDL_Scancode, 3> keys; // unused slots SDL_SCANCODE_UNKNOWN
};

struct ActionPad {
    std::string_view action;
    SDL_GameControllerButton button;
};

class InputManager {
public:
    static constexpr float DEADZONE = 0.3f;
    static constexpr std::string_view BACK_GROUP = "back_handler";

    // Keys by physical position, in table order.
    static constexpr std::array<ActionKeys, 10> MAP{{
        {"move_left", {SDL_SCANCODE_A, SDL_SCANCODE_LEFT}},
        {"move_right", {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}},
        {"jump", {SDL_SCANCODE_SPACE, SDL_SCANCODE_W, SDL_SCANCODE_UP}},
        {"action", {SDL_SCANCODE_E, SDL_SCANCODE_J}},
        {"switch", {SDL_SCANCODE_Q, SDL_SCANCODE_TAB}},
        {"command", {SDL_SCANCODE_F}},
        {"ride", {SDL_SCANCODE_R}},
        {"map", {SDL_SCANCODE_M}},
        {"pause", {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P}},
        {"ui_skip", {SDL_SCANCODE_RETURN}},
    }};
    static constexpr std::array<ActionPad, 9> PAD{{
        {"move_left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {"move_right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {"jump", SDL_CONTROLLER_BUTTON_A},
        {"action", SDL_CONTROLLER_BUTTON_X},
        {"switch", SDL_CONTROLLER_BUTTON_Y},
        {"command", SDL_CONTROLLER_BUTTON_B},
        {"ride", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {"map", SDL_CONTROLLER_BUTTON_BACK},
        {"pause", SDL_CONTROLLER_BUTTON_START},
    }};

    // Binds the table into `input`. `tree` holds the back handlers; null: the running app's tree.
    explicit InputManager(Input& input = Input::get(), Tree* tree = nullptr);
    ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // The service alive now, or null.
    static InputManager* get();

    // Written only by the touch joystick; -1..1.
    float touch_axis = 0.0f;
    float touch_axis_y = 0.0f;

    // move_right - move_left (keys, d-pad, stick) plus the touch joystick, clamped to -1..1.
    float axis() const;
    // ui_down - ui_up plus the touch joystick's vertical value, clamped.
    float axis_y() const;
    bool pressed(std::string_view action) const;
    // Pressed since the last step that looked (a fresh press).
    bool just(std::string_view action) const;
    // Nothing stays held across a scene change, a pause or an opened panel.
    void release_all();
    // Calls handle_back() on every member of the group "back_handler".
    void back();

    Input& input() { return input_; }

private:
    void _bind();

    Input& input_;
    Tree* tree_;
    Connection back_conn_;
    InputManager* previous_ = nullptr;
};

} // namespace pexo
