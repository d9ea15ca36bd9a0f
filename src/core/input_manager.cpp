/*
 * Binds the key and pad tables into the engine's input, then answers queries from it, mixing in
 * the touch joystick's two values. The constructor makes the object the current service and hooks
 * the engine's back signal, which back() passes on to the tree's handler group. The destructor
 * undoes both, handing the service role back to the one before.
 */
#include "core/input_manager.h"

#include "engine/app.h"
#include "engine/tree.h"

#include <algorithm>

namespace pexo {

namespace {
InputManager* g_current = nullptr;
}

InputManager::InputManager(Input& input, Tree* tree) : input_(input), tree_(tree), previous_(g_current) {
    g_current = this;
    _bind();
    back_conn_ = input_.back_requested.connect({}, [this] { back(); });
}

InputManager::~InputManager() {
    // The slot captures this, so it must be cut before the object is gone.
    back_conn_.disconnect();
    if (g_current == this) g_current = previous_;
}

InputManager* InputManager::get() {
    return g_current;
}

void InputManager::_bind() {
    for (const auto& row : MAP) {
        const std::string name(row.action);
        // An action the platform already defines keeps its own dead zone and gains our keys.
        if (!input_.has_action(name)) input_.add_action(name, DEADZONE);
        // Slots left out of a row are zero, which is SDL_SCANCODE_UNKNOWN.
        for (SDL_Scancode key : row.keys)
            if (key != SDL_SCANCODE_UNKNOWN) input_.bind_key(name, key);
    }
    for (const auto& row : PAD)
        input_.bind_pad_button(std::string(row.action), row.button);
    input_.bind_pad_axis("move_left", SDL_CONTROLLER_AXIS_LEFTX, -1);
    input_.bind_pad_axis("move_right", SDL_CONTROLLER_AXIS_LEFTX, +1);
}

float InputManager::axis() const {
    // Key and joystick can push together: 1.0 plus 0.6 stays 1.0.
    return std::clamp(input_.axis("move_left", "move_right") + touch_axis, -1.0f, 1.0f);
}

float InputManager::axis_y() const {
    return std::clamp(input_.axis("ui_up", "ui_down") + touch_axis_y, -1.0f, 1.0f);
}

bool InputManager::pressed(std::string_view action) const {
    return input_.pressed(action);
}

bool InputManager::just(std::string_view action) const {
    return input_.just_pressed(action);
}

void InputManager::release_all() {
    // The touch values live here, outside input_, so they need their own reset.
    touch_axis = 0.0f;
    touch_axis_y = 0.0f;
    input_.release_all();
}

void InputManager::back() {
    Tree* tree = tree_;
    if (!tree && App::current()) tree = &App::current()->tree();
    if (!tree) return;
    tree->call_group(std::string(BACK_GROUP), [](Node& n) {
        if (auto* handler = dynamic_cast<BackHandler*>(&n)) handler->handle_back();
    });
}

} // namespace pexo
