#pragma once
// Two drawing routines for textured strips: a horizontal strip with fixed end caps and a vertical
// repeat of a band of rows. Doors, shutters, platforms, ramps and decoration share them.

#include <memory>
#include <vector>

#include "engine/math.h"

namespace pexo {

class Canvas;
class Texture;

class SpriteStrip {
public:
    SpriteStrip() = delete;

    // One drawn piece: where on screen, and which source pixels.
    struct Piece {
        Rect2 dst;
        Rect2 src;
    };

    // The picture scaled to the rectangle's height; its outer `cap` source pixels stay at the ends
    // and the band between them repeats.
    static void hstrip(Canvas& ci, const std::shared_ptr<Texture>& tex, Rect2 r, float cap, Color mod = {});
    // The picture scaled to the rectangle's width; source rows src_y0..src_y1 repeat from the bottom
    // up, the top piece keeping the band's lower part.
    static void vrepeat(Canvas& ci, const std::shared_ptr<Texture>& tex, Rect2 r, float src_y0, float src_y1,
                        Color mod = {});

    static std::vector<Piece> hstrip_pieces(Vec2 pic, Rect2 r, float cap);
    static std::vector<Piece> vrepeat_pieces(Vec2 pic, Rect2 r, float src_y0, float src_y1);
};

} // namespace pexo
