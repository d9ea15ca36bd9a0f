/*
 * Draws a translucent, outlined box standing on the node's origin, with its kind written above.
 */
#include "game/entity_marker.h"

#include "engine/gfx/canvas.h"
#include "engine/gfx/font.h"

namespace pexo {

namespace {
constexpr const char* MARKER_FONT = "assets/fonts/DejaVuSans-Bold.ttf";
constexpr int MARKER_FONT_SIZE = 13;
} // namespace

// The base is initialised before the members, so kind_ is still whole when Node takes it.
EntityMarker::EntityMarker(std::string kind_, Json record_, Vec2 size_)
    : Node(kind_), kind(std::move(kind_)), record(std::move(record_)), size(size_) {}

void EntityMarker::draw(Canvas& canvas) {
    Rect2 box{-size.x * 0.5f, -size.y, size.x, size.y};
    canvas.draw_rect(box, Color{color.r, color.g, color.b, 0.25f});
    canvas.draw_rect(box, color, false, 2.0f);
    // While no font was obtained, each draw asks again.
    if (!font_) font_ = Font::get(MARKER_FONT, MARKER_FONT_SIZE);
    if (font_) canvas.draw_string(*font_, {box.pos.x + 3.0f, box.pos.y - 16.0f}, kind, color);
}

} // namespace pexo
