/*
 * Takes real screen touches through its own press and release path and leaves mouse and keyboard
 * events to Button. A touch press sets finger, and lifting, hiding or leaving the tree clear it
 * through _let_go. The button's signals drive the scale animation connected in ready, whichever
 * path emits them.
 */
#include "engine/ui/tap_button.h"

#include "engine/tween.h"

namespace pexo {

namespace {

struct Squish {
    float scale, seconds;
};
constexpr Squish PRESS{0.93f, 0.07f};
constexpr Squish RELEASE{1.0f, 0.22f};
constexpr Squish HOVER{1.03f, 0.12f};
constexpr Squish UNHOVER{1.0f, 0.12f};

bool real_touch(const UiEvent& e) {
    return (e.type == UiEvent::Type::Touch || e.type == UiEvent::Type::TouchDrag) && !e.emulated;
}

} // namespace

TapButton::TapButton(std::string text) : Button(std::move(text)) {
    set_name("TapButton");
}

void TapButton::ready() {
    Button::ready();
    Handle<Node> me = handle();
    button_down.connect(me, [this] { _squish(PRESS.scale, PRESS.seconds); });
    button_up.connect(me, [this] { _squish(RELEASE.scale, RELEASE.seconds); });
    mouse_entered.connect(me, [this] {
        if (finger < 0 && !disabled && !(toggle_mode && is_toggled())) _squish(HOVER.scale, HOVER.seconds);
    });
    mouse_exited.connect(me, [this] {
        if (finger < 0) _squish(UNHOVER.scale, UNHOVER.seconds);
    });
}

void TapButton::gui_input(UiEvent& e) {
    // The platform's mouse copy of a touch: the touch itself is handled below.
    if (e.type == UiEvent::Type::MouseButton && e.emulated) {
        accept_event();
        return;
    }
    if (!real_touch(e)) {
        Button::gui_input(e);
        return;
    }
    accept_event();
    // Sliding does not let go; only the place where the finger lifts decides whether the button
    // fires.
    if (e.type == UiEvent::Type::TouchDrag) return;
    if (e.pressed) {
        if (disabled || finger >= 0) return;
        finger = e.finger;
        self_modulate = HELD_TINT;
        pressing_ = true;
        button_down.emit();
        if (action_mode == ActionMode::Press) _fire();
        return;
    }
    if (e.finger != finger) return;
    // Even a disabled button lets go of its finger, or it would stay held for good.
    Rect2 r = Rect2({}, get_size()).grown(RELEASE_SLOP);
    bool inside = e.pos.x >= r.pos.x && e.pos.y >= r.pos.y && e.pos.x <= r.end().x && e.pos.y <= r.end().y;
    // Let go before firing, so that a handler which hides or removes the button finds finger at -1
    // and causes no second button_up.
    _let_go();
    if (action_mode == ActionMode::Release && inside && !disabled) _fire();
}

void TapButton::_let_go() {
    finger = -1;
    self_modulate = Color{1, 1, 1, 1};
    pressing_ = false;
    button_up.emit();
}

void TapButton::_visibility_changed(bool visible_now) {
    Button::_visibility_changed(visible_now);
    if (!visible_now && finger >= 0) _let_go();
}

void TapButton::exit_tree() {
    if (finger >= 0) _let_go();
    Button::exit_tree();
}

void TapButton::_squish(float to, float duration) {
    if (!is_inside_tree()) return;
    // Two running tweens would both write the scale, so the old one ends first.
    if (Tween* t = squish_.get()) t->kill();
    // Set each time because the size may have changed; the button then scales about its middle.
    pivot_offset = get_size() * 0.5f;
    Tween& tw = create_tween();
    // Back overshoots its target, giving release and hover a springy end, while the press shrinks
    // without a bounce.
    tw.tween_scale(this, {to, to}, duration)
        .set_trans(to >= 1.0f ? Trans::Back : Trans::Quad)
        .set_ease(Ease::Out);
    squish_ = Handle<Tween>(&tw);
}

} // namespace pexo
