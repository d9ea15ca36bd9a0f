/*
 * Draws the middle background picture across the width w, standing on base. ready picks picture
 * and tint from the theme, so the theme has to be set before it runs. draw then stretches the
 * picture to the full width, except for "strand", where it lays out pieces of a sheet and draws
 * waves over them. Only the waves move with t.
 */
#include "game/mid_layer.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/random.h"

namespace pexo {

namespace {

struct ThemeLook {
    std::string_view theme;
    MidLayer::Look look;
};

// The first entry is also the fallback, so moving it would change the picture of every theme not
// listed, such as "palace" or "snow".
constexpr std::array<ThemeLook, 4> LOOKS{{
    {"wohn", {"assets/props113/mid_wohn.png", {0.82f, 0.76f, 0.9f, 0.85f}}},
    {"night", {"assets/props113/mid_night.png", {0.85f, 0.85f, 1.0f, 0.9f}}},
    {"strand", {"assets/props113/mid_strand.png", {0.8f, 0.9f, 0.85f, 0.78f}}},
    {"labor", {"assets/props113/mid_labor.png", {0.62f, 0.6f, 0.8f, 0.55f}}},
}};

// The beach sheet: its cells, the pieces laid out from them, and the waves over them.
constexpr int BEACH_CELLS = 5;
constexpr int BEACH_PIECES = 6;
constexpr float PIECE_SCALE_MIN = 0.75f, PIECE_SCALE_MAX = 0.95f;
constexpr float PIECE_SHIFT = 60.0f;
constexpr float PIECE_DROP = 20.0f;
constexpr int WAVES = 3;
constexpr int WAVE_POINTS = 65;
constexpr float WAVE_TOP = 30.0f, WAVE_STEP = 14.0f, WAVE_HEIGHT = 5.0f;
constexpr float WAVE_SPEED = 1.5f, WAVE_PHASE = 0.7f;
constexpr float WAVE_ALPHA = 0.25f, WAVE_ALPHA_STEP = 0.06f, WAVE_WIDTH = 3.0f;

} // namespace

MidLayer::Look MidLayer::look_for(std::string_view theme) {
    for (const ThemeLook& l : LOOKS)
        if (l.theme == theme) return l.look;
    return LOOKS[0].look;
}

void MidLayer::ready() {
    Look l = look_for(theme);
    tex_ = Texture::load(l.picture);
    tint_ = l.tint;
}

void MidLayer::process(float dt) {
    t += dt;
}

void MidLayer::draw(Canvas& canvas) {
    if (theme == "strand") {
        _draw_beach(canvas);
        return;
    }
    // The width is a divisor below, so a picture without one is skipped.
    if (!tex_ || tex_->width() <= 0) return;
    float h = w * tex_->height() / tex_->width();
    canvas.draw_texture_rect(tex_, Rect2(0, base - h, w, h), tint_);
}

void MidLayer::_draw_beach(Canvas& canvas) const {
    if (tex_ && tex_->width() > 0) {
        // Seeded at every drawing, so the layout stays put.
        Rng rng(seed_v);
        float cell_w = float(tex_->width()) / BEACH_CELLS;
        float cell_h = float(tex_->height());
        for (int i = 0; i < BEACH_PIECES; ++i) {
            // Each piece takes two random numbers, first scale, then shift. Drawing more, fewer or
            // in another order would change the whole beach.
            float s = rng.randf_range(PIECE_SCALE_MIN, PIECE_SCALE_MAX);
            float cx = (i + 0.5f) * w / BEACH_PIECES + rng.randf_range(-PIECE_SHIFT, PIECE_SHIFT);
            float pw = cell_w * s, ph = cell_h * s;
            // The sixth piece shows cell 0 again, but mirrored, since every odd i is flipped.
            Rect2 src((i % BEACH_CELLS) * cell_w, 0, cell_w, cell_h);
            canvas.draw_texture_region(tex_, Rect2(cx - pw / 2, base + PIECE_DROP - ph, pw, ph), src, tint_,
                                       i % 2 == 1);
        }
    }
    // The waves appear even without a picture. Their 65 points make 64 steps, 40 px each at w
    // 2560, so the last point lands exactly on the right edge.
    std::vector<Vec2> pts(WAVE_POINTS);
    for (int i = 0; i < WAVES; ++i) {
        float y = base - WAVE_TOP + WAVE_STEP * i;
        for (int j = 0; j < WAVE_POINTS; ++j)
            pts[j] = {w * j / (WAVE_POINTS - 1),
                      y + WAVE_HEIGHT * std::sin(WAVE_SPEED * t + WAVE_PHASE * j + i)};
        // Each lower wave is fainter, with alpha 0.25, 0.19 and 0.13; more waves would soon bring
        // it below zero.
        canvas.draw_polyline(pts, Color{1, 1, 1, WAVE_ALPHA - WAVE_ALPHA_STEP * i}, WAVE_WIDTH);
    }
}

} // namespace pexo
