/*
 * Checks the theme's colour maths, the pixels of its drawn buttons and discs, the rule for what
 * counts as a tap, and the style factories. Colours are compared channel by channel with values
 * worked out by hand, and the pixel tests read single positions whose distance from the centre is
 * known. The last test styles a real control and so runs on the UiTest fixture, while the others
 * call UITheme directly.
 */
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_event.h"
#include "ui/ui_theme.h"
#include "ui_fixture.h"

#include <cmath>

namespace pexo::test {
namespace {

// A failure is reported at these lines and not at the caller's, so what has to name the case.
void expect_color(const Color& got, const Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

TEST(UIThemeTest, ColourOperationsKeepAlpha) {
    const Color c{0.2f, 0.6f, 1.0f, 0.5f};
    // Lighten moves a channel towards 1: 0.2 + 0.8 * 0.5 = 0.6. Darken scales it towards 0: 0.6 *
    // 0.5 = 0.3. Blend mixes by its share: 0.6 * 0.75 + 0 * 0.25 = 0.45. Alpha stays 0.5 even in a
    // full blend with an opaque colour.
    struct Case {
        const char* what;
        Color got, want;
    } cases[] = {
        {"lighten 0.5", UITheme::lighten(c, 0.5f), {0.6f, 0.8f, 1.0f, 0.5f}},
        {"lighten 0", UITheme::lighten(c, 0), c},
        {"darken 0.5", UITheme::darken(c, 0.5f), {0.1f, 0.3f, 0.5f, 0.5f}},
        {"darken 1", UITheme::darken(c, 1), {0, 0, 0, 0.5f}},
        {"blend 0.25", UITheme::blend(c, {1, 0, 0, 1}, 0.25f), {0.4f, 0.45f, 0.75f, 0.5f}},
        {"blend 1", UITheme::blend(c, {1, 0, 0, 1}, 1), {1, 0, 0, 0.5f}},
    };
    for (const Case& k : cases)
        expect_color(k.got, k.want, k.what);
}

TEST(UIThemeTest, RoundButtonRimRingAndEdge) {
    const Color c = UITheme::PINK;
    const Color rim = UITheme::lighten(c, 0.45f).with_alpha(0.98f);
    const Color ring = UITheme::darken(c, 0.55f).with_alpha(0.95f);
    // Samples along the middle row, where a pixel's distance from the centre is |x + 0.5 - r|.
    struct Case {
        int size, x;
        Color want;
        const char* what;
    } cases[] = {
        {120, 4, rim, "120: d 55.5 inside the 5.4 px rim"},
        {120, 5, ring, "120: d 54.5 just past the rim"},
        {120, 1, rim, "120: d 58.5 opaque rim"},
        {60, 3, rim, "60: d 26.5 inside the 4 px rim"},
        {60, 4, ring, "60: d 25.5 past the rim"},
    };
    for (const Case& k : cases) {
        auto px = UITheme::round_button_pixels(k.size, c, false);
        expect_color(px.at(k.x, k.size / 2), k.want, k.what);
    }
    // Pixel (0, 60) is hypot(59.5, 0.5) = 59.502 from the centre. That leaves a coverage of 0.498,
    // so its alpha is about 0.488. The corner is 84.1 away, well outside the radius of 60.
    auto px = UITheme::round_button_pixels(120, c, false);
    // The outermost pixel is half covered: the rim at half its alpha.
    expect_color(px.at(0, 60), rim.with_alpha(0.98f * (60 - std::hypot(59.5f, 0.5f))), "anti-aliased edge");
    EXPECT_EQ(px.at(0, 0).a, 0.0f);
    // The body is 0.93 opaque, lighter when pressed, and the gloss sits above the centre.
    auto pressed = UITheme::round_button_pixels(120, c, true);
    const Color& mid = px.at(60, 60);
    EXPECT_NEAR(mid.a, 0.93f, 1e-4f);
    EXPECT_GT(pressed.at(60, 60).r + pressed.at(60, 60).g, mid.r + mid.g);
    EXPECT_GT(px.at(60, 36).g, px.at(60, 84).g);
}

TEST(UIThemeTest, DiscHasDarkRingAndTransparentOutside) {
    // The radius is 15, so x 2 on the middle row is 12.5 from the centre and falls in the ring,
    // while the corner at 20.5 is outside.
    auto px = UITheme::disc_pixels(30, UITheme::CYAN);
    expect_color(px.at(15, 15), UITheme::CYAN, "centre");
    Color ring = UITheme::blend(UITheme::CYAN, UITheme::NIGHT, 0.6f);
    expect_color(px.at(2, 15), ring.with_alpha(1.0f), "ring d 12.5");
    EXPECT_EQ(px.at(0, 0).a, 0.0f);
}

// One tap can arrive twice, as the real event and as a copy made from it. Accepting only the real
// one makes it count once, whichever device it came from.
TEST(UIThemeTest, IsTapOnlyForRealPresses) {
    struct Case {
        UiEvent e;
        bool tap;
        const char* what;
    } cases[] = {
        {UiEvent::touch(0, {10, 10}, true), true, "touch press"},
        {UiEvent::touch(0, {10, 10}, false), false, "touch release"},
        {UiEvent::touch(0, {10, 10}, true, true), false, "touch made from the mouse"},
        {UiEvent::mouse_button({10, 10}, true), true, "left mouse press"},
        {UiEvent::mouse_button({10, 10}, true, UiEvent::LEFT, true), false, "left press made from a touch"},
        {UiEvent::mouse_button({10, 10}, true, UiEvent::RIGHT), false, "right press"},
        {UiEvent::mouse_button({10, 10}, false), false, "mouse release"},
        {UiEvent::drag(0, {10, 10}), false, "drag"},
        {UiEvent::ui_action("ui_accept"), false, "action"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(UITheme::is_tap(k.e), k.tap) << k.what;
}

TEST(UIThemeTest, FactoriesBuildIndependentStyles) {
    // Each call has to return a new box. With a shared one, the changes to a below would show up
    // in b and in every other panel.
    auto a = UITheme::neon_box(), b = UITheme::neon_box();
    a->bg_color = {1, 0, 0, 1};
    a->content_margin.left = 99;
    EXPECT_EQ(b->bg_color, Color(0.1f, 0.03f, 0.15f, 0.82f));
    EXPECT_EQ(b->content_margin, (Sides{14, 14, 8, 10}));
    expect_color(b->shadow_color, Color{1, 0.4f, 0.82f, 0.45f}, "neon shadow is the border at 0.45");
    EXPECT_EQ(b->shadow_size, 0.0f);

    // The same rule for whole themes: boxes are reached through pointers, so two themes sharing
    // one would both end up with radius 1.
    auto t1 = UITheme::make(), t2 = UITheme::make();
    (*t1->stylebox("Button", "normal"))->corner_radius = 1;
    EXPECT_EQ((*t2->stylebox("Button", "normal"))->corner_radius, 22.0f);
    EXPECT_EQ(t1->default_font_size, 28);
    expect_color(*t1->color("Button", "font_disabled_color"), {0.75f, 0.72f, 0.75f, 1}, "disabled text");
    EXPECT_EQ((*t1->stylebox("PanelContainer", "panel"))->content_margin, (Sides{34, 34, 26, 26}));
    // The focus style is only a frame 3 px outside the button, so the button's own fill stays
    // visible beneath it.
    auto focus = *t1->stylebox("Button", "focus");
    EXPECT_FALSE(focus->draw_center);
    EXPECT_EQ(focus->expand_margin, Sides::all(3));
}

class UIThemeUiTest : public UiTest {};

TEST_F(UIThemeUiTest, HudButtonLookAndLabelOverrides) {
    auto* b = tree.root()->add<Button>("Karte");
    UITheme::style_hud_button(*b, true);
    auto normal = b->get_theme_stylebox("normal");
    auto hover = b->get_theme_stylebox("hover");
    expect_color(normal->bg_color, {0.85f, 0.2f, 0.55f, 0.92f}, "filled");
    expect_color(hover->bg_color, UITheme::lighten(normal->bg_color, 0.15f), "hover lighter");
    expect_color(b->get_theme_stylebox("focus")->bg_color, hover->bg_color, "focus = hover");
    // Focus looks like hover but must be a box of its own, so that changing one later leaves the
    // other alone.
    EXPECT_NE(b->get_theme_stylebox("focus"), hover);

    auto label = UITheme::label("Hallo", 40, {1, 0, 0, 1}, 3);
    EXPECT_EQ(label->get_theme_font_size(), 40);
    EXPECT_EQ(label->get_theme_constant("outline_size"), 3.0f);
    expect_color(label->get_theme_color("font_outline_color"), {0.12f, 0.03f, 0.1f, 1}, "label outline");
}

} // namespace
} // namespace pexo::test
