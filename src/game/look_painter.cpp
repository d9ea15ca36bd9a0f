/*
 * Passes each drawing call of a look on to the canvas and quietly skips what cannot be drawn: a
 * missing picture or font, a circle or ring without a positive radius, a polygon of fewer than
 * three points.
 */
#include "game/look_painter.h"

#include <numbers>

#include "engine/gfx/canvas.h"
#include "engine/gfx/font.h"

namespace pexo {

namespace {
constexpr int RING_POINTS = 40;
} // namespace

void CanvasPainter::picture(const std::shared_ptr<Texture>& tex, Rect2 dst, Color c, bool flip_h) {
    if (tex) canvas_.draw_texture_rect(tex, dst, c, flip_h);
}

void CanvasPainter::rect(Rect2 r, Color c) {
    canvas_.draw_rect(r, c);
}

void CanvasPainter::frame(Rect2 r, Color c, float width) {
    canvas_.draw_rect(r, c, false, width);
}

void CanvasPainter::circle(Vec2 centre, float radius, Color c) {
    if (radius > 0) canvas_.draw_circle(centre, radius, c);
}

void CanvasPainter::ring(Vec2 centre, float radius, float width, Color c) {
    if (radius > 0) canvas_.draw_arc(centre, radius, 0, 2 * std::numbers::pi_v<float>, RING_POINTS, c, width);
}

void CanvasPainter::line(Vec2 a, Vec2 b, Color c, float width) {
    canvas_.draw_line(a, b, c, width);
}

void CanvasPainter::polygon(const std::vector<Vec2>& pts, Color c) {
    if (pts.size() >= 3) canvas_.draw_polygon(pts, c);
}

void CanvasPainter::text(std::string_view s, Vec2 baseline_left, int size, Color c) {
    auto font = Font::get(FONT, size);
    // Callers give the baseline, so the ascent is taken off to get the top of the line: baseline
    // 100 with ascent 18 draws at y 82.
    if (font) canvas_.draw_string(*font, {baseline_left.x, baseline_left.y - font->ascent()}, s, c);
}

// Measures with the same font and size that text draws with, so both must change together. Without
// a font the width is 0, and text draws nothing either.
float CanvasPainter::text_width(std::string_view s, int size) {
    auto font = Font::get(FONT, size);
    return font ? font->line_width(s) : 0.0f;
}

} // namespace pexo
