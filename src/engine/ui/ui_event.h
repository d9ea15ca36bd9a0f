#pragma once
// One input event as the controls see it: pointer events in canvas coordinates, or a UI action.

#include "engine/math.h"

#include <string>

namespace pexo {

struct UiEvent {
    enum class Type { MouseButton, MouseMotion, MouseWheel, Touch, TouchDrag, Action };
    static constexpr int LEFT = 1, MIDDLE = 2, RIGHT = 3;

    Type type = Type::MouseButton;
    Vec2 pos;          // canvas (logical viewport) coordinates
    int button = LEFT; // mouse buttons
    int finger = 0;    // touch index
    bool pressed = false;
    // Made by the platform from the other kind (a mouse event from a touch, a touch from the mouse).
    bool emulated = false;
    std::string action; // Type::Action: "ui_accept", "ui_up", ...
    Vec2 wheel;         // Type::MouseWheel: steps turned, y up

    bool is_pointer() const { return type != Type::Action; }
    // A real tap: a pressed screen touch or a pressed left mouse button, never one the platform made
    // from the other kind.
    bool is_tap() const {
        if (emulated || !pressed) return false;
        return type == Type::Touch || (type == Type::MouseButton && button == LEFT);
    }
    // The pointer this event belongs to: mouse -1, touches their finger index.
    int pointer_id() const { return type == Type::Touch || type == Type::TouchDrag ? finger : -1; }

    static UiEvent mouse_button(Vec2 p, bool down, int b = LEFT, bool emulated = false) {
        UiEvent e;
        e.type = Type::MouseButton, e.pos = p, e.pressed = down, e.button = b, e.emulated = emulated;
        return e;
    }
    static UiEvent mouse_motion(Vec2 p, bool emulated = false) {
        UiEvent e;
        e.type = Type::MouseMotion, e.pos = p, e.emulated = emulated;
        return e;
    }
    static UiEvent mouse_wheel(Vec2 p, Vec2 steps) {
        UiEvent e;
        e.type = Type::MouseWheel, e.pos = p, e.wheel = steps;
        return e;
    }
    static UiEvent touch(int finger, Vec2 p, bool down, bool emulated = false) {
        UiEvent e;
        e.type = Type::Touch, e.finger = finger, e.pos = p, e.pressed = down, e.emulated = emulated;
        return e;
    }
    static UiEvent drag(int finger, Vec2 p, bool emulated = false) {
        UiEvent e;
        e.type = Type::TouchDrag, e.finger = finger, e.pos = p, e.emulated = emulated;
        return e;
    }
    static UiEvent ui_action(const std::string& a, bool down = true) {
        UiEvent e;
        e.type = Type::Action, e.action = a, e.pressed = down;
        return e;
    }
};

} // namespace pexo
