// One physics tick of a level-sized world: a 200 x 40 cell grid, 300 other shapes (blockers, ramps,
// belts, moving decks, doors, shutters), 60 walking character bodies and 100 trigger areas.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/physics/world.h"

namespace {

using namespace pexo;
using namespace pexo::physics;

// Generates a fixed level from a seeded generator and drives it tick by tick, to time whole
// physics ticks and single ray queries. Level owns the world and the ids of whatever has to be
// moved, toggled, polled or steered later. Its tick passes step to the world as a callback, and
// step moves the platforms, switches shutters, queries areas and then steers the walkers.
// Coordinates grow downwards, so upward speeds and heights above the ground are negative.
constexpr float DT = 1.0f / 60.0f;
constexpr float CELL = 64.0f;
constexpr int W = 200, H = 40, GROUND = 34;
constexpr uint32_t WORLD = 1, PARTY = 2, GATES = 4, ROBOTS = 8, HEAVY = 16;

// A small fixed generator so every run builds the same level.
struct Lcg {
    uint32_t s = 12345;
    // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. Adding or removing a
    // call anywhere in the level's construction changes everything generated after it.
    uint32_t next() { return s = s * 1664525u + 1013904223u; }
    // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, exact in a
    // float.
    float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }
    // n must be above zero, since it is the divisor.
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

struct Walker {
    BodyId id;
    float dir = 1.0f;
    float speed = 310.0f;
    // Counts down only in steps spent on the floor, so time in the air does not bring the next
    // jump closer.
    int jump_in = 0;
};

struct Mover {
    BodyId id;
    Vec2 origin, axis;
    float phase = 0.0f;
};

struct Level {
    World world;
    std::vector<Walker> walkers;
    std::vector<Mover> movers;
    std::vector<BodyId> shutters;
    std::vector<AreaId> polled;
    std::vector<BodyId> seen;
    int ticks = 0;
    int events = 0;

    // The area handlers capture this, so a Level must stay at the address where it was built.
    Level(int bodies, int shapes, int areas) {
        Lcg rng;
        std::vector<TileCell> cells(W * H, TileCell::EMPTY);
        // Row-major and unchecked: the loops below have to keep x and y inside the grid.
        auto at = [&](int x, int y) -> TileCell& { return cells[y * W + x]; };
        for (int y = GROUND; y < H; ++y)
            for (int x = 0; x < W; ++x)
                at(x, y) = TileCell::SOLID;
        for (int x = 0; x < W; ++x)
            at(x, 0) = TileCell::SOLID;
        for (int y = 1; y < GROUND; ++y)
            at(0, y) = at(W - 1, y) = TileCell::SOLID;
        // Clears only the top ground row, so each pit is two cells wide and one deep.
        for (int x = 20; x < W - 4; x += 25)
            at(x, GROUND) = at(x + 1, GROUND) = TileCell::EMPTY; // pits
        // Four-cell ledges cycle through three heights: x 6 gives row 28, x 16 row 23, x 26 row
        // 18, and x 36 is back at row 28.
        for (int x = 6; x < W - 6; x += 10)
            for (int i = 0; i < 4; ++i)
                at(x + i, 28 - (x / 10) % 3 * 5) = TileCell::ONE_WAY;
        for (int x = 13; x < W - 2; x += 17)
            at(x, GROUND - 1) = at(x, GROUND - 2) = TileCell::SOLID;
        world.add_tile_grid(TileGrid(W, H, CELL, cells), WORLD);

        const float ground = GROUND * CELL;
        // Picks the centre of a column from 2 to 197, clear of the side walls. It does not look at
        // what already stands there, so shapes may overlap.
        auto free_column = [&] { return (2 + rng.below(W - 4)) * CELL + 32; };
        for (int i = 0; i < shapes; ++i) {
            float x = free_column();
            // 300 shapes make 20 rounds: 120 blockers, 60 ramps, 40 belts, 40 moving decks, 20
            // doors and 20 shutters.
            switch (i % 15) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
            case 5: { // blockers standing on the ground
                BodyId b = world.add_static_body({x, ground}, WORLD);
                // The random part shifts the rectangle, not its height: a draw of 0.5 puts the top
                // 120 above the ground and sinks the lower 72 into it.
                world.add_shape(b, Shape::make_rect(Rect2(-28, -192 * rng.unit() - 24, 56, 192)));
                break;
            }
            case 6:
            case 7:
            case 8: { // ramps
                BodyId b = world.add_static_body({x - 32, ground}, WORLD);
                world.add_shape(b, i % 2 ? Shape::make_triangle({0, 0}, {128, 0}, {128, -64})
                                         : Shape::make_triangle({0, 0}, {64, 0}, {0, -64}));
                break;
            }
            case 9:
            case 10: { // belts lying in the ground row
                BodyId b = world.add_static_body({x - 32, ground - 8}, WORLD);
                world.add_shape(b, Shape::make_rect(Rect2(0, 0, 3 * CELL, 8)));
                // Only multiples of 4 run left: shape 24 gets -130, shape 9 gets 130.
                world.set_surface_velocity(b, {i % 4 ? 130.0f : -130.0f, 0});
                break;
            }
            case 11:
            case 12: { // lifts and carts with one-way decks
                Vec2 o{x, ground - 200 - 300 * rng.unit()};
                BodyId b = world.add_platform_body(o, WORLD);
                world.add_shape(b, Shape::make_rect(Rect2(-64, 0, 128, 24)).one_way({0, -1}, 8));
                // Odd shapes travel vertically, even ones sideways; the random phase keeps them
                // out of step.
                movers.push_back({b, o, i % 2 ? Vec2{0, 170} : Vec2{150, 0}, rng.unit() * 6.0f});
                break;
            }
            case 13: { // doors
                BodyId b = world.add_static_body({x, ground}, GATES);
                world.add_shape(b, Shape::make_rect(Rect2(-64, -192, 128, 192)).one_way({-1, 0}, 24));
                break;
            }
            default: { // shutters, opened and shut now and then
                BodyId b = world.add_static_body({x, ground}, GATES);
                world.add_shape(b, Shape::make_rect(Rect2(-32, -192, 64, 192)));
                shutters.push_back(b);
                break;
            }
            }
        }
        for (int i = 0; i < bodies; ++i) {
            // Braces evaluate left to right, so the column is drawn before the height and the
            // level stays the same with every compiler.
            Vec2 p{free_column(), ground - 300 - 400 * rng.unit()};
            Walker w;
            // Every third walker is a robot, given only WORLD where the party also gets GATES and
            // HEAVY. Of 60 walkers, 20 are robots.
            if (i % 3 == 2) {
                w.id = world.add_character_body(p, ROBOTS, WORLD, {50.0f * PI / 180.0f, 1.0f});
                world.add_shape(w.id, Shape::make_rect(Rect2(-23, -80, 46, 80)));
                w.speed = 120.0f;
            } else {
                w.id =
                    world.add_character_body(p, PARTY, WORLD | GATES | HEAVY, {50.0f * PI / 180.0f, 10.0f});
                world.add_shape(w.id, Shape::make_rect(Rect2(-19, -96, 38, 96)));
            }
            w.dir = i % 2 ? 1.0f : -1.0f;
            w.jump_in = 30 + rng.below(120);
            walkers.push_back(w);
        }
        for (int i = 0; i < areas; ++i) {
            Vec2 p{free_column(), ground - 40 - 200 * rng.unit()};
            AreaId a = world.add_area(p, i % 10 == 0 ? HEAVY : PARTY);
            if (i % 5 < 2) {
                world.add_area_shape(a, Shape::make_circle({0, 0}, 22 + 8 * rng.unit()));
            } else {
                world.add_area_shape(a, Shape::make_rect(Rect2(-48, -26, 96, 26)));
                // Odd-numbered rectangles are also queried in each step: 30 of 100 areas.
                if (i % 2) polled.push_back(a);
            }
            if (i % 3 != 1)
                world.set_area_handlers(
                    a, [this](BodyId) { ++events; }, [this](BodyId) { ++events; });
        }
    }

