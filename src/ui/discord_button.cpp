/*
 * Draws a button with a symbol and text that opens the invite address when pressed.
 * centre_content() picks the font size and the left margin, _restyle() puts that margin into the
 * style boxes and keeps it, and _draw() places symbol and text by it. This runs on ready, on each
 * resize inside the tree and after a language change. Two separate tweens animate the button: one
 * scales it for the pointer, the other pulses its colour while it is visible.
 */
#include "ui/discord_button.h"

#include <algorithm>
#include <cmath>

#include "core/audio_manager.h"
#include "core/loc.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/font.h"
#include "engine/gfx/texture.h"
#include "engine/os.h"
#include "engine/tree.h"
#include "engine/tween.h"
#include "ui/ui_theme.h"

#ifndef PEXO_INVITE_URL
#define PEXO_INVITE_URL "https://pexo.example/community"
#endif

namespace pexo {

const std::string DiscordButton::INVITE_URL = PEXO_INVITE_URL;

namespace {

// One button state: how far the base colour is lightened or darkened, and the opacity of the glow
// around the box.
struct Look {
    const char* style;
    float lighten, darken, glow;
};
constexpr Look LOOKS[] = {
    {"normal", 0, 0, 0.55f},
    {"hover", 0.12f, 0, 0.85f},
    {"pressed", 0, 0.18f, 0.9f},
    {"hover_pressed", 0, 0.18f, 0.9f},
};
constexpr float BORDER_ALPHA = 0.85f, BORDER_W = 3, GLOW_SIZE = 14, GLOW_LIGHTEN = 0.3f;
constexpr float MARGIN_LEFT = 22, MARGIN_RIGHT = 24, ICON_SCALE = 1.25f;
constexpr Color OUTLINE{0.12f, 0.13f, 0.4f};
constexpr int OUTLINE_SIZE = 4;

// Target scale and duration of the answer to one pointer event.
struct Squish {
    float to, seconds;
};
constexpr Squish ENTER{1.06f, 0.12f}, LEAVE{1.0f, 0.18f}, DOWN{0.93f, 0.07f}, UP{1.0f, 0.22f};
// Values above 1 brighten the button, blue a little more than the rest. One round takes 0.9 s up,
// 0.9 s down and 0.6 s of rest, 2.4 s in all.
constexpr Color PULSE_TO{1.12f, 1.12f, 1.18f};
constexpr float PULSE_HALF = 0.9f, PULSE_REST = 0.6f;

} // namespace

DiscordButton::DiscordButton() : Button(TEXT) {
    set_name("discord");
    focus_mode = FocusMode::None;
}

// The size is also set as the minimum, because the fitting reads its width and the corner radius
// its height from there. font_px stays the wanted size, while shown_px may shrink below it.
std::unique_ptr<DiscordButton> DiscordButton::make(Vec2 sz, int fpx) {
    auto b = std::make_unique<DiscordButton>();
    b->custom_minimum_size = sz;
    b->set_size(sz);
    b->font_px = b->shown_px = fpx;
    return b;
}

bool DiscordButton::open_invite() {
    return Os::open_url(INVITE_URL);
}

void DiscordButton::ready() {
    Button::ready();
    // Loaded before centre_content() below, which needs the symbol's proportions to measure the
    // content.
    symbol_ = Texture::load(SYMBOL);
    Handle<Node> me = handle();
    pressed.connect(me, [] {
        if (AudioManager* am = AudioManager::get()) am->play("menu");
        open_invite();
    });
    mouse_entered.connect(me, [this] { _scale_to(ENTER.to, ENTER.seconds); });
    mouse_exited.connect(me, [this] { _scale_to(LEAVE.to, LEAVE.seconds); });
    button_down.connect(me, [this] { _scale_to(DOWN.to, DOWN.seconds); });
    button_up.connect(me, [this] { _scale_to(UP.to, UP.seconds); });
    if (Loc* loc = Loc::get())
        loc->language_changed.connect(me, [this](const std::string&) {
            // The new text is measured once the labels have switched.
            if (Tree* t = tree()) t->call_deferred(handle(), [this] { centre_content(); });
        });
    centre_content();
    _restart_pulse();
}

// Follows font_px and not shown_px, so the symbol keeps its size when the text shrinks. With a
// font of 20 it is 25 high, and a picture of 128 x 96 becomes 33 wide. Without a usable picture a
// square is reserved.
Vec2 DiscordButton::_icon_size() const {
    float h = std::round(static_cast<float>(font_px) * ICON_SCALE);
    if (!symbol_ || symbol_->height() <= 0) return {h, h};
    return {std::round(h * static_cast<float>(symbol_->width()) / static_cast<float>(symbol_->height())), h};
}

// Width of symbol, gap and text at font size px; zero or less means the size now shown.
float DiscordButton::content_width(int px) const {
    int size = px > 0 ? px : shown_px;
    auto font = get_theme_font(size);
    float text_w = font ? font->measure(shown_text()).x : 0;
    return _icon_size().x + ICON_GAP + text_w;
}

void DiscordButton::centre_content() {
    // Starts from the wanted size each time, so a shorter text after a language change can grow
    // back.
    shown_px = font_px;
    float min_w = custom_minimum_size.x;
    if (fit_text && min_w > 0)
        while (shown_px > MIN_FONT && content_width(shown_px) > min_w - FIT_SLACK)
            --shown_px;
    add_font_size_override("font_size", shown_px);
    float w = fit_text && min_w > 0 ? min_w : get_size().x;
    // Content 220 wide in 300 gets a margin of (300 - 220) / 2 = 40. Content 280 wide would get
    // 10, so MARGIN_LEFT keeps it at 22 and it sits right of the middle.
    _restyle(std::max(MARGIN_LEFT, std::floor((w - content_width(shown_px)) / 2)));
    // With a right edge set, the button grows to the left: edge 800 and width 300 give x = 500.
    if (right_edge > 0) set_position({right_edge - get_size().x, get_position().y});
}

void DiscordButton::_restyle(float left) {
    left_margin_ = left;
    // Half the minimum height gives round ends, 30 for a height of 60.
    float radius = custom_minimum_size.y / 2;
    for (const Look& l : LOOKS) {
        auto s = std::make_shared<UiStyleBox>();
        Color fill = BLURPLE;
        if (l.lighten > 0) fill = UITheme::lighten(fill, l.lighten);
        if (l.darken > 0) fill = UITheme::darken(fill, l.darken);
        s->bg_color = fill;
        s->corner_radius = radius;
        s->border_color = Color{1, 1, 1, BORDER_ALPHA};
        s->border_width = BORDER_W;
        s->shadow_color = UITheme::lighten(BLURPLE, GLOW_LIGHTEN).with_alpha(l.glow);
        s->shadow_size = GLOW_SIZE;
        s->set_content_margins(left, MARGIN_RIGHT, 0, 0);
        add_stylebox_override(l.style, s);
    }
    for (const char* c : {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color",
                          "font_focus_color"})
        add_color_override(c, {1, 1, 1, 1});
}

// The text does not count here, so a long translation cannot widen the button; centre_content()
// shrinks the font instead.
Vec2 DiscordButton::get_minimum_size() const {
    return custom_minimum_size;
}

void DiscordButton::_resized() {
    Button::_resized();
    // Sizes set before the button is in the tree are skipped, as ready() does the first centring.
    if (is_inside_tree()) centre_content();
}

void DiscordButton::_draw(Canvas& canvas) {
    // A mode not named here, such as a disabled one, is drawn as "normal".
    DrawMode mode = draw_mode();
    const char* style = mode == DrawMode::Hover          ? "hover"
                        : mode == DrawMode::Pressed      ? "pressed"
                        : mode == DrawMode::HoverPressed ? "hover_pressed"
                                                         : "normal";
    Rect2 r({}, get_size());
    if (StyleBoxRef box = get_theme_stylebox(style)) box->draw(canvas, r);
    Vec2 icon = _icon_size();
    float x = left_margin_;
    if (symbol_) canvas.draw_texture_rect(symbol_, {{x, (r.size.y - icon.y) / 2}, icon});
    x += icon.x + ICON_GAP;
    auto font = get_theme_font(shown_px);
    if (!font) return;
    std::string s = shown_text();
    Vec2 ts = font->measure(s);
    auto ofont = get_theme_font(shown_px, OUTLINE_SIZE);
    canvas.draw_string_outlined(*font, *ofont, {x, (r.size.y - ts.y) / 2}, s, {1, 1, 1, 1}, OUTLINE);
}

void DiscordButton::_scale_to(float to, float duration) {
    if (!is_inside_tree()) return;
    // Stops the running scale, so that two tweens never fight over it; the new one goes on from
    // the scale reached.
    if (Tween* t = scale_.get()) t->kill();
    // Set anew each time, as the size may have changed since.
    pivot_offset = get_size() * 0.5f;
    Tween& tw = create_tween();
    tw.tween_scale(this, {to, to}, duration).set_trans(Trans::Back).set_ease(Ease::Out);
    scale_ = Handle<Tween>(&tw);
}

void DiscordButton::_visibility_changed(bool visible_now) {
    Button::_visibility_changed(visible_now);
    _restart_pulse();
}

void DiscordButton::_restart_pulse() {
    if (Tween* t = pulse_.get()) t->kill();
    pulse_ = {};
    // A pulse cut off halfway would otherwise leave the button tinted.
    self_modulate = {1, 1, 1, 1};
    // Hidden or outside the tree, the pulse stays off; _visibility_changed() comes back here when
    // the button is shown.
    if (!is_inside_tree() || !is_visible_in_tree()) return;
    Tween& tw = create_tween();
    tw.set_loops(0);
    tw.tween_self_modulate(this, PULSE_TO, PULSE_HALF).set_trans(Trans::Sine).set_ease(Ease::InOut);
    tw.tween_self_modulate(this, {1, 1, 1, 1}, PULSE_HALF).set_trans(Trans::Sine).set_ease(Ease::InOut);
    tw.tween_interval(PULSE_REST);
    pulse_ = Handle<Tween>(&tw);
}

bool DiscordButton::pulsing() const {
    return pulse_.is_valid();
}

} // namespace pexo
