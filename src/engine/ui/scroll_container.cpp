/*
 * Shows a window onto its first layout child by placing that child at minus the scroll offset.
 * Wheel, drag and focus changes go through set_scroll(), which clamps the offset and lays out
 * again at once; _layout_children() clamps once more, since content or view may have changed size
 * in between.
 */
#include "engine/ui/scroll_container.h"

#include "engine/ui/gui.h"

namespace pexo {

namespace {
constexpr float WHEEL_STEP = 48.0f;
} // namespace

Control* ScrollContainer::_content() const {
    auto kids = layout_children();
    return kids.empty() ? nullptr : kids.front();
}

Vec2 ScrollContainer::get_minimum_size() const {
    Control* c = _content();
    if (!c) return {};
    Vec2 m = c->get_combined_minimum_size();
    // A scrolled axis needs none of the content's size.
    return {horizontal ? 0.0f : m.x, vertical ? 0.0f : m.y};
}

Vec2 ScrollContainer::max_scroll() const {
    Control* c = _content();
    if (!c) return {};
    // Content 500 high in a view of 200 can scroll 300; content that fits gives 0.
    Vec2 m = c->get_combined_minimum_size();
    return {horizontal ? std::max(0.0f, m.x - get_size().x) : 0.0f,
            vertical ? std::max(0.0f, m.y - get_size().y) : 0.0f};
}

void ScrollContainer::set_scroll(Vec2 s) {
    Vec2 mx = max_scroll();
    Vec2 n{clampf(s.x, 0, mx.x), clampf(s.y, 0, mx.y)};
    if (n == scroll_) return;
    scroll_ = n;
    _layout_children();
}

void ScrollContainer::_layout_children() {
    Control* c = _content();
    if (!c) return;
    Vec2 m = c->get_combined_minimum_size();
    Vec2 size{horizontal ? std::max(m.x, get_size().x) : get_size().x,
              vertical ? std::max(m.y, get_size().y) : get_size().y};
    Vec2 mx = max_scroll();
    // Written directly, as set_scroll() would call back into this method.
    scroll_ = {clampf(scroll_.x, 0, mx.x), clampf(scroll_.y, 0, mx.y)};
    c->_set_layout_rect({-scroll_, size});
}

void ScrollContainer::ensure_visible(const Control& c) {
    if (!is_ancestor_of(&c)) return;
    Rect2 r = c.get_global_rect();
    Rect2 me = get_global_rect();
    // Rectangles are taken at the current scroll, so the overshoot is added to it: with a view
    // from 0 to 100, a control at 120 to 150 scrolls down by 50.
    Vec2 s = scroll_;
    if (r.pos.y < me.pos.y) s.y -= me.pos.y - r.pos.y;
    if (r.end().y > me.end().y) s.y += r.end().y - me.end().y;
    if (r.pos.x < me.pos.x) s.x -= me.pos.x - r.pos.x;
    if (r.end().x > me.end().x) s.x += r.end().x - me.end().x;
    set_scroll(s);
}

void ScrollContainer::gui_input(UiEvent& e) {
    if (e.type == UiEvent::Type::MouseWheel) {
        Vec2 before = scroll_;
        // Wheel up shows what is above.
        set_scroll(scroll_ - Vec2{e.wheel.x, e.wheel.y} * WHEEL_STEP);
        // Left unaccepted at the end of the range, where nothing moved.
        if (!(scroll_ == before)) accept_event();
        return;
    }
    bool press =
        e.type == UiEvent::Type::Touch || (e.type == UiEvent::Type::MouseButton && e.button == UiEvent::LEFT);
    // -2 means no drag; the first pointer keeps the drag and others are ignored until it lifts.
    if (press && e.pressed && drag_pointer_ == -2) {
        drag_pointer_ = e.pointer_id();
        drag_last_ = e.pos;
    } else if (press && !e.pressed && drag_pointer_ == e.pointer_id()) {
        drag_pointer_ = -2;
    } else if ((e.type == UiEvent::Type::TouchDrag || e.type == UiEvent::Type::MouseMotion) &&
               drag_pointer_ == e.pointer_id()) {
        // Subtracted so that content follows the pointer: 10 down lowers the scroll by 10.
        set_scroll(scroll_ - (e.pos - drag_last_));
        drag_last_ = e.pos;
        accept_event();
    }
}

void ScrollContainer::process(float dt) {
    Container::process(dt);
    // Keyboard and gamepad focus moving inside brings its control into view.
    const Control* f = Gui::focused();
    // Acts on a change alone, so the user can scroll away from the focused control afterwards.
    if (f != last_focus_) {
        last_focus_ = f;
        if (f) ensure_visible(*f);
    }
}

} // namespace pexo