    void step() {
        for (Mover& m : movers) {
            float s = std::sin((ticks * DT + m.phase) * 0.8f);
            world.set_position(m.id, m.origin + m.axis * (s * 1.25f));
        }
        // Every 90 ticks the even-indexed shutters flip: enabled at tick 0, disabled at 90,
        // enabled again at 180. The odd ones stay as built.
        if (ticks % 90 == 0)
            for (size_t i = 0; i < shutters.size(); i += 2)
                world.set_shapes_enabled(shutters[i], (ticks / 90) % 2 == 0);
        // The result is not read; the query itself is the load.
        for (AreaId a : polled)
            world.overlapping_bodies(a, seen);
        for (Walker& w : walkers) {
            Vec2 v = world.velocity(w.id);
            if (world.is_on_wall(w.id)) w.dir = -w.dir;
            v.x = w.dir * w.speed;
            // Gravity adds 45 per tick, so a fall from rest reaches the 1100 cap on the 25th.
            v.y = std::min(v.y + 2700.0f * DT, 1100.0f);
            if (world.is_on_floor(w.id) && --w.jump_in <= 0) {
                // Replaces the gravity just added, so it has to come after it.
                v.y = -830.0f;
                w.jump_in = 60 + ticks % 97;
            }
            world.set_velocity(w.id, v);
            world.move_and_slide(w.id);
            // Walkers that fall into a pit come back from the sky.
            if (world.position(w.id).y > H * CELL) world.teleport(w.id, {world.position(w.id).x, 200});
        }
    }

    void tick() {
        world.tick(DT, [this](float) { step(); });
        // Raised after the world's tick, so everything in step sees the same number.
        ++ticks;
    }
};

void report(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

// Times every tick on its own, so the median and the 99th percentile come out as counters.
void BM_PhysicsLevelTick(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), 300, 100);
    // These 120 ticks are untimed, but their events are included in area_events.
    for (int i = 0; i < 120; ++i)
        level.tick(); // let everything land first
    std::vector<double> us;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        level.tick();
        auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    report(state, us);
    int grounded = 0;
    for (const Walker& w : level.walkers)
        grounded += level.world.is_on_floor(w.id);
    state.counters["on_floor"] = grounded;
    state.counters["area_events"] = level.events;
}
BENCHMARK(BM_PhysicsLevelTick)->Arg(40)->Arg(60)->Iterations(6000)->Unit(benchmark::kMicrosecond);

// A fixed run of 1,000 ticks, for instruction counts under callgrind.
void BM_PhysicsLevel1000Ticks(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A new level for each iteration makes the run start from tick 0, with its construction
        // kept out of the time.
        Level level(60, 300, 100);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i)
            level.tick();
        benchmark::DoNotOptimize(level.events);
    }
}
BENCHMARK(BM_PhysicsLevel1000Ticks)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PhysicsRay(benchmark::State& state) {
    Level level(60, 300, 100);
    Lcg rng;
    for (auto _ : state) {
        // Spreads rays over the full width; each runs from 300 above the ground line to 10 below
        // it, so it can reach the top ground row.
        float x = rng.unit() * W * CELL;
        benchmark::DoNotOptimize(
            level.world.ray({x, GROUND * CELL - 300}, {x, GROUND * CELL + 10}, WORLD | GATES | HEAVY));
    }
}
BENCHMARK(BM_PhysicsRay);

} // namespace
