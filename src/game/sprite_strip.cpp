#include "game/sprite_strip.h"

#include <algorithm>

#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"

namespace pexo {

namespace {
// Less than this left to fill ends a repeat.
constexpr float MIN_PIECE = 0.5f;
} // namespace

std::vector<SpriteStrip::Piece> SpriteStrip::hstrip_pieces(Vec2 pic, Rect2 r, float cap) {
    std::vector<Piece> out;
    if (pic.x <= 0 || pic.y <= 0 || r.size.x <= 0 || r.size.y <= 0) return out;
    // Scaled to the strip's height; the caps take at most half its width each.
    float k = r.size.y / pic.y;
    float cw = std::min(std::max(cap, 0.0f) * k, r.size.x * 0.5f);
    // The two caps.
    float cap_src = cw / k;
    out.push_back({{r.pos.x, r.pos.y, cw, r.size.y}, {0, 0, cap_src, pic.y}});
    out.push_back({{r.end().x - cw, r.pos.y, cw, r.size.y}, {pic.x - cap_src, 0, cap_src, pic.y}});
    // The band between them, repeated. A picture with no band between its caps has nothing to repeat.
    float band_src = pic.x - 2 * cap;
    if (band_src <= 0) return out;
    float band = band_src * k;
    float x = r.pos.x + cw;
    float end = r.end().x - cw;
    while (end - x >= MIN_PIECE) {
        float w = std::min(band, end - x);
        out.push_back({{x, r.pos.y, w, r.size.y}, {cap, 0, w / k, pic.y}});
        x += w;
    }
    return out;
}

std::vector<SpriteStrip::Piece> SpriteStrip::vrepeat_pieces(Vec2 pic, Rect2 r, float src_y0, float src_y1) {
    std::vector<Piece> out;
    if (pic.x <= 0 || r.size.x <= 0 || src_y1 <= src_y0) return out;
    float k = r.size.x / pic.x;
    float band = (src_y1 - src_y0) * k;
    float y = r.end().y;
    while (y - r.pos.y >= MIN_PIECE) {
        float h = std::min(band, y - r.pos.y);
        out.push_back({{r.pos.x, y - h, r.size.x, h}, {0, src_y1 - h / k, pic.x, h / k}});
        y -= h;
    }
    return out;
}

void SpriteStrip::hstrip(Canvas& ci, const std::shared_ptr<Texture>& tex, Rect2 r, float cap, Color mod) {
    if (!tex) return;
    for (const Piece& p : hstrip_pieces(tex->size(), r, cap))
        ci.draw_texture_region(tex, p.dst, p.src, mod);
}

void SpriteStrip::vrepeat(Canvas& ci, const std::shared_ptr<Texture>& tex, Rect2 r, float src_y0,
                          float src_y1, Color mod) {
    if (!tex) return;
    for (const Piece& p : vrepeat_pieces(tex->size(), r, src_y0, src_y1))
        ci.draw_texture_region(tex, p.dst, p.src, mod);
}

} // namespace pexo
