/*
 * Advances simple timers and paints one of four scenery kinds, chosen by the string in kind.
 * process moves t and, for a fallen beam, fall_t; the drawing code only reads them, through
 * arrow_xs, bob and beam_angle. The first draw looks up the pictures, and where a main picture is
 * absent the piece is built from rectangles, circles and polygons instead. An unknown kind loads
 * nothing and draws nothing.
 */
#include "game/decor.h"
#include "game/entity_bounds.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "game/sprite_strip.h"

namespace pexo {

namespace {
constexpr const char* ARROW_PICTURE = "assets/props113/arrow.png";
constexpr const char* DECK_PICTURE = "assets/props113/deck.png";
constexpr const char* BELT_PICTURE = "assets/props113/conveyor.png";
constexpr const char* BEAM_PICTURE = "assets/props113/beam.png";
constexpr const char* GULL_PICTURE = "assets/props/seagull.png";
constexpr Vec2 ARROW_SIZE{14.0f, 12.0f};
// Both margins apply to an arrow's left edge: 32 less the arrow's width of 14 leaves 18 px free at
// the right end, as at the left.
constexpr float ARROW_LEFT = 18.0f, ARROW_RIGHT = 32.0f; // arrow-free margins at the belt's ends
constexpr float BELT_CAP = 22.0f, BEAM_CAP = 6.0f, DECK_CAP = 20.0f;
constexpr float FALL_EASE = 2.4f;
constexpr float HALF_PI = 1.5707963f;
constexpr Vec2 GULL_SIZE{72.0f, 66.0f};
constexpr float GULL_BOB = 3.0f, GULL_BOB_RATE = 2.0f;

constexpr Color BELT{0.17f, 0.18f, 0.21f};
constexpr Color BELT_EDGE{0.36f, 0.38f, 0.43f};
constexpr Color ROLLER{0.55f, 0.57f, 0.62f};
constexpr Color ARROW{0.98f, 0.78f, 0.2f};
constexpr Color GIRDER{0.86f, 0.36f, 0.18f};
constexpr Color GIRDER_DARK{0.55f, 0.2f, 0.1f};
constexpr Color DECK{0.55f, 0.42f, 0.28f};
constexpr Color DECK_DARK{0.35f, 0.26f, 0.17f};
constexpr Color GULL_WHITE{0.97f, 0.97f, 0.95f};
constexpr Color GULL_GREY{0.62f, 0.66f, 0.72f};
constexpr Color GULL_DARK{0.2f, 0.21f, 0.25f};
constexpr Color BEAK{0.98f, 0.62f, 0.15f};
} // namespace

Decor::Decor(std::string kind_, Vec2 size_, float speed_)
    : Node("Decor"), kind(std::move(kind_)), size{bounded(size_.x, 0, MAX_OBJECT_LEN, "decoration width"),
                                                  bounded(size_.y, 0, MAX_OBJECT_LEN, "decoration height")},
      speed(speed_) {}

// With len 128, t 1 and speed 40 the shift is 8: 8 lies inside the left margin and 104 is beyond
// the limit of 96, which leaves 40 and 72. Speed -40 gives a shift of 24 and arrows at 24, 56 and
// 88.
std::vector<float> Decor::arrow_xs(float len, float t, float speed) {
    std::vector<float> xs;
    // Floored, so a belt running left scrolls left instead of jumping back at zero.
    float shift = fposmod(t * speed, ARROW_STEP);
    for (float x = shift; x <= len - ARROW_RIGHT; x += ARROW_STEP)
        if (x >= ARROW_LEFT) xs.push_back(x);
    return xs;
}

float Decor::beam_angle(float f) {
    // The clamp also keeps a negative base away from pow, which would give NaN with this
    // fractional exponent.
    f = std::clamp(f, 0.0f, 1.0f);
    // The power makes the fall start slowly and end fast: at f = 0.5 the beam has turned only
    // about 19 % of the way, to roughly -1.27 rad.
    return -HALF_PI * (1.0f - std::pow(f, FALL_EASE));
}

float Decor::bob() const {
    return GULL_BOB * std::sin(GULL_BOB_RATE * t);
}

void Decor::process(float dt) {
    t += dt;
    // A full fall takes 1 / 1.6 = 0.625 s; min stops a long frame from overshooting 1. Clearing
    // fallen halts the beam where it is and does not raise it.
    if (kind == "beam" && fallen && fall_t < 1.0f) fall_t = std::min(1.0f, fall_t + FALL_RATE * dt);
}

void Decor::draw(Canvas& canvas) {
    if (!loaded_) {
        // Set before the lookups, so an absent picture is not searched for again on each frame. A
        // kind changed after the first draw keeps the pictures already chosen.
        loaded_ = true;
        if (kind == "conveyor" && Texture::exists(ARROW_PICTURE)) arrow_ = Texture::load(ARROW_PICTURE);
        const char* pic = kind == "bridge"     ? DECK_PICTURE
                          : kind == "conveyor" ? BELT_PICTURE
                          : kind == "beam"     ? BEAM_PICTURE
                          : kind == "seagull"  ? GULL_PICTURE
                                               : nullptr;
        if (pic && Texture::exists(pic)) tex_ = Texture::load(pic);
    }
    if (kind == "conveyor")
        draw_conveyor(canvas);
    else if (kind == "beam")
        draw_beam(canvas);
    else if (kind == "seagull")
        draw_seagull(canvas);
    else if (kind == "bridge")
        draw_bridge(canvas);
}

void Decor::draw_conveyor(Canvas& canvas) {
    // The belt band with rounded roller ends, top-left at the node.
    float len = size.x, h = size.y;
    // A belt lower than 44 px gets a smaller radius, so h = 30 gives 15; max below keeps the
    // band's width from going negative on a belt shorter than two radii.
    float r = std::min(BELT_CAP, h / 2);
    Rect2 band{r, 4, std::max(0.0f, len - 2 * r), h - 8};
    if (tex_) {
        SpriteStrip::hstrip(canvas, tex_, {0, 0, len, h}, BELT_CAP);
        _draw_arrows(canvas);
        return;
    }
    canvas.draw_rect(band, BELT);
    canvas.draw_circle({r, h / 2}, h / 2 - 4, BELT);
    canvas.draw_circle({len - r, h / 2}, h / 2 - 4, BELT);
    canvas.draw_rect({r, 4, band.size.x, 4}, BELT_EDGE);
    canvas.draw_rect({r, h - 8, band.size.x, 4}, BELT_EDGE);
    for (float x : {r, len - r}) {
        canvas.draw_circle({x, h / 2}, r * 0.55f, ROLLER);
        canvas.draw_circle({x, h / 2}, r * 0.2f, BELT);
    }
    _draw_arrows(canvas);
}

void Decor::_draw_arrows(Canvas& canvas) {
    float len = size.x, h = size.y;
    // A belt at speed 0 counts as running right.
    bool left = speed < 0;
    float y = (h - ARROW_SIZE.y) / 2;
    for (float x : arrow_xs(len, t, speed)) {
        Rect2 dst{x, y, ARROW_SIZE.x, ARROW_SIZE.y};
        if (arrow_) {
            canvas.draw_texture_rect(arrow_, dst, ARROW, left);
        } else {
            float tip = left ? dst.pos.x : dst.end().x, back = left ? dst.end().x : dst.pos.x;
            canvas.draw_polygon({{back, dst.pos.y}, {tip, dst.center().y}, {back, dst.end().y}}, ARROW);
        }
    }
}

void Decor::draw_beam(Canvas& canvas) {
    // Kept so that both ways out can restore it; otherwise whatever is drawn next on this canvas
    // would be turned too.
    Transform2D keep = canvas.transform();
    canvas.set_transform(keep * Transform2D::make({}, beam_angle(fall_t), {1, 1}));
    // An I-girder seen from the side: flanges, web and riveted cross braces; 6 px end plates.
    float len = size.x, h = size.y;
    if (tex_) {
        SpriteStrip::hstrip(canvas, tex_, {0, 0, len, h}, BEAM_CAP);
        canvas.set_transform(keep);
        return;
    }
    canvas.draw_rect({0, 0, len, h}, GIRDER);
    canvas.draw_rect({0, 0, len, 4}, GIRDER_DARK);
    canvas.draw_rect({0, h - 4, len, 4}, GIRDER_DARK);
    // Only whole crosses, each h wide, are drawn between the end plates: len 100 and h 20 give
    // them at x = 6, 26, 46 and 66.
    for (float x = BEAM_CAP; x + h <= len - BEAM_CAP; x += h) {
        canvas.draw_line({x, 4}, {x + h, h - 4}, GIRDER_DARK, 2.0f);
        canvas.draw_line({x, h - 4}, {x + h, 4}, GIRDER_DARK, 2.0f);
    }
    canvas.draw_rect({0, 0, BEAM_CAP, h}, GIRDER_DARK);
    canvas.draw_rect({len - BEAM_CAP, 0, BEAM_CAP, h}, GIRDER_DARK);
    canvas.set_transform(keep);
}

void Decor::draw_seagull(Canvas& canvas) {
    // Standing on its foot point, 72 x 66, facing left.
    float w = GULL_SIZE.x, h = GULL_SIZE.y, y0 = -h + bob();
    if (tex_) {
        canvas.draw_texture_rect(tex_, {-w / 2, y0, w, h});
        return;
    }
    // Maps fractions of the gull's box to node space, so (0.5, 1) is the foot point plus the bob.
    auto at = [&](float fx, float fy) { return Vec2{-w / 2 + fx * w, y0 + fy * h}; };
    // The upper leg ends move with the body while the lower ends stay at y = 0, so the drawn gull
    // bobs on still feet.
    canvas.draw_line(at(0.45f, 0.78f), {-4, 0}, BEAK, 3.0f);
    canvas.draw_line(at(0.58f, 0.78f), {6, 0}, BEAK, 3.0f);
    canvas.draw_polygon({at(0.2f, 0.5f), at(0.55f, 0.38f), at(0.98f, 0.55f), at(0.7f, 0.82f), at(0.3f, 0.8f)},
                        GULL_WHITE);
    canvas.draw_polygon({at(0.4f, 0.48f), at(0.8f, 0.45f), at(1.0f, 0.62f), at(0.62f, 0.68f)}, GULL_GREY);
    canvas.draw_polygon({at(0.88f, 0.55f), at(1.0f, 0.58f), at(0.97f, 0.66f)}, GULL_DARK);
    canvas.draw_circle(at(0.28f, 0.3f), w * 0.15f, GULL_WHITE);
    canvas.draw_circle(at(0.24f, 0.26f), 2.5f, GULL_DARK);
    canvas.draw_polygon({at(0.14f, 0.28f), at(0.0f, 0.34f), at(0.15f, 0.36f)}, BEAK);
}

void Decor::draw_bridge(Canvas& canvas) {
    // Centred on the node, unlike the belt and the beam, which start at their top-left corner.
    Rect2 r{-size.x / 2, -size.y / 2, size.x, size.y};
    if (tex_) {
        SpriteStrip::hstrip(canvas, tex_, r, DECK_CAP);
        return;
    }
    canvas.draw_rect(r, DECK);
    canvas.draw_rect({r.pos.x, r.end().y - 5, r.size.x, 5}, DECK_DARK);
    for (float x = r.pos.x + DECK_CAP; x < r.end().x - DECK_CAP; x += DECK_CAP)
        canvas.draw_line({x, r.pos.y}, {x, r.end().y - 5}, DECK_DARK, 2.0f);
}

} // namespace pexo
