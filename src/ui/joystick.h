#pragma once
// The touch joystick: a drawn stick whose knob follows one finger and writes the touch axes of the
// input actions. Floating, the base jumps to where the finger lands inside the left part of the
// screen and follows a finger that runs away; fixed, it stays at home and takes touches near it.

#include "engine/input.h"
#include "engine/node.h"

namespace pexo {

class InputManager;

class TouchJoystick : public Node {
public:
    static constexpr float DEAD = 0.16f;
    static constexpr float FULL = 0.65f;
    // An axis smaller than this share of the push counts as none, so a push close to vertical
    // moves no one sideways.
    static constexpr float AXIS_MIN = 0.38f;
    static constexpr float FLOAT_REACH = 1.6f;

    explicit TouchJoystick(InputManager* input = nullptr);

    float radius = 95;
    Vec2 knob;
    int idx = -1;
    Rect2 zone;
    Vec2 home;
    bool floating = true;

    // The response curve: 0 up to DEAD, full at FULL, with the argument's sign.
    static float shape(float v);
    // Lets go of the finger, centres the knob, zeroes the touch axes and moves the base home.
    void release();
    // One touch event, before the controls see it (it is not consumed).
    void touch_event(const TouchEvent& e);
    // Moves the knob toward a point of the screen.
    void update_point(Vec2 p);

    // How far from its centre it draws: the halo, or the knob's glow at full push.
    float drawn_reach() const;

    void ready() override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;

private:
    InputManager* _input() const;

    InputManager* input_;
    Connection touch_conn_;
};

} // namespace pexo
