/*
 * Builds the interface's look from numbers: style boxes for buttons and panels, a whole theme,
 * outlined labels, and round pictures computed pixel by pixel. Variants such as hover or pressed
 * start from a fresh or duplicated box that is then altered, so a change to one state doesn't
 * reach another. The pixel functions fill a float picture, and to_texture packs it into bytes as
 * the last step, which lets the pixels be examined without creating a texture.
 */
#include "ui/ui_theme.h"

#include "engine/gfx/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_event.h"

#include <cmath>

namespace pexo {

namespace {

struct ButtonLook {
    float radius = 22, border = 3;
    Sides margins{26, 26, 12, 12};
    Color shadow{0, 0, 0, 0.35f};
    float shadow_size = 6;
    Vec2 shadow_offset{0, 4};
};
constexpr ButtonLook BUTTON;
constexpr Color PRESSED_FILL{0.12f, 0.5f, 0.68f};
constexpr Color DISABLED_FILL{0.2f, 0.17f, 0.3f};
constexpr Color DISABLED_BORDER{0.42f, 0.38f, 0.55f};
constexpr Color DISABLED_TEXT{0.75f, 0.72f, 0.75f};
constexpr Color BUTTON_OUTLINE{0.25f, 0.04f, 0.22f};
constexpr Color LABEL_OUTLINE{0.12f, 0.03f, 0.1f};
constexpr int DEFAULT_FONT_SIZE = 28;
constexpr Color SLIDER_TRACK{0.2f, 0.16f, 0.34f};
constexpr int GRABBER = 30, GRABBER_HI = 34;

// Each call returns a box of its own, which is why make() can go on to change the border and
// shadow of the pressed and disabled ones without touching the normal one.
StyleBoxRef button_box(Color fill, Color border) {
    auto s = std::make_shared<UiStyleBox>();
    s->bg_color = fill;
    s->corner_radius = BUTTON.radius;
    s->border_width = BUTTON.border;
    s->border_color = border;
    s->content_margin = BUTTON.margins;
    s->shadow_color = BUTTON.shadow;
    s->shadow_size = BUTTON.shadow_size;
    s->shadow_offset = BUTTON.shadow_offset;
    return s;
}

std::shared_ptr<Texture> to_texture(const UITheme::Pixels& p) {
    std::vector<uint8_t> rgba(p.px.size() * 4);
    // Clamping comes before the cast because lightened or blended channels may leave the 0 to 1
    // range, which a byte can't hold: 1.2 becomes 255, and 0.5 gives 127.5, rounded to 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(clampf(v, 0, 1) * 255.0f)); };
    for (size_t i = 0; i < p.px.size(); ++i) {
        rgba[i * 4 + 0] = byte(p.px[i].r);
        rgba[i * 4 + 1] = byte(p.px[i].g);
        rgba[i * 4 + 2] = byte(p.px[i].b);
        rgba[i * 4 + 3] = byte(p.px[i].a);
    }
    return Texture::from_pixels(p.w, p.h, rgba.data());
}

} // namespace

Color UITheme::lighten(Color c, float a) {
    return c.lightened(a);
}
Color UITheme::darken(Color c, float a) {
    return c.darkened(a);
}
Color UITheme::blend(Color c, Color to, float a) {
    // Only the colour channels move; the alpha of the target is ignored. Blending a red of 0.4
    // towards 1 by 0.3 gives 0.4 + 0.6 * 0.3 = 0.58.
    return {c.r + (to.r - c.r) * a, c.g + (to.g - c.g) * a, c.b + (to.b - c.b) * a, c.a};
}

ThemeRef UITheme::make() {
    auto th = std::make_shared<Theme>();
    th->default_font_size = DEFAULT_FONT_SIZE;
    const Color white{1, 1, 1, 1};

    th->set_stylebox("Button", "normal", button_box(PINK, LAVENDER));
    th->set_stylebox("Button", "hover", button_box(lighten(PINK, 0.12f), blend(CYAN, white, 0.3f)));
    auto pressed = button_box(PRESSED_FILL, blend(CYAN, white, 0.45f));
    pressed->border_width = 4;
    pressed->shadow_color = CYAN.with_alpha(0.45f);
    pressed->shadow_size = 12;
    // Without an offset the larger cyan shadow surrounds the button evenly and reads as a glow,
    // not as a drop shadow.
    pressed->shadow_offset = {};
    th->set_stylebox("Button", "pressed", pressed);
    th->set_stylebox("Button", "hover_pressed", pressed->duplicate());
    auto disabled = button_box(DISABLED_FILL, DISABLED_BORDER);
    disabled->shadow_size = 0;
    disabled->shadow_color = {0, 0, 0, 0};
    th->set_stylebox("Button", "disabled", disabled);
    auto focus = std::make_shared<UiStyleBox>();
    // Only the ring is drawn, 3 px outside the button, so the fill of the state beneath stays
    // visible.
    focus->draw_center = false;
    focus->corner_radius = 24;
    focus->border_color = CYAN;
    focus->border_width = 3;
    focus->set_expand_all(3);
    focus->shadow_size = 0;
    th->set_stylebox("Button", "focus", focus);

    for (const char* n : {"font_color", "font_pressed_color", "font_hover_color", "font_hover_pressed_color",
                          "font_focus_color"})
        th->set_color("Button", n, white);
    th->set_color("Button", "font_disabled_color", DISABLED_TEXT);
    th->set_color("Button", "font_outline_color", BUTTON_OUTLINE);
    th->set_constant("Button", "outline_size", 6);

    th->set_color("Label", "font_outline_color", darken(NIGHT, 0.4f));

    auto panel = glass_panel(26);
    // Replaces the wider margins that glass_panel sets for its direct callers.
    panel->set_content_margins(34, 34, 26, 26);
    th->set_stylebox("PanelContainer", "panel", panel);

    auto track = std::make_shared<UiStyleBox>();
    track->bg_color = SLIDER_TRACK;
    track->corner_radius = 8;
    track->set_content_margins(0, 0, 8, 8);
    th->set_stylebox("HSlider", "slider", track);
    auto area = std::make_shared<UiStyleBox>();
    area->bg_color = lighten(PINK, 0.15f);
    area->corner_radius = 10;
    th->set_stylebox("HSlider", "grabber_area", area);
    th->set_stylebox("HSlider", "grabber_area_highlight", area->duplicate());
    // Icons are registered as functions, so the pictures are made when a factory is called, not
    // while the theme is built. The second one captures white by value because that local is gone
    // once make() returns.
    th->set_icon_factory("HSlider", "grabber", [] { return to_texture(disc_pixels(GRABBER, CYAN)); });
    th->set_icon_factory("HSlider", "grabber_highlight",
                         [white] { return to_texture(disc_pixels(GRABBER_HI, blend(CYAN, white, 0.4f))); });
    return th;
}

std::unique_ptr<Label> UITheme::label(const std::string& text, int size, Color color, int outline) {
    auto l = std::make_unique<Label>(text);
    l->add_font_size_override("font_size", size);
    l->add_color_override("font_color", color);
    l->add_constant_override("outline_size", static_cast<float>(outline));
    l->add_color_override("font_outline_color", LABEL_OUTLINE);
    return l;
}

// Copies the normal box as it is now, so call this after the normal style is in place; later
// changes to it don't reach the hover copy.
void UITheme::hover_apart(Button& button) {
    StyleBoxRef normal = button.get_theme_stylebox("normal");
    if (!normal) return;
    auto hover = normal->duplicate();
    hover->bg_color = lighten(normal->bg_color, 0.12f);
    button.add_stylebox_override("hover", hover);
}

StyleBoxRef UITheme::neon_box(float radius, Color border, Color bg) {
    auto s = std::make_shared<UiStyleBox>();
    s->bg_color = bg;
    s->corner_radius = radius;
    s->border_color = border;
    s->border_width = 3;
    s->shadow_color = border.with_alpha(0.45f);
    s->shadow_size = 0;
    s->set_content_margins(14, 14, 8, 10);
    return s;
}

StyleBoxRef UITheme::glass_panel(float radius) {
    auto s = std::make_shared<UiStyleBox>();
    s->bg_color = {0.07f, 0.035f, 0.15f, 0.94f};
    s->corner_radius = radius;
    s->border_color = {1.0f, 0.45f, 0.86f};
    s->border_width = 3;
    s->set_content_margins(40, 40, 30, 30);
    s->shadow_color = {0.9f, 0.2f, 0.75f, 0.28f};
    s->shadow_size = 14;
    s->anti_aliased = true;
    return s;
}

void UITheme::style_hud_button(Button& button, bool fill) {
    auto normal = neon_box(16, {1, 0.45f, 0.85f});
    // The fill and margins must be final before the duplicates below are taken, since hover,
    // pressed and focus inherit them. Focus looks the same as hover here.
    normal->bg_color = fill ? Color{0.85f, 0.2f, 0.55f, 0.92f} : Color{0.12f, 0.04f, 0.18f, 0.88f};
    normal->set_content_margins(12, 12, 4, 4);
    auto hover = normal->duplicate();
    hover->bg_color = lighten(normal->bg_color, 0.15f);
    auto pressed = normal->duplicate();
    pressed->bg_color = {1, 0.45f, 0.8f, 0.95f};
    button.add_stylebox_override("normal", normal);
    button.add_stylebox_override("hover", hover);
    button.add_stylebox_override("pressed", pressed);
    button.add_stylebox_override("focus", hover->duplicate());
}

UITheme::Pixels UITheme::round_button_pixels(int size, Color c, bool pressed) {
    Pixels out{size, size, std::vector<Color>(static_cast<size_t>(size * size))};
    const float s = static_cast<float>(size), r = s / 2.0f;
    // The rim is 4.5% of the size but at least 4 px. At size 100, r is 50 and w is 4.5: the rim
    // covers distances 45.5 to 50, the dark ring 42.5 to 45.5, and the face the rest.
    const float w = std::max(4.0f, 0.045f * s);
    const Color rim = lighten(c, 0.45f);
    const Color white{1, 1, 1, 1};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from pixel centres, which keeps the circle symmetric: at
            // size 100 the first column lies at -49.5 and the last at 49.5.
            Vec2 v{x + 0.5f - r, y + 0.5f - r};
            float d = v.length();
            Color col{0, 0, 0, 0};
            if (d > r) {
                col = {0, 0, 0, 0};
            } else if (d > r - w) {
                col = rim.with_alpha(0.98f);
            } else if (d > r - w - 3) {
                col = darken(c, 0.55f).with_alpha(0.95f);
            } else {
                // The face is built in layers, and their order matters as each works on the
                // previous colour. First it is lightened by 18% at the centre, falling to nothing
                // at the edge, then darkened downwards from 0.2 r above the centre to the full 32%
                // at 0.8 r below it.
                col = lighten(c, 0.18f * (1 - d / r));
                col = darken(col, 0.32f * clampf(v.y / r + 0.2f, 0, 1));
                col.a = 0.93f;
                // A glossy ellipse centred 0.42 r above the middle: at size 100 it reaches 31 px
                // sideways and 17 px up and down, fading from 38% white to none at its border.
                Vec2 g{v.x / (0.62f * r), (v.y + 0.42f * r) / (0.34f * r)};
                if (g.length() < 1) col = blend(col, white, 0.38f * (1 - g.length()));
                // e rises from 0 to 1 over the outer band of the face, at size 100 from distance
                // 33.5 to 42.5, and tints it with up to 45% of the rim colour.
                float e = (d - (r - w - 3 - 0.09f * s)) / (0.09f * s);
                if (e > 0) col = blend(col, rim, 0.45f * clampf(e, 0, 1));
                if (pressed) col = lighten(col, 0.22f);
            }
            // Softens the outermost pixel: at distance r - 0.5 half the alpha remains. Multiplying
            // keeps the alpha already chosen for the rim, ring or face.
            col.a *= clampf(r - d, 0, 1);
            out.px[static_cast<size_t>(y * size + x)] = col;
        }
    }
    return out;
}

std::shared_ptr<Texture> UITheme::round_button_tex(int size, Color color, bool pressed) {
    return to_texture(round_button_pixels(size, color, pressed));
}

UITheme::Pixels UITheme::disc_pixels(int size, Color c) {
    Pixels out{size, size, std::vector<Color>(static_cast<size_t>(size * size))};
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = Vec2{x + 0.5f - r, y + 0.5f - r}.length();
            Color col = d >= r - 3 ? blend(c, NIGHT, 0.6f) : c;
            // Alpha is assigned, not multiplied as in the round button, so that of c has no
            // effect. At size 30 the ring starts at distance 12 and the edge fades from 14 to 15.
            col.a = clampf(r - d, 0, 1);
            out.px[static_cast<size_t>(y * size + x)] = col;
        }
    }
    return out;
}

bool UITheme::is_tap(const UiEvent& e) {
    return e.is_tap();
}

} // namespace pexo
