/*
 * Decorates the city street in stages that add up: pennants from stage 1, flower pots from 2,
 * flags from 3, gifts, bulbs and random bursts from 4, while garlands follow a count of their own.
 * `enter_tree` turns both numbers into a fixed layout and loads the pictures that exist. `process`
 * advances the shared clock and the bursts, and `draw` animates the layout from that clock.
 * Whatever has no picture is drawn from plain shapes instead.
 */
#include "game/city_deco.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/gfx/canvas.h"
#include "engine/gfx/texture.h"
#include "engine/random.h"

namespace pexo {

namespace {
// The tile numbers at which a string's two ends are fixed.
struct Span {
    int a, b;
};
// Neighbouring spans share an end tile (59 and 70), so the strings join into one continuous line.
constexpr std::array<Span, 3> PENNANT_SPANS{{{26, 59}, {59, 70}, {70, 97}}};
constexpr float PENNANT_UP = 150.0f, PENNANT_SAG = 50.0f;
constexpr int PENNANTS = 10;
constexpr std::array<Color, 4> PENNANT_COLORS{
    {{1.0f, 0.35f, 0.45f}, {1.0f, 0.85f, 0.3f}, {0.4f, 0.75f, 1.0f}, {0.5f, 0.9f, 0.5f}}};
constexpr Vec2 PENNANT_SIZE{22.0f, 26.0f};
constexpr float PENNANT_SWING = 0.08f, PENNANT_SWING_RATE = 3.0f;

constexpr std::array<int, 6> FLOWER_TILES{12, 27, 40, 57, 66, 96};
constexpr float FLOWERS_H = 46.0f;
constexpr std::array<int, 6> FLAG_TILES{8, 30, 46, 60, 70, 89};
constexpr float FLAG_H = 150.0f;
// The gifts stand at tiles 14, 25, 36 and so on up to 91.
constexpr int GIFTS = 8, GIFT_FIRST = 14, GIFT_STEP = 11;
constexpr float GIFT_H = 48.0f;
constexpr std::array<const char*, 3> GIFT_KINDS{"gift_red", "gift_blue", "gift_green"};
constexpr int BULB_FIRST = 6, BULB_STEP = 6, BULB_LAST = 102;
constexpr float BULB_UP = 260.0f, BULB_WAVE = 20.0f;
constexpr Vec2 BULB_SIZE{14.0f, 20.0f};
constexpr float GLOW_R = 14.0f, GLOW_A = 0.25f;

constexpr std::array<Span, 4> GARLAND_SPANS{{{3, 16}, {16, 31}, {31, 53}, {53, 66}}};
constexpr float GARLAND_UP = 230.0f, FIRST_GARLAND_UP = 340.0f, GARLAND_SAG = 60.0f;
constexpr int GARLAND_FLOWERS = 12;
constexpr Vec2 GARLAND_FLOWER_SIZE{24.0f, 22.0f};
// The share by which a white flower moves towards its tint: a blue of 0.4 becomes 1 - 0.6 * 0.35 =
// 0.79.
constexpr float GARLAND_TINT = 0.35f;
constexpr std::array<Color, 3> GARLAND_TINTS{{{1.0f, 0.6f, 0.8f}, {1.0f, 1.0f, 1.0f}, {1.0f, 0.8f, 0.4f}}};

constexpr float BURST_RATE = 0.9f; // per second
constexpr int BURST_TILE_MIN = 10, BURST_TILE_MAX = 100;
constexpr float BURST_Y_MIN = 40.0f, BURST_Y_MAX = 260.0f;
constexpr float BURST_SAT = 0.7f;
constexpr int BURST_DOTS = 14;
constexpr float BURST_DOT_R = 4.0f, BURST_SPEED = 120.0f, BURST_SINK = 40.0f;

// Pictures by item kind; the pennant and the garland flower are white and take their tint.
struct Picture {
    const char* name;
    const char* path;
};
// The names are lookup keys: they must match the item kinds set in `layout` and the names `draw`
// asks for, or the plain shapes appear instead.
constexpr Picture PICTURES[] = {
    {"flowers", "assets/props/flowers.png"},        {"flag", "assets/props6/flag.png"},
    {"gift_red", "assets/props6/gift_red.png"},     {"gift_blue", "assets/props6/gift_blue.png"},
    {"gift_green", "assets/props6/gift_green.png"}, {"bulb", "assets/props113/bulb.png"},
    {"pennant", "assets/props113/pennant.png"},     {"flower", "assets/props113/flower.png"},
};

constexpr Color LINE{0.18f, 0.16f, 0.16f};
constexpr Color STEM{0.25f, 0.55f, 0.25f};
constexpr Color POT{0.72f, 0.38f, 0.22f};
constexpr Color POLE{0.55f, 0.55f, 0.58f};
constexpr Color FLAG_CLOTH{0.85f, 0.2f, 0.25f};
constexpr Color FLAG_STRIPE{1.0f, 0.85f, 0.3f};
constexpr Color RIBBON{1.0f, 0.92f, 0.4f};
constexpr Color BULB{1.0f, 0.9f, 0.55f};
constexpr Color PETAL{1.0f, 1.0f, 1.0f};
constexpr Color FLOWER_HEART{1.0f, 0.8f, 0.2f};

// The middle of a tile; gifts and bulbs skip this and sit on a tile's left edge.
float at_tile(int n) {
    return n * CityDeco::T + CityDeco::T / 2;
}

// Hue runs from 0 to 1 and wraps. For example (0.5, 0.7, 1) lands in sector 3 with f = 0, giving p
// = 0.3 and q = 1, so the colour is {0.3, 1, 1}.
Color hsv(float h, float s, float v) {
    h = fposmod(h, 1.0f) * 6.0f;
    int i = static_cast<int>(h) % 6;
    float f = h - std::floor(h), p = v * (1 - s), q = v * (1 - s * f), u = v * (1 - s * (1 - f));
    switch (i) {
    case 0:
        return {v, u, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, u};
    case 3:
        return {p, q, v};
    case 4:
        return {u, p, v};
    default:
        return {v, p, q};
    }
}

// Any kind other than red or blue comes out green.
Color gift_color(const std::string& kind) {
    if (kind == "gift_red") return {0.9f, 0.25f, 0.25f};
    if (kind == "gift_blue") return {0.3f, 0.5f, 0.95f};
    return {0.3f, 0.75f, 0.35f};
}

void draw_item(Canvas& canvas, const CityDeco::Item& it) {
    float x = it.foot.x, y = it.foot.y, h = it.h;
    if (it.kind == "flowers") {
        canvas.draw_polygon({{x - 16, y - h * 0.45f}, {x + 16, y - h * 0.45f}, {x + 11, y}, {x - 11, y}},
                            POT);
        for (int i = -1; i <= 1; ++i) {
            // The middle flower stands highest: at height 46 its head is 37 above the foot, the
            // outer two 32.
            Vec2 head{x + i * 11.0f, y - h + 9 + std::abs(i) * 5.0f};
            canvas.draw_line({x + i * 4.0f, y - h * 0.45f}, head, STEM, 2.0f);
            // Adding 4 keeps the index from going negative: -1, 0 and 1 pick colours 3, 0 and 1.
            canvas.draw_circle(head, 7, PENNANT_COLORS[(i + 4) % 4]);
            canvas.draw_circle(head, 2.5f, FLOWER_HEART);
        }
    } else if (it.kind == "flag") {
        // Mirrors only the cloth and its stripe; the pole is symmetric.
        float dir = it.flip ? -1.0f : 1.0f;
        canvas.draw_rect({x - 2, y - h, 4, h}, POLE);
        canvas.draw_polygon(
            {{x, y - h + 4}, {x + dir * 56, y - h + 14}, {x + dir * 50, y - h + 48}, {x, y - h + 44}},
            FLAG_CLOTH);
        canvas.draw_line({x, y - h + 24}, {x + dir * 53, y - h + 31}, FLAG_STRIPE, 5.0f);
        canvas.draw_circle({x, y - h}, 4, FLAG_STRIPE);
    } else {
        // Every remaining kind is drawn as a gift. The box takes 80 percent of the height, with
        // the lid overlapping its top edge and the two bow loops above.
        float w = h * 1.1f;
        canvas.draw_rect({x - w / 2, y - h * 0.8f, w, h * 0.8f}, gift_color(it.kind));
        canvas.draw_rect({x - w / 2 - 3, y - h * 0.8f - 8, w + 6, 10}, gift_color(it.kind).darkened(0.2f));
        canvas.draw_rect({x - 4, y - h * 0.8f - 8, 8, h * 0.8f + 8}, RIBBON);
        canvas.draw_circle({x - 8, y - h + 4}, 6, RIBBON);
        canvas.draw_circle({x + 8, y - h + 4}, 6, RIBBON);
    }
}
} // namespace

CityDeco::CityDeco() : Node("CityDeco") {
    z_index = -3;
}

// Depends only on its two arguments, so the same numbers give the same street. Strings hold
// pennants first and garlands after them, which is also their drawing order.
CityDeco::Layout CityDeco::layout(int stage, int garlands) {
    Layout l;
    if (stage >= 1)
        for (const Span& s : PENNANT_SPANS)
            l.strings.push_back(
                {at_tile(s.a), at_tile(s.b), GROUND - PENNANT_UP, PENNANT_SAG, PENNANTS, false});
    // Bounds the index into the garland spans: -1 hangs none and 9 hangs all four.
    int g = std::clamp(garlands, 0, static_cast<int>(GARLAND_SPANS.size()));
    for (int i = 0; i < g; ++i) {
        float up = i == 0 ? FIRST_GARLAND_UP : GARLAND_UP;
        const Span& s = GARLAND_SPANS[i];
        l.strings.push_back({at_tile(s.a), at_tile(s.b), GROUND - up, GARLAND_SAG, GARLAND_FLOWERS, true});
    }
    if (stage >= 2)
        for (int n : FLOWER_TILES)
            l.items.push_back({"flowers", {at_tile(n), GROUND}, FLOWERS_H});
    if (stage >= 3)
        for (int n : FLAG_TILES)
            l.items.push_back({"flag", {at_tile(n), GROUND}, FLAG_H, n % 2 == 0});
    if (stage >= 4) {
        // Kinds repeat as red, blue, green, so the eighth gift is blue.
        for (int i = 0; i < GIFTS; ++i)
            l.items.push_back(
                {GIFT_KINDS[i % GIFT_KINDS.size()], {(GIFT_FIRST + GIFT_STEP * i) * T, GROUND}, GIFT_H});
        // The sine of the tile number scatters the bulbs up to 20 above or below their line. The
        // tile is kept because `draw` uses it to offset each bulb's flicker.
        for (int n = BULB_FIRST; n <= BULB_LAST; n += BULB_STEP)
            l.bulbs.push_back({{n * T, GROUND - BULB_UP + BULB_WAVE * std::sin(static_cast<float>(n))}, n});
    }
    return l;
}

// Samples a parabola: m runs from -1 to 1, so the offset sag * (1 - m * m) is zero at both ends
// and the full sag in the middle.
std::vector<Vec2> CityDeco::string_points(const String& s) {
    std::vector<Vec2> pts;
    for (int k = 0; k < STRING_POINTS; ++k) {
        float u = static_cast<float>(k) / (STRING_POINTS - 1);
        float m = 2 * u - 1;
        pts.push_back({lerpf(s.x0, s.x1, u), s.y + s.sag * (1 - m * m)});
    }
    return pts;
}

// Uses the same curve as `string_points`, and the two must change together or the pieces leave
// their line. The half step keeps pieces off the ends: with n = 10 and sag 50, piece 0 has u =
// 0.05 and m = -0.9, so it hangs 9.5 below the ends.
Vec2 CityDeco::hang_point(const String& s, int i) {
    float u = (i + 0.5f) / s.n, m = 2 * u - 1;
    return {lerpf(s.x0, s.x1, u), s.y + s.sag * (1 - m * m)};
}

void CityDeco::enter_tree() {
    layout_ = layout(stage, garlands);
    // Pictures already held are not loaded again on re-entry, and a missing file simply leaves no
    // entry.
    for (const Picture& p : PICTURES)
        if (!pics_.count(p.name) && Texture::exists(p.path)) pics_[p.name] = Texture::load(p.path);
}

const std::shared_ptr<Texture>& CityDeco::_pic(const std::string& name) const {
    // The result is a reference, so a miss needs an empty pointer that outlives the call.
    static const std::shared_ptr<Texture> none;
    auto it = pics_.find(name);
    return it == pics_.end() ? none : it->second;
}

void CityDeco::process(float dt) {
    t += dt;
    for (Burst& b : bursts)
        b.t += dt;
    // Removing expired bursts right after ageing them keeps the fade in `draw` above zero alpha.
    std::erase_if(bursts, [](const Burst& b) { return b.t >= BURST_LIFE; });
    // Comes after the ageing, so bursts already in the air still finish when the stage is below 4.
    if (stage < 4) return;
    Rng& r = rng ? *rng : Rng::shared();
    // Scaling by the frame time keeps the average rate independent of the frame rate: at 60 frames
    // per second the chance is 0.015 per frame. One frame starts at most one burst.
    if (r.randf() < BURST_RATE * dt) {
        Vec2 p{r.randf_range(BURST_TILE_MIN * T, BURST_TILE_MAX * T),
               r.randf_range(BURST_Y_MIN, BURST_Y_MAX)};
        bursts.push_back({p, 0.0f, hsv(r.randf(), BURST_SAT, 1.0f)});
    }
}

void CityDeco::draw(Canvas& canvas) {
    for (const Item& it : layout_.items) {
        if (const auto& tex = _pic(it.kind)) {
            // Scaled to its height, bottom centre on its foot point.
            float w = it.h * tex->width() / std::max(1, tex->height());
            canvas.draw_texture_rect(tex, {it.foot.x - w / 2, it.foot.y - it.h, w, it.h}, {}, it.flip);
            continue;
        }
        draw_item(canvas, it);
    }
    const auto& pennant_pic = _pic("pennant");
    const auto& flower_pic = _pic("flower");
    const auto& bulb_pic = _pic("bulb");
    Transform2D keep = canvas.transform();
    // Counts on across the strings, so colours don't restart at a joint: the first string ends on
    // colour 1 and the second begins with colour 2. Garland flowers leave it alone.
    int pennant = 0;
    for (const String& s : layout_.strings) {
        canvas.draw_polyline(string_points(s), LINE, 2.0f);
        for (int i = 0; i < s.n; ++i) {
            Vec2 p = hang_point(s, i);
            if (s.garland) {
                Color c = PETAL.lerp(GARLAND_TINTS[i % GARLAND_TINTS.size()], GARLAND_TINT);
                if (flower_pic) {
                    Vec2 sz = GARLAND_FLOWER_SIZE;
                    canvas.draw_texture_rect(flower_pic, {p.x - sz.x / 2, p.y - sz.y / 2, sz.x, sz.y}, c);
                    continue;
                }
                float r = GARLAND_FLOWER_SIZE.y / 2;
                for (int k = 0; k < 5; ++k) {
                    // A fifth of a full turn, which spreads the five petals evenly.
                    float a = k * 1.2566371f;
                    canvas.draw_circle(p + Vec2{std::cos(a), std::sin(a)} * (r * 0.55f), r * 0.5f, c);
                }
                canvas.draw_circle(p, r * 0.35f, FLOWER_HEART);
                continue;
            }
            // The index shifts the phase, so the swing travels along the string; it reaches 0.08
            // radians, about 4.6 degrees, each way.
            float a = PENNANT_SWING * std::sin(PENNANT_SWING_RATE * t + i);
            if (pennant_pic) {
                // Hung by its top edge, swinging about it.
                canvas.set_transform(keep * Transform2D::make(p, a, {1, 1}));
                canvas.draw_texture_rect(pennant_pic,
                                         {-PENNANT_SIZE.x / 2, 0, PENNANT_SIZE.x, PENNANT_SIZE.y},
                                         PENNANT_COLORS[pennant++ % PENNANT_COLORS.size()]);
                // Restored at once, because the next line, flower or bulb is placed in the node's
                // own coordinates.
                canvas.set_transform(keep);
                continue;
            }
            // Turns the triangle by `a` about its hanging point without touching the canvas
            // transform: `tip` is the downward edge and `side` half of the top edge, both rotated.
            Vec2 tip{std::sin(-a) * PENNANT_SIZE.y, std::cos(a) * PENNANT_SIZE.y};
            Vec2 side{std::cos(a) * PENNANT_SIZE.x / 2, std::sin(a) * PENNANT_SIZE.x / 2};
            canvas.draw_polygon({p - side, p + side, p + tip},
                                PENNANT_COLORS[pennant++ % PENNANT_COLORS.size()]);
        }
    }
    for (const Bulb& b : layout_.bulbs) {
        // Runs from 0.2 to 1, so the halo's alpha goes from 0.05 to 0.25 and the bulb's from 0.64
        // to 1. A bulb dims but never goes out.
        float lit = 0.6f + 0.4f * std::sin(4 * t + b.tile);
        canvas.draw_circle(b.p, GLOW_R, Color{BULB.r, BULB.g, BULB.b, GLOW_A * lit});
        if (bulb_pic) {
            canvas.draw_texture_rect(
                bulb_pic, {b.p.x - BULB_SIZE.x / 2, b.p.y - BULB_SIZE.y / 2, BULB_SIZE.x, BULB_SIZE.y},
                Color{1, 1, 1, 0.55f + 0.45f * lit});
            continue;
        }
        canvas.draw_circle(b.p, BULB_SIZE.x / 2, Color{BULB.r, BULB.g, BULB.b, 0.55f + 0.45f * lit});
        canvas.draw_rect({b.p.x - 3, b.p.y - BULB_SIZE.y / 2 - 2, 6, 5}, POLE);
    }
    for (const Burst& b : bursts) {
        // The ring grows steadily while all dots sink ever faster: after half a second the radius
        // is 60 and the drop 10.
        float ring = BURST_SPEED * b.t, sink = BURST_SINK * b.t * b.t;
        Color c{b.c.r, b.c.g, b.c.b, 1.0f - b.t / BURST_LIFE};
        for (int k = 0; k < BURST_DOTS; ++k) {
            float a = k * 6.2831853f / BURST_DOTS;
            canvas.draw_circle(b.p + Vec2{std::cos(a) * ring, std::sin(a) * ring + sink}, BURST_DOT_R, c);
        }
    }
}

} // namespace pexo
