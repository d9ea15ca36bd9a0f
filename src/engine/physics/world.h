#pragma once
// The physics world of one scene: static, platform and character bodies, trigger areas, rays.
// Everything is translation-only and stepped by the game: World::tick() runs the game's physics
// callbacks, then applies the enable changes asked for during the tick, then emits area events.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/physics/convex.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/tile_grid.h"

namespace pexo::physics {

class World {
public:
    using BodyHandler = std::function<void(BodyId)>;

    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- time -------------------------------------------------------------------------------
    // One physics tick: records where every body starts, runs `step(dt)` (the game's callbacks, in
    // tree order), flushes deferred enable changes, then emits area exits and enters.
    void tick(float dt, const std::function<void(float)>& step);
    void begin_tick(float dt);
    void end_tick();
    bool in_tick() const { return in_tick_; }
    float dt() const { return dt_; }

    // ---- bodies -----------------------------------------------------------------------------
    BodyId add_static_body(Vec2 position, uint32_t layer);
    // Moved by its owner with set_position(); its velocity is measured over the tick.
    BodyId add_platform_body(Vec2 position, uint32_t layer);
    BodyId add_character_body(Vec2 position, uint32_t layer, uint32_t mask, CharacterParams params = {});
    // A static body at the origin holding the level's tiles.
    BodyId add_tile_grid(TileGrid grid, uint32_t layer);
    // The body is gone at once for every query; its slot is reused only after the tick.
    void free_body(BodyId id);
    bool is_valid(BodyId id) const { return body(id) != nullptr; }
    BodyKind kind(BodyId id) const;

    // Adds a shape in the body's local space; returns its index, or -1 (freed body, or a circle, or a
    // character shape that is not a rectangle).
    int add_shape(BodyId id, const Shape& shape);
    // Deferred to the end of the tick when asked for inside one, immediate otherwise.
    void set_shape_enabled(BodyId id, int shape, bool enabled);
    void set_shapes_enabled(BodyId id, bool enabled);
    bool is_shape_enabled(BodyId id, int shape) const;
    // True when at least one shape is enabled.
    bool is_enabled(BodyId id) const;

    Vec2 position(BodyId id) const;
    // Plain placement; on a platform this is its motion, measured as its step velocity.
    void set_position(BodyId id, Vec2 p);
    // Placement that also clears the floor and contact state and carries no step velocity.
    void teleport(BodyId id, Vec2 p);
    uint32_t layer(BodyId id) const;
    uint32_t mask(BodyId id) const;
    void set_layer(BodyId id, uint32_t layer);
    void set_mask(BodyId id, uint32_t mask);
    Vec2 surface_velocity(BodyId id) const;
    void set_surface_velocity(BodyId id, Vec2 v);
    // (position now - position at the start of the tick) / dt for platforms and characters.
    Vec2 step_velocity(BodyId id) const;
    void set_user_data(BodyId id, void* user);
    void* user_data(BodyId id) const;
    void set_owner_kind(BodyId id, OwnerKind kind);

    // ---- character bodies -------------------------------------------------------------------
    Vec2 velocity(BodyId id) const;
    void set_velocity(BodyId id, Vec2 v);
    CharacterParams params(BodyId id) const;
    void set_params(BodyId id, CharacterParams p);
    // Carry, recovery, up to four slides and the floor snap, using the tick's dt.
    void move_and_slide(BodyId id);
    // Would a sweep by `motion` from here hit something? No recovery, no slide; one-way rules apply.
    bool test_move(BodyId id, Vec2 motion, Contact* collision = nullptr) const;
    bool is_on_floor(BodyId id) const;
    bool is_on_wall(BodyId id) const;
    bool is_on_ceiling(BodyId id) const;
    Vec2 floor_normal(BodyId id) const;
    BodyId floor_body(BodyId id) const;
    std::span<const Contact> contacts(BodyId id) const;
    // What the floor added in the last move (its step velocity plus its surface velocity).
    Vec2 platform_velocity(BodyId id) const;

    // ---- trigger areas ----------------------------------------------------------------------
    AreaId add_area(Vec2 position, uint32_t mask);
    void free_area(AreaId id);
    bool is_valid(AreaId id) const { return area(id) != nullptr; }
    int add_area_shape(AreaId id, const Shape& shape);
    void set_area_shape_enabled(AreaId id, int shape, bool enabled);
    Vec2 area_position(AreaId id) const;
    void set_area_position(AreaId id, Vec2 p);
    // Read at query time, so an area follows a moving owner.
    void set_area_position_source(AreaId id, std::function<Vec2()> source);
    void set_area_mask(AreaId id, uint32_t mask);
    void set_area_monitoring(AreaId id, bool on);
    // Called after the tick's flush; a handler may free its own area.
    void set_area_handlers(AreaId id, BodyHandler entered, BodyHandler exited);
    void set_area_user_data(AreaId id, void* user);
    void* area_user_data(AreaId id) const;
    // Bodies overlapping the area now, in creation order.
    std::vector<BodyId> overlapping_bodies(AreaId id) const;
    void overlapping_bodies(AreaId id, std::vector<BodyId>& out) const;

    // ---- rays -------------------------------------------------------------------------------
    // First body hit between `from` and `to`. A ray starting inside a solid shape hits at `from`;
    // one-way shapes are hit only through their solid face.
    std::optional<RayHit> ray(Vec2 from, Vec2 to, uint32_t mask, std::span<const BodyId> exclude = {}) const;

