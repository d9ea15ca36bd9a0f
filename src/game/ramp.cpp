/*
 * Builds a triangular solid and paints it from the same three corner points, so picture and
 * collision agree. setup() fixes size, direction and corners, loads the pictures that exist and
 * adds the body; it has to run before drawing, and exit_tree() gives the body back. Drawing cuts
 * the fill into square tiles clipped to the triangle, then turns the canvas along the slope for
 * the deck strip and arrows. A picture that is not there is replaced by plain colours.
 */
#include "game/ramp.h"
#include "game/entity_bounds.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/game.h"
#include "game/sprite_strip.h"

namespace pexo {

namespace {
constexpr float T = 64.0f;
constexpr const char* DECK_PICTURE = "assets/props113/deck.png";
constexpr const char* ARROW_PICTURE = "assets/props113/arrow.png";
constexpr std::array<const char*, 4> FILL_THEMES{"wohn", "night", "strand", "labor"};
constexpr float FILL_TILE = 128.0f;
constexpr float DECK_CAP = 20.0f, DECK_H = 14.0f, DECK_UP = 3.0f;
constexpr Vec2 ARROW_SIZE{14.0f, 12.0f};
constexpr float ARROW_DOWN = 26.0f, ARROW_ALPHA = 0.85f;
constexpr Color FILL_PLAIN{0.5f, 0.46f, 0.42f};
constexpr Color DECK_PLAIN{0.45f, 0.47f, 0.52f};
constexpr Color DECK_EDGE{0.95f, 0.72f, 0.18f};
constexpr Color ARROW_PLAIN{1.0f, 0.85f, 0.25f};

// The part of a convex polygon inside one axis-aligned box.
std::vector<Vec2> clip_to_box(std::vector<Vec2> poly, Rect2 box) {
    // One pass keeps the part of the polygon on the inner side of a single box edge. Corners
    // inside are kept in order, and a new point is added wherever an edge crosses the line. Four
    // passes, one per side, leave the part inside the box.
    auto clip = [&](auto inside, auto cross) {
        std::vector<Vec2> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
            bool pin = inside(p), qin = inside(q);
            if (pin) out.push_back(p);
            // The ends lie on different sides of the line here, so their coordinates differ and
            // the division in at_x or at_y cannot be by zero.
            if (pin != qin) out.push_back(cross(p, q));
        }
        poly = std::move(out);
    };
    auto at_x = [](float x) {
        return [x](Vec2 p, Vec2 q) { return p + (q - p) * ((x - p.x) / (q.x - p.x)); };
    };
    auto at_y = [](float y) {
        return [y](Vec2 p, Vec2 q) { return p + (q - p) * ((y - p.y) / (q.y - p.y)); };
    };
    Vec2 lo = box.pos, hi = box.end();
    clip([&](Vec2 p) { return p.x >= lo.x; }, at_x(lo.x));
    clip([&](Vec2 p) { return p.x <= hi.x; }, at_x(hi.x));
    clip([&](Vec2 p) { return p.y >= lo.y; }, at_y(lo.y));
    clip([&](Vec2 p) { return p.y <= hi.y; }, at_y(hi.y));
    return poly;
}
} // namespace

Ramp::Ramp() : Node("Ramp") {}

std::string Ramp::fill_picture(const std::string& theme) {
    for (const char* t : FILL_THEMES)
        if (theme == t) return std::string("assets/tiles4/") + t + "_fill.png";
    return "assets/tiles4/wohn_fill.png";
}

void Ramp::setup(physics::World& space, float left, float ground_y, int tw, int th, int d,
                 const std::string& theme) {
    space_ = &space;
    // The corners below are computed from the bounded w and h, not from tw and th, so body,
    // picture and arrows use one size. The height's upper limit is half the width's.
    w = static_cast<int>(bounded(static_cast<float>(tw), 1, MAX_OBJECT_CELLS, "ramp w"));
    h = static_cast<int>(bounded(static_cast<float>(th), 1, MAX_OBJECT_CELLS / 2, "ramp h"));
    dir = d;
    position = {left, ground_y};
    float W = w * T, H = h * T;
    // Corners are relative to the node, with y = 0 on the ground and negative y upwards. Their
    // order matters: draw() picks the ends of the slope by index. A direction of 0 counts as
    // rising to the left.
    if (dir > 0)
        pts = {Vec2{0, 0}, Vec2{W, 0}, Vec2{W, -H}};
    else
        pts = {Vec2{0, 0}, Vec2{W, 0}, Vec2{0, -H}};
    std::string fill = fill_picture(theme);
    tex = Texture::exists(fill) ? Texture::load(fill) : nullptr;
    deck_ = Texture::exists(DECK_PICTURE) ? Texture::load(DECK_PICTURE) : nullptr;
    arrow_ = Texture::exists(ARROW_PICTURE) ? Texture::load(ARROW_PICTURE) : nullptr;
    body_ = space.add_static_body(position, LAYER_WORLD);
    space.add_shape(body_, physics::Shape::make_triangle(pts[0], pts[1], pts[2]));
}

