/*
 * Turns touches into two axis values and draws the stick that shows them. The connection made in
 * ready feeds touch_event, which claims one finger by its number; update_point then moves base and
 * knob and writes touch_axis and touch_axis_y, until release zeroes them. idx, knob and position
 * are the shared state: draw reads idx and knob and paints around the node's own origin.
 */
#include "ui/joystick.h"

#include <algorithm>
#include <cmath>

#include "core/input_manager.h"
#include "engine/gfx/canvas.h"
#include "engine/tree.h"

namespace pexo {

namespace {

constexpr float RIM_OUT = 14;
constexpr Color HALO{1, 0.3f, 0.8f};
constexpr float HALO_HELD = 0.18f, HALO_IDLE = 0.12f, HALO_OUT = 8;
constexpr Color BASE{0.22f, 0.04f, 0.24f};
constexpr float BASE_HELD = 0.62f, BASE_IDLE = 0.5f;
constexpr Color RIM{1, 0.42f, 0.88f};
constexpr float RIM_HELD = 1.0f, RIM_IDLE = 0.85f, RIM_W = 6, INNER_IN = 9;
constexpr float ARROW_TIP = 16, ARROW_BASE = 40, ARROW_W = 30;
constexpr Color KNOB{1, 0.38f, 0.78f};
constexpr float KNOB_SHARE = 0.5f, KNOB_HELD = 0.98f, KNOB_IDLE = 0.9f, KNOB_GLOW = 8;
constexpr Color PAW{1, 0.86f, 0.94f};

} // namespace

TouchJoystick::TouchJoystick(InputManager* input) : Node("TouchJoystick"), input_(input) {}

// A manager given to the constructor wins; otherwise the global one is looked up at each call.
// Callers check the result for null.
InputManager* TouchJoystick::_input() const {
    return input_ ? input_ : InputManager::get();
}

void TouchJoystick::ready() {
    if (InputManager* in = _input())
        touch_conn_ = in->input().touch.connect(handle(), [this](const TouchEvent& e) { touch_event(e); });
}

void TouchJoystick::exit_tree() {
    // Disconnecting comes first, so no further touch can claim the stick once release has zeroed
    // the axes.
    touch_conn_.disconnect();
    if (idx >= 0) release();
}

float TouchJoystick::shape(float v) {
    float a = std::abs(v);
    if (a <= DEAD) return 0.0f;
    // Rescales so the output starts at 0 at the edge of the dead zone instead of jumping: 0.4
    // gives 0.24 / 0.49, about 0.49, and -0.4 gives -0.49.
    float m = std::clamp((a - DEAD) / (FULL - DEAD), 0.0f, 1.0f);
    return v < 0 ? -m : m;
}

void TouchJoystick::release() {
    idx = -1;
    knob = {};
    if (InputManager* in = _input()) in->touch_axis = in->touch_axis_y = 0.0f;
    position = home;
}

void TouchJoystick::touch_event(const TouchEvent& e) {
    if ((tree() && tree()->paused) || !is_visible_in_tree()) return;
    if (e.emulated) return;
    if (e.phase == TouchPhase::down) {
        // While one finger holds the stick, a second one landing is ignored; its later moves fail
        // the idx comparison below.
        if (idx >= 0 || !zone.has_point(e.pos)) return;
        idx = e.finger;
        if (floating) position = e.pos;
        update_point(e.pos);
    } else if (e.finger == idx) {
        if (e.phase == TouchPhase::up)
            release();
        else
            update_point(e.pos);
    }
}

void TouchJoystick::update_point(Vec2 p) {
    Vec2 local = p - position;
    float reach = FLOAT_REACH * radius;
    if (floating && local.length() > reach) {
        // The base trails a finger that runs away, keeping it at arm's length.
        position = position + local.normalized() * (local.length() - reach);
        // Measured again because the base has moved. With radius 95 the reach is 152: a finger 200
        // to the right pulls the base 48 along, and the knob then stops at 95.
        local = p - position;
    }
    knob = local.length() > radius ? local.normalized() * radius : local;
    Vec2 v = knob / radius;
    float mag = shape(v.length());
    Vec2 dir = v.length() > 0.001f ? v.normalized() : Vec2{};
    if (InputManager* in = _input()) {
        // The threshold tests the direction, not the strength. A full push 20 degrees off vertical
        // has dir.x of about 0.34, so touch_axis is 0 while touch_axis_y keeps about 0.94.
        in->touch_axis = std::abs(dir.x) > AXIS_MIN ? dir.x * mag : 0.0f;
        in->touch_axis_y = std::abs(dir.y) > AXIS_MIN ? dir.y * mag : 0.0f;
    }
}

float TouchJoystick::drawn_reach() const {
    // Two pixels more for the edges' smoothing.
    return std::max(radius + RIM_OUT + HALO_OUT, radius * (1 + KNOB_SHARE) + KNOB_GLOW) + 2;
}

void TouchJoystick::draw(Canvas& canvas) {
    bool held = idx != -1;
    float rr = radius + RIM_OUT;
    canvas.draw_circle({}, rr + HALO_OUT, HALO.with_alpha(held ? HALO_HELD : HALO_IDLE));
    canvas.draw_circle({}, rr, BASE.with_alpha(held ? BASE_HELD : BASE_IDLE));
    Color rim = RIM.with_alpha(held ? RIM_HELD : RIM_IDLE);
    canvas.draw_arc({}, rr, 0, 2 * static_cast<float>(M_PI), 64, rim, RIM_W);
    canvas.draw_arc({}, rr - INNER_IN, 0, 2 * static_cast<float>(M_PI), 64, rim.with_alpha(rim.a * 0.45f), 2);
    // Arrowheads right, down, left, up.
    for (int i = 0; i < 4; ++i) {
        float a = static_cast<float>(i) * static_cast<float>(M_PI) / 2;
        // The side vector is d turned by a quarter, which spreads the arrow's base evenly across
        // its axis.
        Vec2 d{std::cos(a), std::sin(a)}, side{-d.y, d.x};
        Vec2 tip = d * (rr - ARROW_TIP), base = d * (rr - ARROW_BASE);
        canvas.draw_polygon({tip, base + side * (ARROW_W / 2), base - side * (ARROW_W / 2)},
                            rim.with_alpha(0.8f));
    }
    float kr = KNOB_SHARE * radius;
    float ka = held ? KNOB_HELD : KNOB_IDLE;
    canvas.draw_circle(knob, kr + KNOB_GLOW, KNOB.with_alpha(0.22f * ka));
    canvas.draw_circle(knob, kr, KNOB.with_alpha(ka));
    canvas.draw_circle(knob + Vec2{-kr * 0.3f, -kr * 0.35f}, kr * 0.28f, Color{1, 1, 1, 0.35f * ka});
    canvas.draw_arc(knob, kr, 0, 2 * static_cast<float>(M_PI), 48, Color{0.45f, 0.05f, 0.32f, ka}, 3);
    // The paw print: one pad and four toes.
    float u = kr / 40.0f;
    Color paw = PAW.with_alpha(ka);
    canvas.draw_circle(knob + Vec2{0, 8 * u}, 12 * u, paw);
    for (Vec2 toe : {Vec2{-17, -6}, Vec2{-7, -16}, Vec2{7, -16}, Vec2{17, -6}})
        canvas.draw_circle(knob + toe * u, 6 * u, paw);
}

} // namespace pexo
