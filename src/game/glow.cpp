/*
 * Draws a tinted, additive light whose brightness follows the glow's own clock. setup picks size,
 * colour and pulse strength, process turns the clock into an alpha, and draw lays the shared
 * gradient down with both. The gradient is pure white, so a tint per glow is enough to colour it.
 */
#include "game/glow.h"
#include "game/entity_bounds.h"

#include <array>
#include <cmath>

#include "engine/gfx/canvas.h"
#include "engine/gfx/gradient.h"
#include "engine/gfx/texture.h"
#include "engine/random.h"

namespace pexo {

namespace {

struct NamedColor {
    std::string_view name;
    Color col;
    float flicker;
};

constexpr std::array<NamedColor, 6> COLORS{{
    {"warm", {1.0f, 0.72f, 0.35f}, 0.03f},
    {"pink", {1.0f, 0.3f, 0.75f}, 0.08f},
    {"cyan", {0.3f, 0.9f, 1.0f}, 0.08f},
    {"violet", {0.65f, 0.35f, 1.0f}, 0.08f},
    {"green", {0.4f, 1.0f, 0.6f}, 0.03f},
    {"red", {1.0f, 0.25f, 0.2f}, 0.03f},
}};
constexpr Color OTHER_COLOR{1.0f, 0.8f, 0.5f};
constexpr float OTHER_FLICKER = 0.03f;
constexpr float BASE_ALPHA = 0.5f;
constexpr float SLOW_PULSE = 2.3f;
constexpr float FAST_PULSE = 17.0f;
constexpr float FAST_SHARE = 0.6f;
// The test against this is strict: a flicker of 0.03 keeps the slow wave alone, 0.08 gets the fast
// one too.
constexpr float FAST_FROM = 0.05f;
constexpr float START_SPREAD = 10.0f;

} // namespace

Color Glow::color_named(std::string_view name) {
    for (const NamedColor& c : COLORS)
        if (c.name == name) return c.col;
    return OTHER_COLOR;
}

std::shared_ptr<Texture> Glow::picture() {
    static std::shared_ptr<Texture> tex;
    if (!tex) {
        Gradient g({{0.0f, {1, 1, 1, 0.85f}}, {0.35f, {1, 1, 1, 0.35f}}, {1.0f, {1, 1, 1, 0.0f}}});
        tex = g.radial_texture(PICTURE_SIZE, PICTURE_SIZE);
    }
    return tex;
}

void Glow::setup(const std::string& c, float r) {
    radius = bounded(r, 0, MAX_GLOW_RADIUS, "glow radius");
    // Maps the 128 px picture to the glow's diameter: a radius of 220 gives 440 / 128 = 3.4375.
    sprite_scale = 2.0f * radius / PICTURE_SIZE;
    // Set before the search, so a repeated setup with an unknown name does not keep the earlier
    // colour.
    col = OTHER_COLOR;
    flicker = OTHER_FLICKER;
    for (const NamedColor& nc : COLORS)
        if (nc.name == c) {
            col = nc.col;
            flicker = nc.flicker;
        }
    // Neighbouring glows must not pulse together.
    t = Rng::shared().randf_range(0.0f, START_SPREAD);
}

void Glow::process(float dt) {
    t += dt;
    float k = 1.0f + flicker * std::sin(SLOW_PULSE * t);
    // At flicker 0.08 both waves together reach 0.128, so the alpha stays between 0.436 and 0.564.
    if (flicker > FAST_FROM) k += flicker * FAST_SHARE * std::sin(FAST_PULSE * t);
    sprite_alpha = BASE_ALPHA * k;
}

void Glow::draw(Canvas& canvas) {
    std::shared_ptr<Texture> tex = picture();
    if (!tex) return;
    float half = PICTURE_SIZE * sprite_scale * 0.5f;
    BlendMode before = canvas.blend();
    canvas.set_blend(BlendMode::Add);
    canvas.draw_texture_rect(tex, Rect2(-half, -half, 2 * half, 2 * half), col.with_alpha(sprite_alpha));
    canvas.set_blend(before);
}

} // namespace pexo
