#pragma once
// Routes pointer events and UI actions to controls: the top-most control under a pointer that takes
// pointer input gets the event, a control pressed by a pointer keeps that pointer until it lifts
// (each finger on its own), the mouse hovers, and one control at a time holds the keyboard and
// gamepad focus, moved by ui_up/down/left/right and ui_focus_next/prev.

#include "engine/math.h"
#include "engine/signal.h"
#include "engine/ui/ui_event.h"

#include <string>
#include <vector>

namespace pexo {

class Control;
class Input;
class Node;
class Tree;

class Gui {
public:
    // The navigation actions, in the order they are polled each frame.
    static const std::vector<std::string>& nav_actions();

    // A pointer event in canvas coordinates; true when a control took it.
    static bool feed(Tree& tree, const UiEvent& e);
    // An action (ui_accept, ui_up, ...): the focused control gets it first; unhandled directions
    // move the focus. True when something used it.
    static bool feed_action(Tree& tree, const std::string& action, bool pressed = true);

    // The top-most visible control under a canvas point that takes pointer input, or null.
    static Control* control_at(Tree& tree, Vec2 pos);
    // Controls that can take the focus now (visible, focus mode All, not disabled), in draw order.
    static std::vector<Control*> focusable(Tree& tree);
    static Control* focused();
    // Whether a control pressed by this pointer (mouse -1, touches their finger) still holds it, so
    // that other readers of the raw input can leave that pointer to the UI.
    static bool holds_pointer(int pointer_id);
    static Control* hovered();
    // Moves the focus to the nearest focusable control in that direction ("ui_up", ...) or the
    // next/previous in order; with nothing focused it takes the first. True when it moved.
    static bool move_focus(Tree& tree, const std::string& action);

    // Connects to the input's pointer signals and polls the navigation actions each frame step.
    static void attach(Input& input, Tree& tree);
    static void detach();
    // Called once per frame step by the attached poller; public for tests driving actions.
    static void poll_actions(Tree& tree, Input& input);
    // Whether a control used a press of this navigation action in this frame's poll, so that other
    // readers of the same press (a back key rule) leave it alone.
    static bool took_action(const std::string& action);
    // Forgets focus, hover and captured pointers (tests, scene changes do it by themselves).
    static void reset();

    // Once per frame from the top-level controls: attaches to the shared input on first use (or
    // when the tree changed) and polls the navigation actions.
    static void _frame(Tree& tree);

    // Control internals.
    static void _set_focus(Control* c);
    // Marks the event being delivered as used (Control::accept_event).
    static void _accept_current();
    static void _control_exited(Control* c);
    static void _control_hidden(Control* c);
};

} // namespace pexo
