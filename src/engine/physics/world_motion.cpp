// Character motion: carry, recovery, slides, snap and the velocity rules, plus test_move.

#include <cmath>
#include <limits>

#include "engine/physics/world.h"

namespace pexo::physics {

namespace {

constexpr struct {
    float safe_margin = 0.08f; // px kept between a body and what it rests on
    int max_slides = 4;
    int recovery_passes = 4;
    float angle_tolerance = 0.01f; // rad, added to the floor angle
    float slop = 0.01f;            // px of touching that still counts as apart
    float min_travel = 0.001f;     // px; shorter moves are dropped so resting bodies never drift
    float tie_px = 0.01f;          // contacts closer together than this along the motion hit together
} MOTION;

// One-way shapes in the tile grid: solid from above, 4 px of grace.
constexpr Vec2 STRIP_NORMAL{0.0f, -1.0f};
constexpr float STRIP_MARGIN = 4.0f;

constexpr Vec2 UP{0.0f, -1.0f};

enum class Surface { FLOOR, WALL, CEILING };

Surface classify(Vec2 n, float floor_max_angle) {
    float limit = std::cos(floor_max_angle + MOTION.angle_tolerance);
    if (n.dot(UP) >= limit) return Surface::FLOOR;
    if (n.dot(-UP) >= limit) return Surface::CEILING;
    return Surface::WALL;
}

float horizontal_overlap(const Rect2& a, const Rect2& b) {
    return std::min(a.end().x, b.end().x) - std::max(a.pos.x, b.pos.x);
}

} // namespace

void World::gather(const Rect2& region, uint32_t mask, uint32_t self, std::vector<Cand>& out) const {
    out.clear();
    near_slots(region, near_);
    for (uint32_t slot : near_) {
        const Body& b = bodies_[slot];
        if (!b.alive || slot == self || !(b.layer & mask) || !b.has_enabled) continue;
        if (b.tiles) {
            const auto& runs = b.tiles->runs();
            b.tiles->query(region, [&](size_t r) {
                Cand c;
                c.geo = runs[r].geo;
                c.slot = slot;
                if (runs[r].one_way) {
                    c.one_way = true;
                    c.one_way_normal = STRIP_NORMAL;
                    c.margin = STRIP_MARGIN;
                }
                out.push_back(c);
            });
            continue;
        }
        if (!b.bounds().intersects(region)) continue;
        for (const Shape& s : b.shapes) {
            if (!s.enabled) continue;
            Cand c;
            c.geo = Convex::from_shape(s, b.pos);
            if (!c.geo.bounds.intersects(region)) continue;
            c.slot = slot;
            if (s.is_one_way()) {
                c.one_way = true;
                c.one_way_normal = s.one_way_normal;
                c.margin = s.one_way_margin;
            }
            out.push_back(c);
        }
    }
}

bool World::sweep_all(const Rect2& box, Vec2 motion, const std::vector<Cand>& cands, int64_t skip_slot,
                      Hit& hit) const {
    float length = motion.length();
    if (length <= 0.0f) return false;
    Vec2 dir = motion / length;
    sweeps_.clear();
    for (size_t i = 0; i < cands.size(); ++i) {
        const Cand& c = cands[i];
        if (static_cast<int64_t>(c.slot) == skip_slot) continue;
        if (c.one_way) {
            // Only against the normal, and only when the leading face starts at most `margin` inside.
            if (motion.dot(c.one_way_normal) >= 0.0f) continue;
            float past = c.geo.face(c.one_way_normal) - project(box, c.one_way_normal).lo;
            if (past > c.margin) continue;
        }
        Sweep s;
        if (!sweep(box, motion, c.geo, MOTION.slop, s)) continue;
        // A contact is anything the motion would bring closer than the safe margin; a body already
        // deeper inside than the slop is left to the recovery.
        float keep = (MOTION.slop + MOTION.safe_margin) / s.approach;
        if (s.t_enter < 0.0f || s.t_enter > 1.0f + keep) continue;
        if (c.one_way && s.normal.dot(c.one_way_normal) < 0.999f) continue;
        float t_safe = std::max(0.0f, s.t_enter - keep);
        if (t_safe * length < MOTION.min_travel) t_safe = 0.0f;
        sweeps_.push_back({s.t_enter, t_safe, s.normal, i});
    }
    if (sweeps_.empty()) return false;
    // Earliest contact; among contacts at the same moment, the one most opposed to the motion.
    float tie = MOTION.tie_px / length;
    const SweepResult* best = &sweeps_[0];
    for (const SweepResult& r : sweeps_) {
        if (r.t_enter < best->t_enter - tie ||
            (r.t_enter <= best->t_enter + tie && r.normal.dot(dir) < best->normal.dot(dir) - 1e-6f))
            best = &r;
    }
    hit.t_safe = best->t_safe;
    hit.normal = best->normal;
    hit.cand = best->cand;
    hit.tied_count = 0;
    hit.tied[hit.tied_count] = best->cand;
    hit.tied_normal[hit.tied_count++] = best->normal;
    for (const SweepResult& r : sweeps_) {
        if (&r == best || std::abs(r.t_enter - best->t_enter) > tie) continue;
        if (hit.tied_count == Hit::MAX_TIED) break;
        hit.tied[hit.tied_count] = r.cand;
        hit.tied_normal[hit.tied_count++] = r.normal;
        hit.t_safe = std::min(hit.t_safe, r.t_safe);
    }
    return true;
}

void World::recover(Body& b, Vec2 velocity, const std::vector<Cand>& cands) {
    // A one-way shape pushes only out through its solid face, only when the body is at most `margin`
    // inside and not moving out the other way: a member rising through a strip is left alone.
    auto one_way_push = [&](const Cand& c, const Rect2& box, Vec2& push) {
        Vec2 n = c.one_way_normal;
        float depth = c.geo.face(n) - project(box, n).lo;
        if (depth > c.margin || velocity.dot(n) > 0.0f) return false;
        push = n * depth;
        return true;
    };
    auto stuck = [&](const Rect2& box) {
        for (const Cand& c : cands) {
            if (!overlap(box, c.geo, MOTION.slop)) continue;
            Vec2 push;
            if (!c.one_way || one_way_push(c, box, push)) return true;
        }
        return false;
    };
    auto with_margin = [](Vec2 push) { return push + push.normalized() * MOTION.safe_margin; };

    Vec2 start = b.pos;
    Vec2 ways[2 * Convex::MAX_AXES * 4];
    for (int pass = 0; pass < MOTION.recovery_passes; ++pass) {
        Rect2 box = b.box();
        // Every way out of every shape the body is in; the shortest one that frees it from all of them
        // wins, so a body across a seam of stacked tiles is not pushed into the next tile.
        int count = 0;
        bool inside = false;
        for (const Cand& c : cands) {
            if (!overlap(box, c.geo, MOTION.slop)) continue;
            Vec2 push;
            if (c.one_way) {
                if (!one_way_push(c, box, push)) continue;
                inside = true;
                if (count < static_cast<int>(std::size(ways))) ways[count++] = push;
                continue;
            }
            inside = true;
            for (int k = 0; k < c.geo.axis_count; ++k) {
                Span m = project(box, c.geo.axes[k]);
                for (Vec2 way : {c.geo.axes[k] * -(m.hi - c.geo.lo[k]), c.geo.axes[k] * (c.geo.hi[k] - m.lo)})
                    if (count < static_cast<int>(std::size(ways))) ways[count++] = way;
            }
        }
        if (!inside) {
            if (pass == 0) return; // the usual case: nothing to do
            break;
        }
        std::stable_sort(ways, ways + count,
                         [](Vec2 a, Vec2 c) { return a.length_squared() < c.length_squared(); });
        bool freed = false;
        for (int i = 0; i < count && !freed; ++i) {
            Vec2 p = with_margin(ways[i]);
            if (!stuck(Rect2(box.pos + p, box.size))) {
                b.pos += p;
                freed = true;
            }
        }
        if (freed) break;
        // No single way out (a corner): take the shortest and look again.
        if (count > 0) b.pos += with_margin(ways[0]);
    }
    // A body that cannot be freed stays where it was; so does one that only came out by being pushed
    // further than its own size, through solid ground.
    Vec2 size = b.box().size;
    if (stuck(b.box()) || (b.pos - start).length() > std::max(size.x, size.y)) b.pos = start;
}

void World::record(Character& c, const Rect2& box, const Cand& cand, Vec2 normal) {
    const Rect2& r = cand.geo.bounds;
    Vec2 centre = box.center();
    Vec2 point{clampf(centre.x, r.pos.x, r.end().x), clampf(centre.y, r.pos.y, r.end().y)};
    c.contacts.push_back({handle_of(cand.slot), normal, point});
    switch (classify(normal, c.params.floor_max_angle)) {
    case Surface::FLOOR:
        c.on_floor = true;
        break;
    case Surface::CEILING:
        c.on_ceiling = true;
        break;
    case Surface::WALL:
        c.on_wall = true;
        break;
    }
}

Vec2 World::platform_velocity_of(const Body& f) const {
    Vec2 v = f.surface_velocity;
    if (f.kind != BodyKind::STATIC && dt_ > 0.0f) v += (f.pos - f.tick_start) / dt_;
    return v;
}

void World::move_and_slide(BodyId id) {
    Body* bp = body(id);
    if (!bp || !bp->ch) return;
    Body& b = *bp;
    Character& c = *b.ch;
    const float dt = dt_;

    // Keep the last floor, clear the outputs.
    bool was_on_floor = c.on_floor;
    BodyId last_floor = c.floor_body;
    c.on_floor = c.on_wall = c.on_ceiling = false;
    c.floor_normal = {};
    c.floor_body = {};
    c.contacts.clear();
    c.platform_velocity = {};

    // A body with every shape off moves freely and reports nothing.
    if (!b.has_enabled || !b.has_box) {
        b.pos += c.velocity * dt;
        return;
    }

    // Carry by the floor's motion.
    Vec2 pv;
    const Body* floor = body(last_floor);
    if (was_on_floor && floor && floor->has_enabled) pv = platform_velocity_of(*floor);
    c.platform_velocity = pv;
    Vec2 carry = pv * dt;
    Vec2 motion = c.velocity * dt;
    Rect2 start_box = b.box();
    float reach = 2.0f * motion.length() + c.params.snap_length + 2.0f * MOTION.safe_margin + 1.0f +
                  0.5f * std::max(start_box.size.x, start_box.size.y);
    Rect2 region = start_box.merged(Rect2(start_box.pos + carry, start_box.size)).grown(reach);
    std::vector<Cand>& cands = cands_;
    gather(region, b.mask, id.slot, cands);
    if (carry.x != 0.0f || carry.y != 0.0f) {
        Hit hit;
        if (sweep_all(b.box(), carry, cands, last_floor.slot, hit)) {
            b.pos += carry * hit.t_safe;
            for (int k = 0; k < hit.tied_count; ++k)
                record(c, b.box(), cands[hit.tied[k]], hit.tied_normal[k]);
        } else {
            b.pos += carry;
        }
    }

    // Recovery.
    recover(b, c.velocity, cands);

    // Slides.
    struct FloorHit {
        size_t cand;
        Vec2 normal;
    };
    FloorHit floors[8];
    int floor_count = 0;
    auto note_floor = [&](size_t cand, Vec2 n) {
        if (floor_count < 8) floors[floor_count++] = {cand, n};
    };
    // The carry stops at what it meets; standing is decided by the slides and the snap.
    c.on_floor = false;

    for (int i = 0; i < MOTION.max_slides; ++i) {
        if (std::abs(motion.x) < 1e-6f && std::abs(motion.y) < 1e-6f) break;
        Hit hit;
        if (!sweep_all(b.box(), motion, cands, -1, hit)) {
            b.pos += motion;
            break;
        }
        b.pos += motion * hit.t_safe;
        Vec2 r = motion * (1.0f - hit.t_safe);
        Vec2 n = hit.normal;
        for (int k = 0; k < hit.tied_count; ++k) {
            record(c, b.box(), cands[hit.tied[k]], hit.tied_normal[k]);
            if (classify(hit.tied_normal[k], c.params.floor_max_angle) == Surface::FLOOR)
                note_floor(hit.tied[k], hit.tied_normal[k]);
        }
        switch (classify(n, c.params.floor_max_angle)) {
        case Surface::FLOOR:
            // Same horizontal speed along any floor; gravity never creeps down it.
            r = Vec2{r.x, -r.x * n.x / n.y};
            break;
        case Surface::WALL: {
            // A grounded body never climbs a steep wall, but a jump off the floor keeps its own rise.
            float own_rise = std::min(r.y, 0.0f);
            r = r - n * r.dot(n);
            if (c.on_floor || was_on_floor) r.y = std::max(r.y, own_rise);
            break;
        }
        case Surface::CEILING:
            r = r - n * r.dot(n);
            break;
        }
        motion = r;
    }

    // Snap down onto a floor the body walked off.
    if (!c.on_floor && was_on_floor && c.velocity.y >= 0.0f && c.params.snap_length > 0.0f) {
        Hit hit;
        Vec2 down{0.0f, c.params.snap_length};
        if (sweep_all(b.box(), down, cands, -1, hit) &&
            classify(hit.normal, c.params.floor_max_angle) == Surface::FLOOR) {
            b.pos += down * hit.t_safe;
            for (int k = 0; k < hit.tied_count; ++k) {
                if (classify(hit.tied_normal[k], c.params.floor_max_angle) != Surface::FLOOR) continue;
                record(c, b.box(), cands[hit.tied[k]], hit.tied_normal[k]);
                note_floor(hit.tied[k], hit.tied_normal[k]);
            }
        }
    }

    // Floor body: the floor under most of the body.
    if (c.on_floor && floor_count > 0) {
        Rect2 box = b.box();
        int best = 0;
        float best_overlap = -std::numeric_limits<float>::infinity();
        for (int i = 0; i < floor_count; ++i) {
            float o = horizontal_overlap(box, cands[floors[i].cand].geo.bounds);
            if (o > best_overlap) {
                best_overlap = o;
                best = i;
            }
        }
        c.floor_normal = floors[best].normal;
        c.floor_body = handle_of(cands[floors[best].cand].slot);
    }

    // The only velocity changes the physics makes.
    if (c.on_floor && c.velocity.y >= 0.0f) c.velocity.y = 0.0f;
    if (c.on_ceiling && c.velocity.y < 0.0f) {
        for (const Contact& k : c.contacts) {
            if (classify(k.normal, c.params.floor_max_angle) != Surface::CEILING) continue;
            float into = c.velocity.dot(k.normal);
            if (into < 0.0f) c.velocity -= k.normal * into;
        }
    }

    // Leaving a platform keeps its motion.
    if (was_on_floor && !c.on_floor) c.velocity += pv;
}

bool World::test_move(BodyId id, Vec2 motion, Contact* collision) const {
    const Body* b = body(id);
    if (!b || !b->has_box) return false;
    Rect2 box = b->box();
    Rect2 region = box.merged(Rect2(box.pos + motion, box.size)).grown(1.0f);
    gather(region, b->mask, id.slot, cands_);
    Hit hit;
    if (!sweep_all(box, motion, cands_, -1, hit)) return false;
    if (collision) {
        const Rect2& r = cands_[hit.cand].geo.bounds;
        Vec2 centre = box.center();
        collision->body = handle_of(cands_[hit.cand].slot);
        collision->normal = hit.normal;
        collision->point = {clampf(centre.x, r.pos.x, r.end().x), clampf(centre.y, r.pos.y, r.end().y)};
    }
    return true;
}

} // namespace pexo::physics
