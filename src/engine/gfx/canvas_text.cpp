// Text drawing of the canvas: glyph runs from a font's atlas pages.
#include "engine/gfx/canvas.h"
#include "engine/gfx/font.h"

namespace pexo {

void Canvas::draw_string(Font& font, Vec2 pos, std::string_view text, Color c) {
    const TextRun& run = font.run(text);
    for (const GlyphQuad& q : run.quads)
        draw_texture_region(font.page(q.page), Rect2(q.dst.pos + pos, q.dst.size), q.src, c);
}

void Canvas::draw_string_outlined(Font& fill, Font& outline, Vec2 pos, std::string_view text, Color c,
                                  Color outline_color) {
    if (outline.outline() > 0 && outline_color.a > 0) draw_string(outline, pos, text, outline_color);
    draw_string(fill, pos, text, c);
}

} // namespace pexo
