/*
 * Turns mouse and ui_accept input into button signals, keeps the toggle state and draws the
 * result. gui_input feeds both sources into _press_down and _release, which share pressing_ and
 * call _fire on the press or the release, depending on action_mode. _fire flips a toggle button
 * through set_pressed_no_signal, which also switches off the others in its group, and then emits
 * pressed. Drawing derives its look from the current state through draw_mode.
 */
#include "engine/ui/button.h"

#include "engine/gfx/canvas.h"
#include "engine/gfx/font.h"
#include "engine/gfx/texture.h"

#include <algorithm>

namespace pexo {

namespace {

// Style and font colour names per draw mode, in DrawMode order.
struct ModeLook {
    const char* style;
    const char* font_color;
};
constexpr ModeLook LOOKS[] = {
    {"normal", "font_color"},
    {"hover", "font_hover_color"},
    {"pressed", "font_pressed_color"},
    {"hover_pressed", "font_hover_pressed_color"},
    {"disabled", "font_disabled_color"},
};
constexpr float ICON_GAP = 8.0f;

} // namespace

// Skips handles whose button is gone; returns null when none is on.
Button* ButtonGroup::pressed_button() const {
    for (const auto& h : buttons_)
        if (Button* b = h.get(); b && b->is_toggled()) return b;
    return nullptr;
}

void ButtonGroup::_add(Button* b) {
    Handle<Button> h(b);
    if (std::find(buttons_.begin(), buttons_.end(), h) == buttons_.end()) buttons_.push_back(h);
}

// Also drops handles of buttons that no longer exist.
void ButtonGroup::_remove(Button* b) {
    Handle<Button> h(b);
    std::erase_if(buttons_, [&](const Handle<Button>& x) { return x == h || !x.is_valid(); });
}

Button::Button(std::string text) : Control("Button"), text_(std::move(text)) {
    focus_mode = FocusMode::All;
    size_flags_vertical = SIZE_SHRINK_CENTER;
}

Button::~Button() {
    if (group_) group_->_remove(this);
}

// The text determines the minimum size, so a change after the first layout needs a new one.
void Button::set_text(const std::string& source) {
    if (source == text_) return;
    text_ = source;
    if (is_laid_out()) update_layout_from_top();
}

// Holds back pressed, but still emits toggled. The new state is stored before the group is walked,
// and the others are switched off directly rather than through this method, so they emit
// toggled(false) before this button emits toggled(true).
void Button::set_pressed_no_signal(bool on) {
    if (!toggle_mode || toggled_on_ == on) return;
    toggled_on_ = on;
    if (on && group_) {
        for (const auto& h : group_->buttons())
            if (Button* b = h.get(); b && b != this && b->toggled_on_) {
                b->toggled_on_ = false;
                b->toggled.emit(false);
            }
    }
    toggled.emit(on);
}

// Emits pressed after toggled, and just when the state really changes. It does not consult
// allow_unpress, so code can switch off the last active button of a group although a click cannot.
void Button::set_pressed(bool on) {
    if (!toggle_mode || toggled_on_ == on) return;
    set_pressed_no_signal(on);
    pressed.emit();
}

// Leaves the old group before joining the new one. Passing null only leaves; toggle_mode stays as
// it was.
void Button::set_button_group(std::shared_ptr<ButtonGroup> g) {
    if (group_) group_->_remove(this);
    group_ = std::move(g);
    if (group_) {
        group_->_add(this);
        toggle_mode = true;
    }
}

Button::DrawMode Button::draw_mode() const {
    if (disabled) return DrawMode::Disabled;
    bool down = is_pressed();
    if (down) return is_hovered() ? DrawMode::HoverPressed : DrawMode::Pressed;
    return is_hovered() ? DrawMode::Hover : DrawMode::Normal;
}

void Button::_press_down() {
    pressing_ = true;
    button_down.emit();
    if (action_mode == ActionMode::Press) _fire();
}

// Ignores a release without a matching press, such as a mouse button pressed elsewhere. button_up
// is emitted even when the pointer has left, but firing needs a release inside. disabled is read
// after that signal, so a handler that disables the button stops the firing.
void Button::_release(bool inside) {
    if (!pressing_) return;
    pressing_ = false;
    button_up.emit();
    if (action_mode == ActionMode::Release && inside && !disabled) _fire();
}

void Button::_fire() {
    if (toggle_mode) {
        // Clicking the active button of a group that forbids unpressing leaves it on, yet pressed
        // is still emitted below.
        bool keep_on = toggled_on_ && group_ && !group_->allow_unpress;
        if (!keep_on) set_pressed_no_signal(!toggled_on_);
    }
    pressed.emit();
}

void Button::gui_input(UiEvent& e) {
    if (e.type == UiEvent::Type::MouseButton && e.button == UiEvent::LEFT) {
        // Left clicks are consumed even while disabled, unlike ui_accept, which a disabled button
        // leaves alone.
        accept_event();
        if (disabled) {
            // A release still lets go, so a button disabled while held is not stuck down.
            if (!e.pressed && pressing_) {
                pressing_ = false;
                button_up.emit();
            }
            return;
        }
        if (e.pressed)
            _press_down();
        else
            _release(has_point(e.pos));
    } else if (e.type == UiEvent::Type::Action && e.action == "ui_accept") {
        if (disabled) return;
        accept_event();
        // Repeated press events while the key is held do nothing until its release arrives.
        if (e.pressed && !accept_down_) {
            accept_down_ = true;
            _press_down();
        } else if (!e.pressed && accept_down_) {
            accept_down_ = false;
            // A key has no position, so its release counts as inside.
            _release(true);
        }
    }
}

void Button::process(float dt) {
    Control::process(dt);
    // Losing the focus or being hidden in the middle of a keyboard press lets go without firing.
    if (accept_down_ && (!has_focus() || !is_visible_in_tree())) {
        accept_down_ = false;
        _release(false);
    }
}

// Measures with the normal style whatever the draw mode, so hovering or pressing does not change
// the size. Without text the font height still counts, which keeps an empty button as tall as a
// line.
Vec2 Button::get_minimum_size() const {
    StyleBoxRef box = get_theme_stylebox("normal");
    Vec2 m = box ? box->minimum_size() : Vec2{};
    auto font = get_theme_font(get_theme_font_size());
    Vec2 t = font && !text_.empty() ? font->measure(shown_text()) : Vec2{0, font ? font->height() : 0};
    if (icon && !expand_icon) {
        float h = std::max(t.y, 1.0f);
        // Scales the icon to the text height: a 32 by 16 icon beside text 20 high is 20 * 32 / 16
        // = 40 wide, plus the gap. An expanding icon is left out because it adapts to the final
        // size.
        t.x += h * icon->width() / std::max(1, icon->height()) + (text_.empty() ? 0 : ICON_GAP);
    }
    return m + t;
}

void Button::_draw(Canvas& canvas) {
    const ModeLook& look = LOOKS[static_cast<int>(draw_mode())];
    Rect2 r({}, get_size());
    StyleBoxRef box = get_theme_stylebox(look.style);
    // A theme without a hover_pressed style looks pressed rather than normal.
    if (!box && draw_mode() == DrawMode::HoverPressed) box = get_theme_stylebox("pressed");
    if (!box) box = get_theme_stylebox("normal");
    if (box) box->draw(canvas, r);
    if (has_focus() && !disabled)
        if (StyleBoxRef f = get_theme_stylebox("focus")) f->draw(canvas, r);

    Rect2 content = box ? box->content_rect(r) : r;
    int size = get_theme_font_size();
    int outline = static_cast<int>(get_theme_constant("outline_size", 0));
    auto font = get_theme_font(size);
    // Without a font neither icon nor text is drawn; the boxes above already are.
    if (!font) return;
    std::string s = shown_text();
    Vec2 ts = s.empty() ? Vec2{} : font->measure(s);
    float icon_w = 0;
    if (icon) {
        float h = expand_icon ? content.size.y : std::max(ts.y, font->height());
        icon_w = h * icon->width() / std::max(1, icon->height());
    }
    // Icon, gap and text are aligned as one block: icon 20, gap 8 and text 40 make 68, so centring
    // in 100 starts 16 from the left.
    float total = ts.x + icon_w + (icon && !s.empty() ? ICON_GAP : 0);
    float x = alignment == HAlign::Left     ? content.pos.x
              : alignment == HAlign::Center ? content.pos.x + (content.size.x - total) * 0.5f
                                            : content.end().x - total;
    if (icon) {
        float h = expand_icon ? content.size.y : std::max(ts.y, font->height());
        canvas.draw_texture_rect(icon, {{x, content.pos.y + (content.size.y - h) * 0.5f}, {icon_w, h}});
        x += icon_w + (s.empty() ? 0 : ICON_GAP);
    }
    if (s.empty()) return;
    Color col = get_theme_color(look.font_color, get_theme_color("font_color"));
    // The focus colour replaces just the normal one; hover and pressed colours win over it.
    if (has_focus() && draw_mode() == DrawMode::Normal) col = get_theme_color("font_focus_color", col);
    Vec2 pos{x, content.pos.y + (content.size.y - ts.y) * 0.5f};
    if (outline > 0) {
        auto ofont = get_theme_font(size, outline);
        canvas.draw_string_outlined(*font, *ofont, pos, s, col,
                                    get_theme_color("font_outline_color", {0, 0, 0, 1}));
    } else {
        canvas.draw_string(*font, pos, s, col);
    }
}

} // namespace pexo
