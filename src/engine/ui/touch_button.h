#pragma once
// A round on-screen button that holds an input action pressed while the finger that pressed it stays
// on it. It reads the raw touches itself rather than through the controls' routing, so different
// fingers can hold several buttons at once. Only a touch that starts on the button presses it (a
// finger sliding onto it does not), sliding off lets go, and touches the system makes from the mouse
// are ignored. Nothing reacts while it is hidden or the tree is paused.

#include "engine/input.h"
#include "engine/node.h"

#include <memory>
#include <string>

namespace pexo {

class Texture;

class TouchButton : public Node {
public:
    TouchButton(std::string action, float diameter, Input& input = Input::get());

    std::string action;
    // The picture's size in local units; the touch shape is the circle inside it.
    float diameter;
    std::shared_ptr<Texture> texture_normal, texture_pressed;
    // The index of the finger holding the button, -1 when none.
    int finger = -1;

    bool is_pressed() const { return finger >= 0; }
    // Whether a point in the layer's coordinates lies on the button's circle.
    bool hits(Vec2 global) const;
    // Lets go of the finger and the action.
    void release();
    void touch_event(const TouchEvent& e);

    void ready() override;
    void exit_tree() override;
    void process(float dt) override;
    void draw(Canvas& canvas) override;

private:
    Input& input_;
    Connection touch_conn_;
};

} // namespace pexo
