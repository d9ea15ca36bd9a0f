// Text drawing of the canvas: glyph runs from a font's atlas pages.
#include "engine/gfx/canvas.h"
#include "engine/gfx/font.h"

namespace pexo {

void Canvas::draw_string(Font& font, Vec2 pos, std::string_view text, Color c) {
    // Glyphs come from the font rendered at the device's pixel size, laid out back in local units.
    Font& f = font.for_scale(1.0f / _aa_width());
    float k = &f == &font ? 1.0f : float(font.size()) / float(f.size());
    const TextRun& run = f.run(text);
    for (const GlyphQuad& q : run.quads)
        draw_texture_region(f.page(q.page), Rect2(pos + q.dst.pos * k, q.dst.size * k), q.src, c);
}

void Canvas::draw_string_outlined(Font& fill, Font& outline, Vec2 pos, std::string_view text, Color c,
                                  Color outline_color) {
    if (outline.outline() > 0 && outline_color.a > 0) draw_string(outline, pos, text, outline_color);
    draw_string(fill, pos, text, c);
}

} // namespace pexo
