/*
 * Stores bodies and areas in slot vectors addressed by slot and generation, and answers overlap
 * and ray queries about them. A tick runs from begin_tick() through the caller's step to
 * end_tick(), which applies queued shape switches, reports area changes, applies the switches the
 * handlers asked for and then recycles freed slots. An object freed during a tick stops resolving
 * at once, but its slot is not reused before recycle(). Area queries take candidates from
 * near_slots(), which joins a lazily rebuilt column index of static bodies with a plain list of
 * the rest. Even const queries write shared scratch buffers, so two threads must not query one
 * world at once.
 */
#include "engine/physics/world.h"

#include <algorithm>
#include <limits>

namespace pexo::physics {

namespace {

// The box is in the owner's local space. A circle at (10, 10) with radius 4 gives position (6, 6)
// and size (8, 8); a triangle's box grows from zero-size rectangles at its corners.
Rect2 shape_bounds(const Shape& s) {
    if (s.type == ShapeType::RECT) return s.rect;
    if (s.type == ShapeType::CIRCLE)
        return {s.center - Vec2{s.radius, s.radius}, Vec2{2 * s.radius, 2 * s.radius}};
    Rect2 r(s.points[0], Vec2{});
    return r.merged(Rect2(s.points[1], Vec2{})).merged(Rect2(s.points[2], Vec2{}));
}

// A slot alone proves nothing, since it may be dead or reused; the generation tells the present
// occupant from an earlier one.
template <class T> bool live(const std::vector<T>& v, uint32_t slot, uint32_t generation) {
    return slot < v.size() && v[slot].alive && v[slot].generation == generation;
}

} // namespace

// ---- time -----------------------------------------------------------------------------------

void World::tick(float dt, const std::function<void(float)>& step) {
    begin_tick(dt);
    if (step) step(dt);
    end_tick();
}

void World::begin_tick(float dt) {
    // A step of zero or less keeps the last length, because step_velocity() divides by it.
    dt_ = dt > 0.0f ? dt : dt_;
    in_tick_ = true;
    // step_velocity() measures each body's displacement from this point, so it must be stored
    // before anything moves.
    for (Body& b : bodies_)
        b.tick_start = b.pos;
}

void World::end_tick() {
    // Runs before the overlap pass so that areas see the shapes as the step left them.
    flush();
    emit_area_events();
    // Changes asked for by the event handlers would otherwise wait a whole tick.
    flush();
    // Stays set while handlers run, so whatever they free keeps its slot and its closures until
    // recycle().
    in_tick_ = false;
    recycle();
}

void World::flush() {
    // A handler of an applied change cannot add to the list, but keep the loop index-based anyway.
    std::vector<Pending> list;
    // The swap leaves pending_ empty, so each change is applied once. Changes run in the order
    // they were asked for, and the last one wins when a shape is switched twice.
    list.swap(pending_);
    for (const Pending& p : list)
        apply_pending(p);
}

// Works on one change, either from flush() or directly outside a tick. The target is looked up
// again by generation, so a change queued for an object that was freed since then is dropped
// instead of hitting the slot's next owner.
void World::apply_pending(const Pending& p) {
    std::vector<Shape>* shapes = nullptr;
    if (p.is_area) {
        if (!live(areas_, p.slot, p.generation)) return;
        shapes = &areas_[p.slot].shapes;
    } else {
        if (!live(bodies_, p.slot, p.generation)) return;
        shapes = &bodies_[p.slot].shapes;
    }
    // A negative index means all shapes, as set_shapes_enabled() sends it. The setters for a
    // single shape refuse negative values, so they cannot trigger this by accident. An index past
    // the end changes nothing.
    if (p.shape < 0) {
        for (Shape& s : *shapes)
            s.enabled = p.enabled;
    } else if (static_cast<size_t>(p.shape) < shapes->size()) {
        (*shapes)[p.shape].enabled = p.enabled;
    }
    // Bodies cache the bounds of their enabled shapes, so a switch must refresh them. Areas build
    // their geometry anew in each query and need nothing here.
    if (!p.is_area) refresh_bounds(bodies_[p.slot]);
}

// Compares each area's bodies now with those of its last pass, and calls handlers only after all
// areas are compared, so no handler can disturb the comparison. If A and B were inside and now B
// and C are, A gets an exit and C an enter. The exits of all areas come before the first enter.
void World::emit_area_events() {
    struct Change {
        uint32_t area_slot;
        uint32_t area_generation;
        BodyId body;
    };
    std::vector<Change> exits, enters;
    std::vector<BodyId> now;
    for (uint32_t slot : area_order_) {
        Area& a = areas_[slot];
        // An area with no handler at all is skipped, and its `inside` list stays as it was.
        if (!a.alive || (!a.entered && !a.exited)) continue;
        now.clear();
        // With monitoring off the list stays empty, so everything that was inside is reported as
        // leaving.
        if (a.monitoring) overlapping_bodies({slot, a.generation}, now);
        for (BodyId b : a.inside)
            if (std::find(now.begin(), now.end(), b) == now.end()) exits.push_back({slot, a.generation, b});
        for (BodyId b : now)
            if (std::find(a.inside.begin(), a.inside.end(), b) == a.inside.end())
                enters.push_back({slot, a.generation, b});
        // Updated before the handlers run, so that free_body() called from one of them can still
        // remove its body from this list.
        a.inside = now;
    }
    // Handlers may free areas and bodies: re-check both before every call.
    auto emit = [&](const std::vector<Change>& list, bool entered) {
        for (const Change& c : list) {
            if (!live(areas_, c.area_slot, c.area_generation) || !is_valid(c.body)) continue;
            // A copy: the handler may free its area or add areas, which would move the original.
            BodyHandler h = entered ? areas_[c.area_slot].entered : areas_[c.area_slot].exited;
            if (h) h(c.body);
        }
    };
    emit(exits, false);
    emit(enters, true);
}

// The one place where slots go back to the free lists. It runs at the end of a tick, or straight
// from a free call outside one.
void World::recycle() {
    if (!dead_bodies_.empty()) {
        // Must happen while the slots still read as dead. Once a slot is handed out again it is
        // alive, so its old entry would survive beside the new one and the body would be listed
        // twice.
        std::erase_if(body_order_, [&](uint32_t s) { return !bodies_[s].alive; });
        for (uint32_t s : dead_bodies_) {
            Body& b = bodies_[s];
            b.shapes.clear();
            b.tiles.reset();
            b.ch.reset();
            b.user = nullptr;
            free_bodies_.push_back(s);
        }
        dead_bodies_.clear();
    }
    if (!dead_areas_.empty()) {
        std::erase_if(area_order_, [&](uint32_t s) { return !areas_[s].alive; });
        for (uint32_t s : dead_areas_) {
            Area& a = areas_[s];
            // Dropping the handlers and the position source also destroys whatever their closures
            // captured, so this has to wait until no handler is running.
            a.shapes.clear();
            a.entered = nullptr;
            a.exited = nullptr;
            a.source = nullptr;
            a.inside.clear();
            a.user = nullptr;
            free_areas_.push_back(s);
        }
        dead_areas_.clear();
    }
}

// ---- bodies ---------------------------------------------------------------------------------

World::Body* World::body(BodyId id) {
    // The pointer looks into the vector and dangles once new_body() makes it grow, so use it at
    // once and keep the id instead.
    return live(bodies_, id.slot, id.generation) ? &bodies_[id.slot] : nullptr;
}

const World::Body* World::body(BodyId id) const {
    return live(bodies_, id.slot, id.generation) ? &bodies_[id.slot] : nullptr;
}

World::Character* World::character(BodyId id) {
    Body* b = body(id);
    // Null both for a dead handle and for a body without character state, which is why the getters
    // below fall back to defaults.
    return b ? b->ch.get() : nullptr;
}

const World::Character* World::character(BodyId id) const {
    const Body* b = body(id);
    return b ? b->ch.get() : nullptr;
}

// Reuses the most recently freed slot, or appends one. Appending can move all bodies in memory.
BodyId World::new_body(BodyKind kind, Vec2 position, uint32_t layer) {
    uint32_t slot;
    if (!free_bodies_.empty()) {
        slot = free_bodies_.back();
        free_bodies_.pop_back();
    } else {
        slot = static_cast<uint32_t>(bodies_.size());
        bodies_.emplace_back();
    }
    Body& b = bodies_[slot];
    // Carried over the reset: if the counter started again, old handles to this slot could match
    // once more.
    uint32_t generation = b.generation;
    b = Body{};
    b.generation = generation;
    b.alive = true;
    b.kind = kind;
    // Both are set so that a body made in the middle of a tick shows no displacement.
    b.pos = b.tick_start = position;
    b.layer = layer;
    // Slots are reused but serials keep growing, so they give the creation order: a new body in
    // reused slot 3 still sorts after an older one in slot 7.
    b.serial = next_serial_++;
    body_order_.push_back(slot);
    index_changed();
    return {slot, generation};
}

BodyId World::add_static_body(Vec2 position, uint32_t layer) {
    return new_body(BodyKind::STATIC, position, layer);
}

BodyId World::add_platform_body(Vec2 position, uint32_t layer) {
    return new_body(BodyKind::PLATFORM, position, layer);
}

BodyId World::add_character_body(Vec2 position, uint32_t layer, uint32_t mask, CharacterParams params) {
    BodyId id = new_body(BodyKind::CHARACTER, position, layer);
    Body& b = bodies_[id.slot];
    b.mask = mask;
    b.ch = std::make_unique<Character>();
    b.ch->params = params;
    return id;
}

BodyId World::add_tile_grid(TileGrid grid, uint32_t layer) {
    BodyId id = new_body(BodyKind::STATIC, Vec2{}, layer);
    Body& b = bodies_[id.slot];
    b.tiles = std::make_unique<TileGrid>(std::move(grid));
    // Set once here, because refresh_bounds() leaves tile bodies alone. A grid without runs counts
    // as disabled.
    b.has_enabled = !b.tiles->runs().empty();
    b.local_bounds =
        Rect2(0, 0, b.tiles->width() * b.tiles->cell_size(), b.tiles->height() * b.tiles->cell_size());
    return id;
}

// Raising the generation makes all handles to the body fail from here on, even in the middle of a
// tick; the storage is cleared later.
void World::free_body(BodyId id) {
    Body* b = body(id);
    if (!b) return;
    b->alive = false;
    ++b->generation;
    // A wrapped counter skips 0, which marks a null handle.
    if (b->generation == 0) b->generation = 1;
    dead_bodies_.push_back(id.slot);
    index_changed();
    // Nobody keeps standing on, or touching, a body that is gone.
    for (Body& o : bodies_) {
        if (!o.alive || !o.ch) continue;
        if (o.ch->floor_body == id) o.ch->floor_body = {};
        std::erase_if(o.ch->contacts, [&](const Contact& c) { return c.body == id; });
    }
    // Removed without an exit event: the body is no longer in the list when the next comparison is
    // made.
    for (Area& a : areas_)
        std::erase(a.inside, id);
    if (!in_tick_) recycle();
}

BodyKind World::kind(BodyId id) const {
    const Body* b = body(id);
    return b ? b->kind : BodyKind::STATIC;
}

// Rebuilds the cached boxes from enabled shapes only, with local_box covering just the rectangles.
// With no enabled shape the old boxes remain and only the flags are cleared, so test has_enabled
// before using the bounds.
void World::refresh_bounds(Body& b) {
    if (b.tiles) return;
    b.has_enabled = false;
    b.has_box = false;
    for (const Shape& s : b.shapes) {
        if (!s.enabled) continue;
        Rect2 r = shape_bounds(s);
        b.local_bounds = b.has_enabled ? b.local_bounds.merged(r) : r;
        b.has_enabled = true;
        if (s.type == ShapeType::RECT) {
            b.local_box = b.has_box ? b.local_box.merged(r) : r;
            b.has_box = true;
        }
    }
}

// Returns the index that the enable calls take, or -1 when refused: a dead handle, a tile body, a
// circle, or anything but a rectangle on a character. Unlike a switch, the new shape counts at
// once, even during a tick.
int World::add_shape(BodyId id, const Shape& shape) {
    Body* b = body(id);
    if (!b || b->tiles || shape.type == ShapeType::CIRCLE) return -1;
    if (b->ch && shape.type != ShapeType::RECT) return -1;
    b->shapes.push_back(shape);
    refresh_bounds(*b);
    // Only static bodies without tiles sit in the columns, and a new shape can widen the span they
    // cover.
    if (b->kind == BodyKind::STATIC) index_changed();
    return static_cast<int>(b->shapes.size()) - 1;
}

void World::set_shape_enabled(BodyId id, int shape, bool enabled) {
    if (!body(id) || shape < 0) return;
    Pending p{false, id.slot, id.generation, shape, enabled};
    // During a tick the switch waits for the next flush, so is_shape_enabled() keeps giving the
    // old state until then.
    if (in_tick_)
        pending_.push_back(p);
    else
        apply_pending(p);
}

void World::set_shapes_enabled(BodyId id, bool enabled) {
    if (!body(id)) return;
    Pending p{false, id.slot, id.generation, -1, enabled};
    if (in_tick_)
        pending_.push_back(p);
    else
        apply_pending(p);
}

bool World::is_shape_enabled(BodyId id, int shape) const {
    const Body* b = body(id);
    return b && shape >= 0 && static_cast<size_t>(shape) < b->shapes.size() && b->shapes[shape].enabled;
}

bool World::is_enabled(BodyId id) const {
    const Body* b = body(id);
    return b && b->has_enabled;
}

Vec2 World::position(BodyId id) const {
    const Body* b = body(id);
    return b ? b->pos : Vec2{};
}

// Leaves tick_start alone, so the move counts as motion in step_velocity(); teleport() is the call
// that hides it.
void World::set_position(BodyId id, Vec2 p) {
    Body* b = body(id);
    if (!b) return;
    b->pos = p;
    if (b->kind == BodyKind::STATIC) index_changed();
}

void World::teleport(BodyId id, Vec2 p) {
    Body* b = body(id);
    if (!b) return;
    b->pos = b->tick_start = p;
    if (b->kind == BodyKind::STATIC) index_changed();
    if (Character* c = b->ch.get()) {
        // Floor, wall and contact results describe the old place and are dropped. The character's
        // own velocity is kept.
        c->on_floor = c->on_wall = c->on_ceiling = false;
        c->floor_normal = {};
        c->floor_body = {};
        c->platform_velocity = {};
        c->contacts.clear();
    }
}

uint32_t World::layer(BodyId id) const {
    const Body* b = body(id);
    return b ? b->layer : 0;
}

uint32_t World::mask(BodyId id) const {
    const Body* b = body(id);
    return b ? b->mask : 0;
}

void World::set_layer(BodyId id, uint32_t layer) {
    // The index is not sorted by layer, so no rebuild is needed.
    if (Body* b = body(id)) b->layer = layer;
}

void World::set_mask(BodyId id, uint32_t mask) {
    if (Body* b = body(id)) b->mask = mask;
}

Vec2 World::surface_velocity(BodyId id) const {
    const Body* b = body(id);
    return b ? b->surface_velocity : Vec2{};
}

void World::set_surface_velocity(BodyId id, Vec2 v) {
    if (Body* b = body(id)) b->surface_velocity = v;
}

Vec2 World::step_velocity(BodyId id) const {
    const Body* b = body(id);
    if (!b || b->kind == BodyKind::STATIC || dt_ <= 0.0f) return {};
    // Displacement since begin_tick() over the step length: 3 px in a step of 0.05 s reads as 60
    // px/s. Static bodies give zero even when they were moved.
    return (b->pos - b->tick_start) / dt_;
}

void World::set_user_data(BodyId id, void* user) {
    if (Body* b = body(id)) b->user = user;
}

void* World::user_data(BodyId id) const {
    const Body* b = body(id);
    return b ? b->user : nullptr;
}

void World::set_owner_kind(BodyId id, OwnerKind kind) {
    if (Body* b = body(id)) b->owner = kind;
}

// ---- character state ------------------------------------------------------------------------

Vec2 World::velocity(BodyId id) const {
    const Character* c = character(id);
    return c ? c->velocity : Vec2{};
}

void World::set_velocity(BodyId id, Vec2 v) {
    if (Character* c = character(id)) c->velocity = v;
}

CharacterParams World::params(BodyId id) const {
    const Character* c = character(id);
    return c ? c->params : CharacterParams{};
}

void World::set_params(BodyId id, CharacterParams p) {
    if (Character* c = character(id)) c->params = p;
}

bool World::is_on_floor(BodyId id) const {
    const Character* c = character(id);
    return c && c->on_floor;
}

bool World::is_on_wall(BodyId id) const {
    const Character* c = character(id);
    return c && c->on_wall;
}

bool World::is_on_ceiling(BodyId id) const {
    const Character* c = character(id);
    return c && c->on_ceiling;
}

Vec2 World::floor_normal(BodyId id) const {
    const Character* c = character(id);
    return c && c->on_floor ? c->floor_normal : Vec2{};
}

BodyId World::floor_body(BodyId id) const {
    const Character* c = character(id);
    return c && is_valid(c->floor_body) ? c->floor_body : BodyId{};
}

std::span<const Contact> World::contacts(BodyId id) const {
    const Character* c = character(id);
    // The span views the character's own vector, which teleport() and free_body() alter, so copy
    // what must outlive such a call.
    return c ? std::span<const Contact>(c->contacts) : std::span<const Contact>();
}

Vec2 World::platform_velocity(BodyId id) const {
    const Character* c = character(id);
    return c ? c->platform_velocity : Vec2{};
}

// ---- areas ----------------------------------------------------------------------------------

World::Area* World::area(AreaId id) {
    return live(areas_, id.slot, id.generation) ? &areas_[id.slot] : nullptr;
}

const World::Area* World::area(AreaId id) const {
    return live(areas_, id.slot, id.generation) ? &areas_[id.slot] : nullptr;
}

// Follows new_body() in reusing slots and keeping the generation. Areas are not part of the static
// index, so it stays valid. The `inside` list starts empty, so bodies already there are reported
// as entering at the first comparison.
AreaId World::add_area(Vec2 position, uint32_t mask) {
    uint32_t slot;
    if (!free_areas_.empty()) {
        slot = free_areas_.back();
        free_areas_.pop_back();
    } else {
        slot = static_cast<uint32_t>(areas_.size());
        areas_.emplace_back();
    }
    Area& a = areas_[slot];
    uint32_t generation = a.generation;
    a = Area{};
    a.generation = generation;
    a.alive = true;
    a.pos = position;
    a.mask = mask;
    area_order_.push_back(slot);
    return {slot, generation};
}

void World::free_area(AreaId id) {
    Area* a = area(id);
    if (!a) return;
    a->alive = false;
    // Handles fail at once, and emit_area_events() passes over the dead area, so its bodies get no
    // exit calls.
    ++a->generation;
    if (a->generation == 0) a->generation = 1;
    // Its handlers may be running right now: they are released in recycle().
    dead_areas_.push_back(id.slot);
    if (!in_tick_) recycle();
}

int World::add_area_shape(AreaId id, const Shape& shape) {
    Area* a = area(id);
    if (!a) return -1;
    a->shapes.push_back(shape);
    return static_cast<int>(a->shapes.size()) - 1;
}

void World::set_area_shape_enabled(AreaId id, int shape, bool enabled) {
    if (!area(id) || shape < 0) return;
    Pending p{true, id.slot, id.generation, shape, enabled};
    if (in_tick_)
        pending_.push_back(p);
    else
        apply_pending(p);
}

Vec2 World::area_origin(const Area& a) const {
    // A position source wins over the stored position, so set_area_position() has no visible
    // effect while one is set. It is called again for each query and must stay callable as long as
    // the area lives.
    return a.source ? a.source() : a.pos;
}

Vec2 World::area_position(AreaId id) const {
    const Area* a = area(id);
    return a ? area_origin(*a) : Vec2{};
}

void World::set_area_position(AreaId id, Vec2 p) {
    if (Area* a = area(id)) a->pos = p;
}

void World::set_area_position_source(AreaId id, std::function<Vec2()> source) {
    if (Area* a = area(id)) a->source = std::move(source);
}

void World::set_area_mask(AreaId id, uint32_t mask) {
    if (Area* a = area(id)) a->mask = mask;
}

void World::set_area_monitoring(AreaId id, bool on) {
    if (Area* a = area(id)) a->monitoring = on;
}

void World::set_area_handlers(AreaId id, BodyHandler entered, BodyHandler exited) {
    Area* a = area(id);
    if (!a) return;
    a->entered = std::move(entered);
    a->exited = std::move(exited);
}

void World::set_area_user_data(AreaId id, void* user) {
    if (Area* a = area(id)) a->user = user;
}

void* World::area_user_data(AreaId id) const {
    const Area* a = area(id);
    return a ? a->user : nullptr;
}

std::vector<BodyId> World::overlapping_bodies(AreaId id) const {
    std::vector<BodyId> out;
    overlapping_bodies(id, out);
    return out;
}

// Narrows in steps: candidates by column, then layer and bounds, then exact shape tests. `out` is
// cleared first, so it ends up empty for a dead, unmonitored or maskless area.
void World::overlapping_bodies(AreaId id, std::vector<BodyId>& out) const {
    out.clear();
    const Area* a = area(id);
    if (!a || !a->monitoring || a->mask == 0) return;
    // The area's shapes in world space, once per query rather than once per body.
    Vec2 origin = area_origin(*a);
    area_geo_.clear();
    Rect2 reach;
    for (const Shape& s : a->shapes) {
        if (!s.enabled) continue;
        AreaGeo g;
        g.circle = s.type == ShapeType::CIRCLE;
        g.center = s.center + origin;
        g.radius = s.radius;
        g.geo = Convex::from_shape(s, origin); // a circle's is its bounding square
        // The union of all enabled shapes, for one cheap test per body before its shapes are
        // looked at.
        reach = area_geo_.empty() ? g.geo.bounds : reach.merged(g.geo.bounds);
        area_geo_.push_back(g);
    }
    if (area_geo_.empty()) return;
    near_slots(reach, near_);
    for (uint32_t slot : near_) {
        const Body& b = bodies_[slot];
        // near_slots() does not filter by layer or state, so that is done here. Tile bodies are
        // never reported.
        if (!b.alive || !(a->mask & b.layer) || !b.has_enabled || b.tiles) continue;
        Rect2 bb = b.bounds();
        if (!bb.intersects(reach)) continue;
        bool seen = false;
        for (const AreaGeo& g : area_geo_) {
            if (!g.geo.bounds.intersects(bb)) continue;
            for (const Shape& bs : b.shapes) {
                if (!bs.enabled) continue;
                Convex body_geo = Convex::from_shape(bs, b.pos);
                // A circle needs its own test because its square is too large: with radius 10 at
                // the origin, a box whose nearest corner is (8, 8) meets the square but lies about
                // 11.3 away.
                if (g.circle ? overlap_circle(g.center, g.radius, body_geo) : overlap(g.geo, body_geo)) {
                    seen = true;
                    break;
                }
            }
            if (seen) break;
        }
        if (seen) out.push_back(handle_of(slot));
    }
    // Candidates arrive by list and column, so sorting by serial gives callers a stable creation
    // order that does not depend on positions.
    std::sort(out.begin(), out.end(),
              [&](BodyId x, BodyId y) { return bodies_[x.slot].serial < bodies_[y.slot].serial; });
}

// ---- broad phase ----------------------------------------------------------------------------

namespace {

constexpr float COLUMN = 256.0f; // px per column of the static index
constexpr int MAX_COLUMNS = 4096;

} // namespace

// Sorts static bodies into columns by their horizontal extent. The first pass finds the total
// range and lists everything that is not indexed, the second fills the columns, and a body goes
// into each column it touches.
void World::rebuild_index() const {
    index_dirty_ = false;
    for (auto& c : columns_)
        c.clear();
    unindexed_.clear();
    // Indexed by all their shapes, enabled or not, so that switching a shape needs no rebuild.
    auto extent = [](const Body& b) {
        // Needs at least one shape; both passes check for that before calling.
        Rect2 r = shape_bounds(b.shapes[0]);
        for (const Shape& s : b.shapes)
            r = r.merged(shape_bounds(s));
        return Rect2(r.pos + b.pos, r.size);
    };
    float lo = std::numeric_limits<float>::infinity(), hi = -lo;
    for (uint32_t slot = 0; slot < bodies_.size(); ++slot) {
        const Body& b = bodies_[slot];
        if (!b.alive) continue;
        if (b.kind != BodyKind::STATIC || b.tiles) {
            unindexed_.push_back(slot);
        } else if (!b.shapes.empty()) {
            Rect2 r = extent(b);
            lo = std::min(lo, r.pos.x);
            hi = std::max(hi, r.end().x);
        }
    }
    // Still inverted when no static body has shapes. The columns were emptied above, so queries
    // find nothing in them.
    if (lo > hi) return;
    column_x0_ = std::floor(lo / COLUMN) * COLUMN;
    // For a range of -100 to 700 the origin is -256 and 956 / 256 gives 3, plus 1 makes 4 columns.
    // A body from 200 to 300 then lies in columns 1 and 2. When the count reaches its limit, the
    // last column takes all that lies further right.
    int count = std::clamp(static_cast<int>((hi - column_x0_) / COLUMN) + 1, 1, MAX_COLUMNS);
    if (static_cast<int>(columns_.size()) != count) columns_.resize(count);
    for (uint32_t slot = 0; slot < bodies_.size(); ++slot) {
        const Body& b = bodies_[slot];
        if (!b.alive || b.kind != BodyKind::STATIC || b.tiles || b.shapes.empty()) continue;
        Rect2 r = extent(b);
        int c0 = std::clamp(static_cast<int>((r.pos.x - column_x0_) / COLUMN), 0, count - 1);
        int c1 = std::clamp(static_cast<int>((r.end().x - column_x0_) / COLUMN), 0, count - 1);
        for (int c = c0; c <= c1; ++c)
            columns_[c].push_back(slot);
    }
}

// Gives a superset: all unindexed bodies, then the static ones whose columns meet the region.
// Height is not considered, so callers must test bounds themselves.
void World::near_slots(const Rect2& region, std::vector<uint32_t>& out) const {
    // Changes only mark the index as dirty, so adding many bodies in a row costs one rebuild at
    // the next query.
    if (index_dirty_) rebuild_index();
    out.assign(unindexed_.begin(), unindexed_.end());
    if (!columns_.empty()) {
        int count = static_cast<int>(columns_.size());
        // Columns outside the index are clamped to its ends, which hold everything beyond them.
        float f0 = std::clamp((region.pos.x - column_x0_) / COLUMN, 0.0f, static_cast<float>(count - 1));
        float f1 = std::clamp((region.end().x - column_x0_) / COLUMN, 0.0f, static_cast<float>(count - 1));
        int c0 = static_cast<int>(f0), c1 = static_cast<int>(f1);
        if (visited_.size() < bodies_.size()) visited_.resize(bodies_.size(), 0);
        // A body spanning several columns must be listed once. Each query takes a new stamp
        // instead of clearing the marks; when the counter wraps to 0, old marks could match again,
        // so they are wiped and counting restarts at 1. 0 thus always means unvisited.
        if (++visit_stamp_ == 0) {
            std::fill(visited_.begin(), visited_.end(), 0);
            visit_stamp_ = 1;
        }
        for (int c = c0; c <= c1; ++c)
            for (uint32_t slot : columns_[c]) {
                if (visited_[slot] == visit_stamp_) continue;
                visited_[slot] = visit_stamp_;
                out.push_back(slot);
            }
    }
}

// ---- rays -----------------------------------------------------------------------------------

std::optional<RayHit> World::ray(Vec2 from, Vec2 to, uint32_t mask, std::span<const BodyId> exclude) const {
    // The ray is a zero-size box swept by `motion`, so t runs from 0 at `from` to 1 at `to`.
    Vec2 motion = to - from;
    Rect2 point(from, Vec2{});
    // Grown by 1 px so that a horizontal or vertical ray does not search a region without
    // thickness.
    Rect2 region = point.merged(Rect2(to, Vec2{})).grown(1.0f);
    gather(region, mask, std::numeric_limits<uint32_t>::max(), cands_);
    std::optional<RayHit> best;
    float best_t = std::numeric_limits<float>::infinity();
    for (const Cand& c : cands_) {
        BodyId who = handle_of(c.slot);
        if (std::find(exclude.begin(), exclude.end(), who) != exclude.end()) continue;
        Sweep s;
        if (!sweep(point, motion, c.geo, 0.0f, s)) continue;
        // A negative entry has two meanings: with t_exit above 0 the start lies inside the shape,
        // otherwise the shape is already behind the ray and is ignored.
        if (s.t_enter < 0.0f) {
            // Starts inside: a solid shape answers at once, a one-way shape never.
            if (c.one_way || s.t_exit <= 0.0f) continue;
            best = RayHit{from, Vec2{}, who};
            // Nothing entered further along can beat 0 any more.
            best_t = 0.0f;
            continue;
        }
        // Skips shapes beyond the end of the ray and keeps the first of equally near ones. From x
        // = 0 to 100, a face at 40 gives t = 0.4 and the hit point 40.
        if (s.t_enter > 1.0f || s.t_enter >= best_t) continue;
        // A one-way shape counts only when the ray runs against its normal and enters through that
        // very face. For normal (0, -1), motion (30, 50) passes the first test with -50, but entry
        // through a side with normal (-1, 0) gives 0 and is skipped.
        if (c.one_way && (motion.dot(c.one_way_normal) >= 0.0f || s.normal.dot(c.one_way_normal) < 0.999f))
            continue;
        best_t = s.t_enter;
        best = RayHit{from + motion * s.t_enter, s.normal, who};
    }
    return best;
}

// ---- developer overlay ----------------------------------------------------------------------

void World::for_each_debug_rect(const std::function<void(const Rect2&, OwnerKind)>& fn) const {
    // Visits enabled rectangles only, in creation order, bodies before areas. `fn` is called
    // unchecked and must not be empty.
    for (uint32_t slot : body_order_) {
        const Body& b = bodies_[slot];
        if (!b.alive || b.tiles) continue;
        for (const Shape& s : b.shapes)
            if (s.enabled && s.type == ShapeType::RECT) fn(Rect2(s.rect.pos + b.pos, s.rect.size), b.owner);
    }
    for (uint32_t slot : area_order_) {
        const Area& a = areas_[slot];
        // Objects freed during a tick stay in the order lists until recycle(), so they are
        // filtered out here.
        if (!a.alive) continue;
        Vec2 origin = area_origin(a);
        for (const Shape& s : a.shapes)
            if (s.enabled && s.type == ShapeType::RECT)
                fn(Rect2(s.rect.pos + origin, s.rect.size), OwnerKind::TRIGGER_AREA);
    }
}

} // namespace pexo::physics
