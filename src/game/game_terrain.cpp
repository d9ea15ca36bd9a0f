// Terrain and gate questions the party and its companions ask the game scene.

#include <algorithm>
#include <cmath>

#include "engine/physics/world.h"
#include "game/game.h"
#include "game/pexo.h"

namespace pexo {

namespace {

constexpr float HAZARD_WIDEN = 20.0f;
constexpr float PIT_PROBE_DOWN = 20.0f;
constexpr uint32_t GROUND_MASK = LAYER_WORLD | LAYER_GATES | LAYER_HEAVY;
constexpr float AHEAD = 44.0f;
constexpr float AHEAD_DEPTH = 3 * 64.0f;
constexpr float LANDING_DEPTH = 64.0f * 1.2f;
constexpr float LANDING_UP = 64.0f * 1.3f;
constexpr float LANDING_HEADROOM = 89.6f;
constexpr float WALL_PROBE_X = 40.0f;
constexpr float WALL_PROBE_UP = 8.0f;
constexpr int WALL_MAX = 6;
constexpr float NOWALL_GROW = 48.0f;
constexpr Vec2 TELEPORT_BEHIND{56.0f, -4.0f};
constexpr float SIDE_RAY_FROM = 0.4f;
constexpr float LINE_SPACING = 60.0f;
constexpr float LINE_MARGIN = 40.0f;
constexpr float LINE_REACH = 40 * LINE_SPACING;
// A wall or drop up to this wide beside the point is stepped over; a wider one ends that side.
constexpr float LINE_MAX_GAP = 4 * LINE_SPACING;
// A member's body as the party line checks it: the widest and the tallest kind.
constexpr float LINE_HALF_W = 21.0f;
constexpr float LINE_BODY_H = 98.0f;
constexpr float LINE_GROUND_DEPTH = 64.0f;

int cell_of(float px) {
    return static_cast<int>(std::floor(px / LevelBuilder::T));
}

// Room for a body of that size standing at the foot point: rays up its middle and sides meet
// nothing solid, so it is neither inside a wall nor under a ceiling lower than itself. The side
// rays start higher up, so a slope under the feet does not count as a wall.
bool room_for(const physics::World& w, Vec2 foot, Vec2 size) {
    float half = size.x / 2.0f - 1.0f;
    Vec2 top{foot.x, foot.y - size.y};
    if (w.ray({foot.x, foot.y - 1.0f}, top, GROUND_MASK)) return false;
    for (float dx : {-half, half})
        if (w.ray({foot.x + dx, foot.y - size.y * SIDE_RAY_FROM}, top + Vec2{dx, 0.0f}, GROUND_MASK))
            return false;
    return true;
}

// Nothing solid between the leader's body and the spot behind it, at mid height.
bool clear_between(const physics::World& w, Vec2 from, Vec2 to, float height) {
    float y = -height / 2.0f;
    return !w.ray(from + Vec2{0.0f, y}, to + Vec2{0.0f, y}, GROUND_MASK);
}

} // namespace

bool Game::is_hazard_ground(Vec2 p) const {
    for (const Rect2& r : pit_rects)
        if (p.x > r.pos.x - HAZARD_WIDEN && p.x < r.end().x + HAZARD_WIDEN) return true;
    return false;
}

bool Game::ground_at(float x, float y, float depth, float up) const {
    Vec2 probe{x, y + PIT_PROBE_DOWN};
    for (const Rect2& r : pit_rects)
        if (r.has_point(probe)) return false;
    if (!is_inside_tree() || !space) return false;
    return space->ray({x, y - up}, {x, y + depth}, GROUND_MASK).has_value();
}

bool Game::ground_ahead(Vec2 p, int dir) const {
    return ground_at(p.x + dir * AHEAD, p.y, AHEAD_DEPTH);
}

bool Game::gap_landing(Vec2 p, int dir, int reach_tiles) const {
    for (int i = 2; i <= reach_tiles; ++i) {
        float x = p.x + dir * i * 64.0f;
        if (ground_at(x, p.y, LANDING_DEPTH, LANDING_UP) &&
            !builder.is_solid(cell_of(x), cell_of(p.y - LANDING_HEADROOM)))
            return true;
    }
    return false;
}

int Game::wall_height(Vec2 p, int dir) const {
    int cx = cell_of(p.x + dir * WALL_PROBE_X);
    int cy = cell_of(p.y - WALL_PROBE_UP);
    int n = 0;
    while (n < WALL_MAX && builder.is_solid(cx, cy - n))
        ++n;
    return n;
}

bool Game::can_teleport(const Pexo& a, const Pexo& b) const {
    Vec2 pa = a.position, pb = b.position;
    if (is_hazard_ground(pb)) return false;
    for (const Gate& g : gates)
        if (!flag(g.flag) && (pa.x < g.x) != (pb.x < g.x)) return false;
    // A tall member is never put into a duct only the small one fits.
    return !space || room_for(*space, teleport_target(a, b), a.body_size);
}

Vec2 Game::teleport_target(const Pexo& a, const Pexo& b) const {
    Vec2 behind = b.position + Vec2{-b.facing * TELEPORT_BEHIND.x, TELEPORT_BEHIND.y};
    // With the leader's back to a wall the spot behind it lies inside the wall.
    float h = std::min(a.body_size.y, b.body_size.y);
    if (!space || (clear_between(*space, b.position, behind, h) && room_for(*space, behind, a.body_size)))
        return behind;
    return b.position + Vec2{0.0f, TELEPORT_BEHIND.y};
}

std::vector<Vec2> Game::party_line(Vec2 point, size_t count) const {
    const float lo = LINE_MARGIN, hi = std::max(LINE_MARGIN, level_w - LINE_MARGIN);
    const Vec2 first{std::clamp(point.x, lo, hi), point.y};
    auto free_cells = [&](Vec2 at) {
        for (float x : {at.x - LINE_HALF_W, at.x + LINE_HALF_W})
            for (float y = at.y - 1.0f; y > at.y - LINE_BODY_H; y -= LevelBuilder::T / 2.0f)
                if (builder.is_solid(cell_of(x), cell_of(y))) return false;
        return !builder.is_solid(cell_of(at.x), cell_of(at.y - LINE_BODY_H));
    };
    // Steps to one side of the point at that spacing, until the line is full; a gap too wide to jump
    // back over ends the side (true), or a member would stand in another part of the level.
    auto side = [&](std::vector<Vec2>& out, int dir, float spacing) {
        float gap = 0.0f;
        for (int k = 1; out.size() < count && spacing * k <= LINE_REACH; ++k) {
            Vec2 at{first.x + dir * spacing * k, first.y};
            if (at.x < lo || at.x > hi) break;
            if (free_cells(at) && ground_at(at.x, at.y, LINE_GROUND_DEPTH)) {
                out.push_back(at);
                gap = 0.0f;
            } else if ((gap += spacing) > LINE_MAX_GAP) {
                return true;
            }
        }
        return false;
    };
    // Behind the point; where a pit or wall cuts that short, closer together there before anyone
    // stands ahead, where the way on and its dangers lie.
    std::vector<Vec2> out{first};
    if (side(out, -1, LINE_SPACING) && out.size() < count) {
        std::vector<Vec2> close{first};
        side(close, -1, LINE_SPACING / 2.0f);
        if (close.size() > out.size()) out = std::move(close);
    }
    side(out, 1, LINE_SPACING);
    // A ledge short on both sides holds the party closer together still.
    if (out.size() < count) {
        std::vector<Vec2> close{first};
        side(close, -1, LINE_SPACING / 2.0f);
        side(close, 1, LINE_SPACING / 2.0f);
        if (close.size() > out.size()) out = std::move(close);
    }
    out.resize(std::max(count, size_t{1}), first);
    return out;
}

bool Game::no_wall_jump(Vec2 p) const {
    for (const Rect2& r : nowall_rects)
        if (r.grown(NOWALL_GROW).has_point(p)) return true;
    return false;
}

bool Game::near_active(Vec2 p, float distance) const {
    const Pexo* a = active_pexo();
    return a && a->position.distance_to(p) < distance;
}

} // namespace pexo
