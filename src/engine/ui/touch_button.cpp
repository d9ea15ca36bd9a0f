/*
 * Presses an input action when a finger lands in the circle and releases it when that finger lifts
 * or slides off, or when the button is hidden or leaves the tree. Touches arrive through the
 * connection made in ready, and each way of ending a hold goes through release.
 */
#include "engine/ui/touch_button.h"

#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/tree.h"

namespace pexo {

TouchButton::TouchButton(std::string act, float d, Input& input)
    : Node("TouchButton"), action(std::move(act)), diameter(d), input_(input) {}

void TouchButton::ready() {
    touch_conn_ = input_.touch.connect(handle(), [this](const TouchEvent& e) { touch_event(e); });
}

bool TouchButton::hits(Vec2 global) const {
    Vec2 local = to_local(global);
    float r = diameter * 0.5f;
    // The local origin is the picture's top left corner, so the centre is at (r, r). With diameter
    // 80, the corner point (5, 5) is about 49 from the centre and misses.
    return (local - Vec2{r, r}).length() <= r;
}

void TouchButton::touch_event(const TouchEvent& e) {
    if (e.emulated) return;
    if (e.phase == TouchPhase::down) {
        // These conditions bar new presses only; a held button still lets go while the tree is
        // paused.
        if (finger >= 0 || !is_visible_in_tree() || (tree() && tree()->paused)) return;
        if (!hits(e.pos)) return;
        finger = e.finger;
        input_.action_press(action);
        return;
    }
    if (e.finger != finger) return;
    if (e.phase == TouchPhase::up || !hits(e.pos)) release();
}

void TouchButton::release() {
    // Makes repeated calls harmless, as from exit_tree with no finger down.
    if (finger < 0) return;
    finger = -1;
    input_.action_release(action);
}

void TouchButton::process(float) {
    // Hidden under a finger: the action must not stay held.
    if (finger >= 0 && !is_visible_in_tree()) release();
}

void TouchButton::exit_tree() {
    release();
    touch_conn_.disconnect();
}

void TouchButton::draw(Canvas& canvas) {
    const auto& tex = is_pressed() && texture_pressed ? texture_pressed : texture_normal;
    if (tex) canvas.draw_texture_rect(tex, {{0, 0}, {diameter, diameter}});
}

} // namespace pexo
