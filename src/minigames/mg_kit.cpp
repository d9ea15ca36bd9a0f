/*
 * Builds the pill bar and the give-up button as child widgets, and draws text, bubbles, confetti
 * and pictures straight onto a canvas. The widgets hang under the parent passed in, and the bar
 * re-centres itself through signal connections when its contents change width. The drawing calls
 * take what they need as arguments, so what is drawn later covers what was drawn before. Confetti
 * lives in a list the caller owns: a burst appends to it, a step moves and removes particles, a
 * draw just reads it.
 */
#include "minigames/mg_kit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "core/loc.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/font.h"
#include "engine/gfx/style_box.h"
#include "engine/gfx/texture.h"
#include "engine/random.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "ui/tap_button.h"
#include "ui/ui_theme.h"

namespace pexo {

namespace {

constexpr const char* FONT = "assets/fonts/LilitaOne-Regular.ttf";

// Pill bar.
constexpr float PILL_GAP = 14, BAR_LEFT_OF_CENTRE = 110, BAR_TOP = 16;
constexpr float PILL_RADIUS = 22, PILL_MIN_W = 150;
constexpr Color PILL_BG{0.12f, 0.03f, 0.18f, 0.9f};
constexpr int PILL_TEXT = 30, PILL_OUTLINE = 6;
constexpr float PILL_MARGIN_X = 20, PILL_MARGIN_Y = 6;

// Give-up button: from 228 to 24 px left of the right edge, 18 to 78 px below the top.
constexpr Vec2 QUIT_MIN{200, 60};
constexpr float QUIT_LEFT = -228, QUIT_RIGHT = -24, QUIT_TOP = 18, QUIT_BOTTOM = 78;
constexpr int QUIT_FONT = 24;

// Bubble.
constexpr float TAIL_INSET = 24, TAIL_OUTER = 14, TAIL_INNER = 10, TAIL_LIFT = 5;
constexpr float BUBBLE_RADIUS = 18, BUBBLE_BORDER = 3;

// Confetti.
constexpr Color CONFETTI_COLOURS[] = {
    {1, 0.35f, 0.75f}, {1, 0.85f, 0.25f}, {0.35f, 0.85f, 1}, {0.5f, 1, 0.5f}, {0.8f, 0.5f, 1},
};
// Gravity is in px/s² and spin in rad/s, but drag is a factor per step: after 60 steps about 40 %
// of the starting speed is left.
constexpr float CONFETTI_GRAVITY = 900, CONFETTI_DRAG = 0.985f, CONFETTI_SPIN = 8;
constexpr float CONFETTI_MIN_W = 1.5f;

std::shared_ptr<Font> font(int size, int outline = 0) {
    return Font::get(FONT, std::max(1, size), outline);
}

// Boxes are cached by the eight colour components. The returned reference stays valid because map
// nodes don't move and nothing is erased; in turn, a colour that changes every frame would add an
// entry per shade.
const StyleBox& bubble_box(Color fill, Color border) {
    static std::map<std::tuple<float, float, float, float, float, float, float, float>, StyleBox> cache;
    auto key = std::make_tuple(fill.r, fill.g, fill.b, fill.a, border.r, border.g, border.b, border.a);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    StyleBox s;
    s.bg = fill;
    s.border = border;
    s.set_border_width_all(BUBBLE_BORDER);
    s.set_corner_radius_all(BUBBLE_RADIUS);
    s.shadow_size = 0;
    return cache.emplace(key, s).first->second;
}

} // namespace

std::vector<Label*> MgKit::top_bar(Control& parent, int n) {
    auto* row = parent.add<HBoxContainer>();
    row->set_name("PillBar");
    row->add_constant_override("separation", PILL_GAP);
    row->mouse_filter = Control::MouseFilter::Ignore;
    // Both anchors sit at the parent's middle, so the left and right offsets set below are
    // measured from there.
    row->anchor_left = row->anchor_right = 0.5f;
    row->offset_top = BAR_TOP;
    std::vector<Label*> out;
    for (int i = 0; i < n; ++i) {
        auto* pill = row->add<PanelContainer>();
        auto box = UITheme::neon_box(PILL_RADIUS, PINK, PILL_BG);
        box->set_content_margins(PILL_MARGIN_X, PILL_MARGIN_X, PILL_MARGIN_Y, PILL_MARGIN_Y);
        pill->add_stylebox_override("panel", box);
        pill->mouse_filter = Control::MouseFilter::Ignore;
        Label* l =
            static_cast<Label*>(pill->add_child(UITheme::label("", PILL_TEXT, {1, 1, 1, 1}, PILL_OUTLINE)));
        l->horizontal_alignment = HAlign::Center;
        l->custom_minimum_size = {PILL_MIN_W, 0};
        l->mouse_filter = Control::MouseFilter::Ignore;
        // Pills show filled formats, already translated.
        l->auto_translate = false;
        out.push_back(l);
    }
    // Centred on a point left of the screen's centre, whatever the pills' widths.
    auto centre = [row] {
        // With pills 500 px wide in total, the offsets become -360 and 140, whose middle is -110.
        // The width comes from the contents and not from the offsets, so running this again from a
        // resize gives the same result.
        float w = row->get_combined_minimum_size().x;
        row->offset_left = -BAR_LEFT_OF_CENTRE - w / 2;
        row->offset_right = row->offset_left + w;
    };
    centre();
    // A longer text widens its label, which has to shift the whole row; hence the labels are
    // watched as well as the row.
    row->resized.connect(row->handle(), centre);
    for (Label* l : out)
        l->resized.connect(row->handle(), centre);
    return out;
}

// Does nothing for a label that isn't directly inside a panel container, or when the border
// already has the colour, so calling it every frame makes no new boxes.
void MgKit::pill_color(Label& label, Color c) {
    auto* pill = dynamic_cast<PanelContainer*>(label.parent());
    if (!pill) return;
    StyleBoxRef box = pill->get_theme_stylebox("panel");
    if (!box || box->border_color == c) return;
    // The change goes into a copy, so anything else holding the old box keeps its colours. The
    // shadow takes the new hue at its old opacity.
    auto changed = box->duplicate();
    changed->border_color = c;
    changed->shadow_color = c.with_alpha(box->shadow_color.a);
    pill->add_stylebox_override("panel", changed);
}

TapButton* MgKit::quit_button(Control& parent, std::function<void()> on_quit) {
    auto* b = parent.add<TapButton>(QUIT_TEXT);
    b->set_name("QuitButton");
    b->custom_minimum_size = QUIT_MIN;
    b->add_font_size_override("font_size", QUIT_FONT);
    UITheme::style_hud_button(*b, false);
    // Keys and pads throw and serve: the focus never lands on giving up.
    b->focus_mode = Control::FocusMode::None;
    b->anchor_left = b->anchor_right = 1.0f;
    b->offset_left = QUIT_LEFT;
    b->offset_right = QUIT_RIGHT;
    b->offset_top = QUIT_TOP;
    b->offset_bottom = QUIT_BOTTOM;
    b->pressed.connect(b->handle(), [f = std::move(on_quit)] {
        if (f) f();
    });
    return b;
}

// Measures with the plain font, as text_raw does for centring, so the outline's extra width isn't
// counted.
float MgKit::text_width(const std::string& shown, int size) {
    auto f = font(size);
    return f ? f->line_width(shown) : 0.0f;
}

void MgKit::text_raw(Canvas& canvas, Vec2 at, const std::string& shown, int size, Color color, bool centred,
                     Color outline, bool with_outline) {
    if (shown.empty() || size <= 0) return;
    auto f = font(size);
    if (!f) return;
    float x = centred ? at.x - f->line_width(shown) / 2 : at.x;
    // Subtracting the ascent turns the wanted baseline into the top of the line. At size 40 the
    // baseline lies 14 px below at.y, which puts the letters roughly around that point.
    Vec2 pos{x, at.y + 0.35f * static_cast<float>(size) - f->ascent()};
    if (!with_outline) {
        canvas.draw_string(*f, pos, shown, color);
        return;
    }
    // The outline grows with the text but never drops under 4: size 48 gives 8, size 20 would give
    // 3 and gets 4.
    auto of = font(size, std::max(4, size / 6));
    if (!of) return;
    canvas.draw_string_outlined(*f, *of, pos, shown, color, outline);
}

void MgKit::text(Canvas& canvas, Vec2 at, const std::string& s, int size, Color color, bool centred,
                 Color outline) {
    text_raw(canvas, at, Loc::t(s), size, color, centred, outline);
}

// The box must be at least 48 px wide, since std::clamp needs its lower bound not above its upper
// one. For a box from 100 to 300 and a tip at 90 the result is 124.
float MgKit::tail_x(Rect2 box, Vec2 tip) {
    return std::clamp(tip.x, box.pos.x + TAIL_INSET, box.end().x - TAIL_INSET);
}

// The order makes one joined outline: the border-coloured tail goes under the box, then a smaller
// tail in the fill colour covers the box's border where the two meet. Its tip ends 5 px higher,
// which leaves a rim of border at the point. This works for a tip below the box.
void MgKit::bubble(Canvas& canvas, Rect2 box, Vec2 tip, Color fill, Color border) {
    float x = tail_x(box, tip);
    float bottom = box.end().y;
    canvas.draw_polygon({{x - TAIL_OUTER, bottom - 3}, {x + TAIL_OUTER, bottom - 3}, tip}, border);
    canvas.draw_style_box(bubble_box(fill, border), box);
    canvas.draw_polygon(
        {{x - TAIL_INNER, bottom - 4}, {x + TAIL_INNER, bottom - 4}, tip - Vec2{0, TAIL_LIFT}}, fill);
}

// Screen y grows downwards, so the negative angles throw upwards, in a fan that stays 9 degrees
// clear of the horizontal. With up at 700 the speeds run from 245 to 700 px/s.
void MgKit::confetti_burst(std::vector<Confetti>& list, Vec2 at, int n, float up) {
    Rng& rng = Rng::shared();
    constexpr float PI = static_cast<float>(M_PI);
    constexpr size_t COLOURS = std::size(CONFETTI_COLOURS);
    for (int i = 0; i < n; ++i) {
        Confetti c;
        c.p = at;
        float a = rng.randf_range(-0.95f * PI, -0.05f * PI);
        float speed = rng.randf_range(0.35f * up, up);
        c.v = Vec2{std::cos(a), std::sin(a)} * speed;
        c.c = CONFETTI_COLOURS[static_cast<size_t>(i) % COLOURS];
        c.r = rng.randf_range(0, 2 * PI);
        c.s = rng.randf_range(5, 10);
        c.life = rng.randf_range(1.2f, 2.0f);
        list.push_back(c);
    }
}

void MgKit::confetti_step(std::vector<Confetti>& list, float dt) {
    for (Confetti& c : list) {
        // Velocity changes before position, so a particle already moves with this step's gravity.
        // Dead ones are removed after the loop, as erasing inside it would invalidate the
        // iteration.
        c.v.y += CONFETTI_GRAVITY * dt;
        // Once per step whatever its length: the flutter is part of the look.
        c.v = c.v * CONFETTI_DRAG;
        c.p = c.p + c.v * dt;
        c.r += CONFETTI_SPIN * dt;
        c.life -= dt;
    }
    std::erase_if(list, [](const Confetti& c) { return c.life <= 0; });
}

float MgKit::confetti_alpha(const Confetti& c) {
    return std::clamp(2 * c.life, 0.0f, 1.0f);
}

void MgKit::confetti_draw(Canvas& canvas, const std::vector<Confetti>& list) {
    for (const Confetti& c : list) {
        // The width follows the cosine of the rotation, so a flat slip seems to tumble: size 8 is
        // 8 by 4 px face on. Edge on it keeps 1.5 px instead of vanishing.
        float w = std::max(CONFETTI_MIN_W, c.s * std::fabs(std::cos(c.r)));
        float h = c.s / 2;
        canvas.draw_rect({c.p - Vec2{w / 2, h / 2}, {w, h}}, c.c.with_alpha(confetti_alpha(c)));
    }
}

// A null or zero-height picture draws nothing and returns an empty rectangle at foot, so callers
// needn't check their textures first.
Rect2 MgKit::sprite(Canvas& canvas, const std::shared_ptr<Texture>& tex, Vec2 foot, float h, bool mirror,
                    Color tint) {
    if (!tex || tex->height() <= 0) return {foot, {}};
    float w = h * static_cast<float>(tex->width()) / static_cast<float>(tex->height());
    Rect2 r{foot.x - w / 2, foot.y - h, w, h};
    canvas.draw_texture_rect(tex, r, tint, mirror);
    return r;
}

Vec2 MgKit::local(const Control& control, Vec2 screen) {
    return control.to_local(screen);
}

} // namespace pexo