// One arrow for each inner tile boundary: w = 4 gives 0.25, 0.5 and 0.75, while a ramp one tile
// wide gets none.
std::vector<float> Ramp::arrow_fractions() const {
    std::vector<float> out;
    for (int i = 1; i < w; ++i)
        out.push_back(static_cast<float>(i) / w);
    return out;
}

void Ramp::exit_tree() {
    // Freed only while the world still knows the body; the id is then cleared so body() no longer
    // hands out a freed one.
    if (space_ && space_->is_valid(body_)) space_->free_body(body_);
    body_ = {};
}

void Ramp::_draw_fill(Canvas& canvas) {
    std::vector<Vec2> tri(pts.begin(), pts.end());
    if (!tex) {
        canvas.draw_polygon(tri, FILL_PLAIN);
        return;
    }
    float W = w * T, H = h * T;
    // Tiles start at the top left corner of the ramp's box and may reach past its base. With h = 3
    // the rows start at -192 and -64; the second would end at 64, but clipping stops it at 0,
    // where the texture's v is 0.5.
    for (float y0 = -H; y0 < 0; y0 += FILL_TILE)
        for (float x0 = 0; x0 < W; x0 += FILL_TILE) {
            std::vector<Vec2> piece = clip_to_box(tri, {x0, y0, FILL_TILE, FILL_TILE});
            // A tile outside the triangle, or touching it at a point or along a line, has no area
            // to draw.
            if (piece.size() < 3) continue;
            std::vector<Vec2> uv;
            std::vector<Color> col(piece.size(), Color{});
            std::vector<uint32_t> idx;
            for (Vec2 p : piece)
                uv.push_back({(p.x - x0) / FILL_TILE, (p.y - y0) / FILL_TILE});
            // A clipped triangle stays convex, so a fan from its first corner covers it: five
            // corners give 0-1-2, 0-2-3 and 0-3-4.
            for (uint32_t i = 1; i + 1 < piece.size(); ++i)
                idx.insert(idx.end(), {0u, i, i + 1});
            canvas.draw_triangles(tex, piece.data(), uv.data(), col.data(), static_cast<int>(piece.size()),
                                  idx.data(), static_cast<int>(idx.size()));
        }
}

void Ramp::draw(Canvas& canvas) {
    _draw_fill(canvas);
    // The slope drawn left to right, so the strip's top faces up whichever way the ramp rises.
    Vec2 from = dir > 0 ? pts[0] : pts[2];
    Vec2 to = dir > 0 ? pts[2] : pts[1];
    Vec2 along = to - from;
    float len = along.length();
    Transform2D saved = canvas.transform();
    // From here x runs along the slope and positive y points into the wedge. The deck spans y from
    // -3 to 11 and the arrows from 20 to 32, so they do not overlap.
    canvas.set_transform(saved * Transform2D::make(from, std::atan2(along.y, along.x), {1, 1}));
    Rect2 deck{0, -DECK_UP, len, DECK_H};
    if (deck_) {
        SpriteStrip::hstrip(canvas, deck_, deck, DECK_CAP);
    } else {
        canvas.draw_rect(deck, DECK_PLAIN);
        canvas.draw_rect({0, -DECK_UP, len, 3}, DECK_EDGE);
    }
    for (float f : arrow_fractions()) {
        // Fractions count from the low end.
        float x = dir > 0 ? f * len : (1 - f) * len;
        Rect2 r{x - ARROW_SIZE.x / 2, ARROW_DOWN - ARROW_SIZE.y / 2, ARROW_SIZE.x, ARROW_SIZE.y};
        if (arrow_) {
            // The picture is mirrored on ramps that rise to the left; the plain arrow below swaps
            // its tip and back instead.
            canvas.draw_texture_rect(arrow_, r, Color{1, 1, 1, ARROW_ALPHA}, dir <= 0);
        } else {
            float tip = dir > 0 ? r.end().x : r.pos.x, back = dir > 0 ? r.pos.x : r.end().x;
            canvas.draw_polygon({{back, r.pos.y}, {tip, r.center().y}, {back, r.end().y}},
                                ARROW_PLAIN.with_alpha(ARROW_ALPHA));
        }
    }
    canvas.set_transform(saved);
}

} // namespace pexo
