/*
 * Keeps a number within a range and turns pointer positions into that number, and the number back
 * into a drawn position. Pointer and key input both end in set_value, which snaps the number and
 * signals real changes. _value_at and _draw share the same grabber-width geometry, so apart from
 * snapping the grabber's centre sits under the pointer. drag_pointer_ ties a drag to the pointer
 * that began it until that pointer is released.
 */
#include "engine/ui/slider.h"

#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"

#include <cmath>

namespace pexo {

namespace {
constexpr float DEFAULT_GRABBER = 16.0f;
constexpr float MIN_WIDTH = 48.0f;
} // namespace

HSlider::HSlider() : Control("HSlider") {
    focus_mode = FocusMode::All;
    size_flags_vertical = SIZE_SHRINK_CENTER;
}

// Steps count from min_value, not from zero: with range 5..100 and step 10, 17 becomes 15. The
// second clamp matters when the range is no whole number of steps: in 0..10 with step 4, 10 rounds
// to 12 and is brought back to 10.
float HSlider::_snap(float v) const {
    v = clampf(v, min_value, max_value);
    if (step > 0) v = min_value + std::round((v - min_value) / step) * step;
    return clampf(v, min_value, max_value);
}

void HSlider::set_value_no_signal(float v) {
    value_ = _snap(v);
}

void HSlider::set_value(float v) {
    float nv = _snap(v);
    // Compared after snapping, so a drag that stays within one step emits nothing.
    if (nv == value_) return;
    value_ = nv;
    value_changed.emit(value_);
}

float HSlider::ratio() const {
    return max_value > min_value ? (value_ - min_value) / (max_value - min_value) : 0.0f;
}

float HSlider::_grabber_width() const {
    auto g = get_theme_icon("grabber");
    return g ? float(g->width()) : DEFAULT_GRABBER;
}

float HSlider::_value_at(float x) const {
    float gw = _grabber_width();
    // The grabber's centre travels from half its width to half its width before the right end. At
    // width 116 with a 16 wide grabber the span is 100, and x = 58 gives 0.5. The minimum of 1
    // keeps the division valid on a very narrow slider.
    float span = std::max(1.0f, get_size().x - gw);
    float r = clampf((x - gw * 0.5f) / span, 0, 1);
    return min_value + r * (max_value - min_value);
}

void HSlider::gui_input(UiEvent& e) {
    if (!editable) return;
    bool press = (e.type == UiEvent::Type::MouseButton && e.button == UiEvent::LEFT && !e.emulated) ||
                 e.type == UiEvent::Type::Touch;
    if (press) {
        accept_event();
        // While one pointer drags, presses of others are swallowed but change nothing.
        if (e.pressed && drag_pointer_ == -2) {
            drag_pointer_ = e.pointer_id();
            set_value(_value_at(e.pos.x));
        } else if (!e.pressed && drag_pointer_ == e.pointer_id()) {
            drag_pointer_ = -2;
            drag_ended.emit(true);
        }
    } else if ((e.type == UiEvent::Type::MouseMotion || e.type == UiEvent::Type::TouchDrag) &&
               drag_pointer_ == e.pointer_id()) {
        accept_event();
        set_value(_value_at(e.pos.x));
    } else if (e.type == UiEvent::Type::Action && e.pressed &&
               (e.action == "ui_left" || e.action == "ui_right")) {
        accept_event();
        // Without a step, a key press moves a twentieth of the range.
        float s = step > 0 ? step : (max_value - min_value) / 20.0f;
        set_value(value_ + (e.action == "ui_left" ? -s : s));
    }
}

Vec2 HSlider::get_minimum_size() const {
    StyleBoxRef track = get_theme_stylebox("slider");
    auto g = get_theme_icon("grabber");
    float h = std::max(track ? track->minimum_size().y : 8.0f, g ? float(g->height()) : DEFAULT_GRABBER);
    return {MIN_WIDTH, h};
}

void HSlider::_draw(Canvas& canvas) {
    Vec2 size = get_size();
    StyleBoxRef track = get_theme_stylebox("slider");
    float th = track ? track->minimum_size().y : 8.0f;
    Rect2 tr(0, (size.y - th) * 0.5f, size.x, th);
    if (track)
        track->draw(canvas, tr);
    else
        canvas.draw_rect(tr, {0.3f, 0.3f, 0.3f, 1});
    bool hi = has_focus() || is_hovered() || drag_pointer_ != -2;
    float gw = _grabber_width();
    float gx = gw * 0.5f + ratio() * std::max(0.0f, size.x - gw);
    StyleBoxRef area = get_theme_stylebox(hi ? "grabber_area_highlight" : "grabber_area");
    // The filled part ends at the grabber's centre, which covers its edge.
    if (area && gx > 0) area->draw(canvas, {tr.pos, {gx, tr.size.y}});
    auto g = get_theme_icon(hi ? "grabber_highlight" : "grabber");
    if (!g) g = get_theme_icon("grabber");
    if (g) {
        Vec2 gs{float(g->width()), float(g->height())};
        canvas.draw_texture(g, Vec2{gx, size.y * 0.5f} - gs * 0.5f);
    } else {
        canvas.draw_circle({gx, size.y * 0.5f}, DEFAULT_GRABBER * 0.5f, {1, 1, 1, 1});
    }
}

} // namespace pexo
