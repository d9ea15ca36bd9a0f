#pragma once
// Small worlds built from a few grid rows, and a bare-bones walker that moves like a party member.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/physics/world.h"

namespace pexo::physics::test {

constexpr float DT = 1.0f / 60.0f;
constexpr float CELL = 64.0f;
constexpr float GRAVITY = 2700.0f;
constexpr float MAX_FALL = 1100.0f;
constexpr float REST = 0.08f; // gap a body keeps to what it rests on
constexpr float TOL = 0.1f;

constexpr uint32_t WORLD = 1, PARTY = 2, GATES = 4, ROBOTS = 8, HEAVY = 16;
constexpr uint32_t MEMBER_MASK = WORLD | GATES | HEAVY;

inline float deg(float d) {
    return d * PI / 180.0f;
}

// '#' full cell, '=' one-way strip, anything else empty. Row 0 is the top.
inline TileGrid grid(const std::vector<std::string_view>& rows) {
    int w = 0;
    for (auto r : rows)
        w = std::max(w, static_cast<int>(r.size()));
    std::vector<TileCell> cells(static_cast<size_t>(w) * rows.size(), TileCell::EMPTY);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            cells[y * w + x] = rows[y][x] == '#'   ? TileCell::SOLID
                               : rows[y][x] == '=' ? TileCell::ONE_WAY
                                                   : TileCell::EMPTY;
    return TileGrid(w, static_cast<int>(rows.size()), CELL, cells);
}

// The top of grid row r.
constexpr float top_of(int row) {
    return row * CELL;
}

struct Fixture {
    World world;
    BodyId tiles;

    explicit Fixture(const std::vector<std::string_view>& rows) {
        tiles = world.add_tile_grid(grid(rows), WORLD);
    }

    // A foot-point box: its bottom edge lies on the body's position.
    static Shape foot_box(float w, float h) { return Shape::make_rect(Rect2(-w / 2, -h, w, h)); }

    BodyId member(Vec2 foot, float w = 38, float h = 96) {
        BodyId id = world.add_character_body(foot, PARTY, MEMBER_MASK, {deg(50), 10.0f});
        world.add_shape(id, foot_box(w, h));
        return id;
    }
    BodyId crate(Vec2 foot, float size = 64) {
        BodyId id = world.add_character_body(foot, HEAVY, WORLD | HEAVY, {deg(50), 1.0f});
        world.add_shape(id, foot_box(size, size));
        return id;
    }
    BodyId block(Vec2 foot) {
        BodyId id = world.add_character_body(foot, HEAVY, WORLD | GATES | HEAVY, {deg(50), 1.0f});
        world.add_shape(id, foot_box(120, 120));
        return id;
    }
    // Rising right from its bottom-left corner `at` (or rising left), w and h in cells.
    BodyId ramp(Vec2 at, int w, int h, bool rising_right = true) {
        float W = w * CELL, H = h * CELL;
        BodyId id = world.add_static_body(at, WORLD);
        world.add_shape(id, rising_right ? Shape::make_triangle({0, 0}, {W, 0}, {W, -H})
                                         : Shape::make_triangle({0, 0}, {W, 0}, {0, -H}));
        return id;
    }
    BodyId slab(Rect2 r, uint32_t layer = WORLD) {
        BodyId id = world.add_static_body({}, layer);
        world.add_shape(id, Shape::make_rect(r));
        return id;
    }
    // A moving-platform deck: top edge at the origin, centred, one-way from above with 8 px of grace.
    BodyId platform(Vec2 top_centre, float w, float h) {
        BodyId id = world.add_platform_body(top_centre, WORLD);
        world.add_shape(id, Shape::make_rect(Rect2(-w / 2, 0, w, h)).one_way({0, -1}, 8.0f));
        return id;
    }
    // The barrier door: 128 x 192 standing on `foot`, solid only against bodies moving right.
    BodyId door(Vec2 foot) {
        BodyId id = world.add_static_body(foot, GATES);
        world.add_shape(id, foot_box(128, 192).one_way({-1, 0}, 24.0f));
        return id;
    }

    // One move of a walker: the horizontal speed is set, gravity is added, then it slides.
    void walk(BodyId b, float vx) {
        Vec2 v = world.velocity(b);
        v.x = vx;
        v.y = std::min(v.y + GRAVITY * DT, MAX_FALL);
        world.set_velocity(b, v);
        world.move_and_slide(b);
    }
    void tick(const std::function<void()>& step) {
        world.tick(DT, [&](float) { step(); });
    }
};

} // namespace pexo::physics::test