    // ---- developer overlay --------------------------------------------------------------------
    // Every enabled rectangle of non-tile bodies and of areas, in world space.
    void for_each_debug_rect(const std::function<void(const Rect2&, OwnerKind)>& fn) const;

private:
    struct Character {
        Vec2 velocity;
        CharacterParams params;
        bool on_floor = false;
        bool on_wall = false;
        bool on_ceiling = false;
        Vec2 floor_normal;
        BodyId floor_body;
        Vec2 platform_velocity;
        std::vector<Contact> contacts;
    };

    struct Body {
        // What the broad phase reads for every body comes first, in one cache line.
        uint32_t generation = 1;
        bool alive = false;
        bool has_enabled = false;
        bool has_box = false;
        BodyKind kind = BodyKind::STATIC;
        uint32_t layer = 0;
        uint32_t mask = 0;
        Vec2 pos;
        Rect2 local_bounds; // enabled shapes
        std::unique_ptr<TileGrid> tiles;
        Rect2 local_box; // enabled rectangles: a character's collision box
        Vec2 tick_start;
        OwnerKind owner = OwnerKind::OTHER;
        void* user = nullptr;
        Vec2 surface_velocity;
        std::vector<Shape> shapes;
        std::unique_ptr<Character> ch;
        uint64_t serial = 0; // creation order, which slots do not keep once reused

        Rect2 bounds() const { return {local_bounds.pos + pos, local_bounds.size}; }
        Rect2 box() const { return {local_box.pos + pos, local_box.size}; }
    };

    struct Area {
        uint32_t generation = 1;
        bool alive = false;
        bool monitoring = true;
        Vec2 pos;
        std::function<Vec2()> source;
        uint32_t mask = 0;
        void* user = nullptr;
        std::vector<Shape> shapes;
        BodyHandler entered;
        BodyHandler exited;
        std::vector<BodyId> inside; // as of the last event pass
    };

    // A collider near a mover, in world space.
    struct Cand {
        Convex geo;
        uint32_t slot = 0;
        Vec2 one_way_normal;
        float margin = 0.0f;
        bool one_way = false;
    };

    struct Hit {
        static constexpr int MAX_TIED = 8;
        float t_safe = 0.0f; // fraction of the motion that keeps the safe margin
        Vec2 normal;
        size_t cand = 0;
        // Every collider met at the same moment (the primary one first): a body landing across a tile
        // and a lift touches both.
        size_t tied[MAX_TIED] = {};
        Vec2 tied_normal[MAX_TIED];
        int tied_count = 0;
    };

    struct AreaGeo {
        bool circle = false;
        Vec2 center;
        float radius = 0.0f;
        Convex geo;
    };

    struct SweepResult {
        float t_enter;
        float t_safe;
        Vec2 normal;
        size_t cand;
    };

    struct Pending {
        bool is_area = false;
        uint32_t slot = 0;
        uint32_t generation = 0;
        int shape = -1; // -1: every shape
        bool enabled = false;
    };

    Body* body(BodyId id);
    const Body* body(BodyId id) const;
    Area* area(AreaId id);
    const Area* area(AreaId id) const;
    Character* character(BodyId id);
    const Character* character(BodyId id) const;
    BodyId handle_of(uint32_t slot) const { return {slot, bodies_[slot].generation}; }
    BodyId new_body(BodyKind kind, Vec2 position, uint32_t layer);
    static void refresh_bounds(Body& b);
    void apply_pending(const Pending& p);
    void flush();
    void emit_area_events();
    void recycle();
    Vec2 area_origin(const Area& a) const;

    // Broad phase: static bodies sit in columns of the level; everything else is a plain list.
    // Fills `out` with the slots of bodies that may meet `region` (freed ones included): the list in
    // slot order, then the columns' bodies.
    void near_slots(const Rect2& region, std::vector<uint32_t>& out) const;
    void rebuild_index() const;
    void index_changed() { index_dirty_ = true; }

    // Motion (world_motion.cpp).
    void gather(const Rect2& region, uint32_t mask, uint32_t self, std::vector<Cand>& out) const;
    bool sweep_all(const Rect2& box, Vec2 motion, const std::vector<Cand>& cands, int64_t skip_slot,
                   Hit& hit) const;
    void recover(Body& b, Vec2 velocity, const std::vector<Cand>& cands);
    void record(Character& c, const Rect2& box, const Cand& cand, Vec2 normal);
    Vec2 platform_velocity_of(const Body& b) const;

    std::vector<Body> bodies_;
    std::vector<uint32_t> body_order_; // live and freed-this-tick slots, in creation order
    std::vector<uint32_t> free_bodies_;
    std::vector<uint32_t> dead_bodies_; // freed, waiting for the end of the tick
    std::vector<Area> areas_;
    std::vector<uint32_t> area_order_;
    std::vector<uint32_t> free_areas_;
    std::vector<uint32_t> dead_areas_;
    std::vector<Pending> pending_;
    mutable std::vector<Cand> cands_;
    mutable std::vector<SweepResult> sweeps_;
    mutable std::vector<AreaGeo> area_geo_;
    mutable std::vector<uint32_t> near_;
    mutable bool index_dirty_ = true;
    mutable std::vector<std::vector<uint32_t>> columns_;
    mutable float column_x0_ = 0.0f;
    mutable std::vector<uint32_t> unindexed_; // platforms, characters and tile grids
    mutable std::vector<uint32_t> visited_;
    mutable uint32_t visit_stamp_ = 0;
    uint64_t next_serial_ = 1;
    float dt_ = 1.0f / 60.0f;
    bool in_tick_ = false;
};

} // namespace pexo::physics
