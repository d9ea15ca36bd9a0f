// move_and_slide on small tile fixtures: floors, walls, ceilings, ramps, snapping and one-way shapes.
#include <cmath>

#include "physics_fixture.h"

namespace pexo::physics::test {
namespace {

// NaN cannot clash with a real coordinate. It is unequal even to itself, so it has to be tested
// with isnan, not ==.
constexpr float SKIP = NAN;

// Cases name their fields with designated initializers, which must follow the order declared here.
// Moving a field breaks the tables below.
struct MoveCase {
    const char* name = "";
    std::vector<std::string_view> rows = {};
    std::function<void(Fixture&)> extra = nullptr; // bodies beyond the tiles
    Vec2 start = {};
    // Vertical speed before the first tick. walk() adds 45 px/s of gravity before it moves, so
    // -830 gives a first step at -785.
    float vy0 = 0.0f;
    float vx = 0.0f; // walking speed held every tick
    int ticks = 1;
    // All three are compared after the last tick, so leaving one out claims the body is not
    // touching that side.
    bool floor = false, wall = false, ceiling = false;
    Vec2 pos{SKIP, SKIP}; // expected end position, SKIP to leave a part out
    Vec2 vel{SKIP, SKIP};
    // Applies from the first tick, so it suits only cases that start within reach of a floor.
    bool grounded_throughout = false;
};

void expect_near_unless_skipped(float actual, float expected, const char* what) {
    if (!std::isnan(expected)) {
        EXPECT_NEAR(actual, expected, TOL) << what;
    }
}

// Builds a fresh world for each case, so no body or velocity leaks from one row of a table into
// the next.
void run(const MoveCase& c) {
    SCOPED_TRACE(c.name);
    Fixture f(c.rows);
    if (c.extra) c.extra(f);
    BodyId m = f.member(c.start);
    // Only the vertical part lasts; walk() sets x again on each tick.
    f.world.set_velocity(m, {c.vx, c.vy0});
    for (int i = 0; i < c.ticks; ++i) {
        f.tick([&] { f.walk(m, c.vx); });
        if (c.grounded_throughout) {
            // A failed ASSERT returns from run() only, so the calling loop still goes on to the
            // next case.
            ASSERT_TRUE(f.world.is_on_floor(m)) << "left the floor on tick " << i;
        }
    }
    EXPECT_EQ(f.world.is_on_floor(m), c.floor);
    EXPECT_EQ(f.world.is_on_wall(m), c.wall);
    EXPECT_EQ(f.world.is_on_ceiling(m), c.ceiling);
    Vec2 p = f.world.position(m), v = f.world.velocity(m);
    expect_near_unless_skipped(p.x, c.pos.x, "x");
    expect_near_unless_skipped(p.y, c.pos.y, "y");
    expect_near_unless_skipped(v.x, c.vel.x, "vx");
    expect_near_unless_skipped(v.y, c.vel.y, "vy");
}

// Floor top at y 192, the row 3 that floor3 refers to.
const std::vector<std::string_view> OPEN = {"..........", "..........", "..........", "##########"};
// The ledge top is at y 128 and ends at x 320, with the ground 192 px below it, too far to snap
// down to.
const std::vector<std::string_view> LEDGE = {"..........", "..........", "#####.....",
                                             "#####.....", "..........", "##########"};
// The wall's left face is at x 320, so a 38 px wide member stops with its centre at 320 - 19 -
// 0.08 = 300.92.
const std::vector<std::string_view> WALL = {"..........", ".....#....", ".....#....", "##########"};
// Four stacked cells give a face from y 0 to 256 with seams at 64, 128 and 192 for a falling body
// to slide past.
const std::vector<std::string_view> TALL_WALL = {".....#....", ".....#....", ".....#....", ".....#....",
                                                 "##########"};
// The ceiling's underside is at y 64. A 96 px member with its feet at 165 has 5 px of headroom,
// less than the 13 px a -830 jump rises in its first tick.
const std::vector<std::string_view> LOW_CEILING = {"##########", "..........", "..........", "##########"};

TEST(PhysicsSlide, Table) {
    // Resting height on row 3: 192 less the 0.08 gap, so 191.92.
    const float floor3 = top_of(3) - REST;
    const std::vector<MoveCase> cases = {
        {.name = "landing on flat ground",
         .rows = OPEN,
         .start = {200, 100},
         .ticks = 30,
         .floor = true,
         .pos = {200, floor3},
         .vel = {0, 0}},
        {.name = "walking into a wall stops the body and keeps vx",
         .rows = WALL,
         .start = {200, floor3},
         .vx = 310,
         .ticks = 40,
         .floor = true,
         .wall = true,
         .pos = {320 - 19 - REST, floor3},
         .vel = {310, 0}},
        {.name = "jumping into the ceiling zeroes vy",
         .rows = LOW_CEILING,
         .start = {200, 64 + 96 + 5},
         .vy0 = -830,
         .ceiling = true,
         .pos = {200, 64 + 96 + REST},
         .vel = {0, 0}},
        {.name = "walking off an 8 px step snaps down",
         .rows = OPEN,
         .extra = [](Fixture& f) { f.slab(Rect2(0, top_of(3) - 8, 200, 8)); },
         .start = {150, top_of(3) - 8 - REST},
         .vx = 310,
         .ticks = 20,
         .floor = true,
         .pos = {150 + 310 * 20 * DT, floor3},
         .grounded_throughout = true},
        {.name = "walking off a ledge falls",
         .rows = LEDGE,
         .start = {250, top_of(2) - REST},
         .vx = 310,
         .ticks = 20,
         .floor = false,
         .vel = {310, SKIP}},
        {.name = "a jump against a wall keeps vx",
         .rows = TALL_WALL,
         .start = {300, top_of(4) - 40},
         .vy0 = -400,
         .vx = 310,
         .ticks = 3,
         .wall = true,
         .pos = {320 - 19 - REST, SKIP},
         .vel = {310, SKIP}},
        {.name = "a jump off the floor against a wall rises on its first tick",
         .rows = WALL,
         .start = {320 - 19 - REST, floor3},
         .vy0 = -830,
         .vx = 310,
         .wall = true,
         .pos = {320 - 19 - REST, floor3 + (-830 + GRAVITY * DT) * DT},
         .vel = {310, SKIP}},
        {.name = "falling along a wall of stacked cells does not catch on the seams",
         .rows = TALL_WALL,
         .start = {320 - 19 - REST, 100},
         .vx = 310,
         .ticks = 40,
         .floor = true,
         .wall = true,
         .pos = {320 - 19 - REST, top_of(4) - REST}},
    };
    // Tick counts leave time to finish the move. The fall from y 100 takes about 16 of its 30
    // ticks, and the walk to the wall about 20 of its 40.
    for (const MoveCase& c : cases)
        run(c);
}

// A strip at row 2 (top y 128, columns 3..5) over a floor at row 4; the knee-high variant has it at row 3.
const std::vector<std::string_view> STRIP = {"..........", "..........", "...===....", "..........",
                                             "##########"};
// The strip's top at y 192 is 64 px above the feet of a member on the floor, so walking through it
// must neither block nor lift the body.
const std::vector<std::string_view> KNEE_STRIP = {"..........", "..........", "..........", "...===....",
                                                  "##########"};
// The unnamed namespace keeps this constant local, so the carry tests can define the same name
// without a clash.
const std::vector<std::string_view> FLOOR4 = {"..........", "..........", "..........", "..........",
                                              "##########"};

TEST(PhysicsOneWay, Table) {
    // Zero starting speed stands for the apex of a jump. Feet at 131 land on a strip at 128 while
    // feet at 134 fall on, so a strip's grace lies between the two; the deck cases bracket its 8
    // px with 7 and 10.
    const float strip_top = top_of(2), floor4 = top_of(4) - REST;
    // Covers x 224 to 352 with its top at y 128, level with the strip of row 2.
    auto deck = [](Fixture& f) { f.platform({288, 128}, 128, 24); };
    // Covers x 336 to 464, so the walk from 550 to 240 crosses it completely.
    auto door = [](Fixture& f) { f.door({400, top_of(4)}); };
    const std::vector<MoveCase> cases = {
        {.name = "from below passes, then lands on top",
         .rows = STRIP,
         .start = {288, floor4},
         .vy0 = -1000,
         .ticks = 60,
         .floor = true,
         .pos = {288, strip_top - REST}},
        {.name = "from above lands",
         .rows = STRIP,
         .start = {288, 60},
         .ticks = 40,
         .floor = true,
         .pos = {288, strip_top - REST}},
        {.name = "apex with the feet 3 px below the top lands",
         .rows = STRIP,
         .start = {288, strip_top + 3},
         .floor = true,
         .pos = {288, strip_top - REST}},
        {.name = "apex with the feet 6 px below the top falls back",
         .rows = STRIP,
         .start = {288, strip_top + 6},
         .pos = {288, strip_top + 6 + GRAVITY * DT * DT}},
        {.name = "a rising body inside a strip is never popped",
         .rows = STRIP,
         .start = {288, strip_top + 3},
         .vy0 = -300,
         .pos = {288, strip_top + 3 + (-300 + GRAVITY * DT) * DT}},
        {.name = "walking sideways through a strip at knee height",
         .rows = KNEE_STRIP,
         .start = {100, floor4},
         .vx = 310,
         .ticks = 60,
         .floor = true,
         .pos = {410, floor4},
         .grounded_throughout = true},
        {.name = "deck: feet 7 px below the top land",
         .rows = FLOOR4,
         .extra = deck,
         .start = {288, 128 + 7},
         .floor = true,
         .pos = {288, 128 - REST}},
        {.name = "deck: feet 10 px below the top fall",
         .rows = FLOOR4,
         .extra = deck,
         .start = {288, 128 + 10},
         .pos = {288, 138 + GRAVITY * DT * DT}},
        {.name = "door: walking right is blocked at its left face",
         .rows = FLOOR4,
         .extra = door,
         .start = {200, floor4},
         .vx = 310,
         .ticks = 60,
         .floor = true,
         .wall = true,
         .pos = {336 - 19 - REST, floor4},
         .vel = {310, 0}},
        {.name = "door: walking left passes",
         .rows = FLOOR4,
         .extra = door,
         .start = {550, floor4},
         .vx = -310,
         .ticks = 60,
         .floor = true,
         .pos = {240, floor4},
         .grounded_throughout = true},
    };
    // The rising case ends at 131 + (-300 + 45) / 60 = 126.75. Popping the body onto the strip
    // would give 127.92 instead, well outside the tolerance.
    for (const MoveCase& c : cases)
        run(c);
}

// A ramp from the floor at row 4 up to a plateau, w x h cells, rising right from x 640.
struct RampCase {
    // Size in cells, so the slope angle is atan(h / w): 2 x 1 is about 27 degrees, 2 x 2 and 1 x 1
    // are 45. All stay under the 50 degrees the member is created with.
    int w, h;
    bool uphill;
};

class PhysicsRamp : public ::testing::TestWithParam<RampCase> {};

TEST_P(PhysicsRamp, WalkingKeepsTheFloorAndTheHorizontalSpeed) {
    const RampCase rc = GetParam();
    Fixture f(FLOOR4);
    // The tiles end at x 640, exactly where the ramp begins, so the walk also crosses a joint
    // between two bodies at the foot and another at the plateau.
    const float x0 = 640, W = rc.w * CELL, H = rc.h * CELL, floor = top_of(4);
    f.ramp({x0, floor}, rc.w, rc.h);
    f.slab(Rect2(x0 + W, floor - H, 640, H));
    const float vx = rc.uphill ? 310.0f : -310.0f;
    // Both directions start 100 px outside the ramp, on level ground.
    Vec2 start = rc.uphill ? Vec2{x0 - 100, floor - REST} : Vec2{x0 + W + 100, floor - H - REST};
    BodyId m = f.member(start);
    // One tick of standing, so the walk begins with a floor already found.
    f.tick([&] { f.walk(m, 0); });
    ASSERT_TRUE(f.world.is_on_floor(m));
    // Ramp width plus 100 px on either side, rounded up. For W = 128 that is 328 / 5.17 = 63.5, so
    // 64 ticks.
    int ticks = static_cast<int>((W + 200) / 310.0f / DT) + 1;
    for (int i = 0; i < ticks; ++i) {
        float x = f.world.position(m).x;
        f.tick([&] { f.walk(m, vx); });
        ASSERT_TRUE(f.world.is_on_floor(m)) << "tick " << i;
        // The slope must not cost horizontal speed: x advances 5.17 px a tick even at 45 degrees,
        // where the path along the surface is about 7.3 px.
        ASSERT_NEAR(f.world.position(m).x - x, vx * DT, 1e-3f) << "tick " << i;
    }
    EXPECT_NEAR(f.world.position(m).y, rc.uphill ? floor - H - REST : floor - REST, TOL);
}

// Each slope is walked both ways because climbing can lose speed while going down can lose the
// floor.
INSTANTIATE_TEST_SUITE_P(Slopes, PhysicsRamp,
                         ::testing::Values(RampCase{2, 1, true}, RampCase{2, 1, false}, RampCase{2, 2, true},
                                           RampCase{2, 2, false}, RampCase{1, 1, true},
                                           RampCase{1, 1, false}));

TEST(PhysicsRampStanding, NoDriftOn45DegreesAndA63DegreeRampIsAWall) {
    {
        Fixture f(FLOOR4);
        f.ramp({640, top_of(4)}, 2, 2);
        // Dropped from above the slope, so the first loop covers the landing and the resting
        // position is taken only after it.
        BodyId m = f.member({700, 120});
        for (int i = 0; i < 60; ++i)
            f.tick([&] { f.walk(m, 0); });
        ASSERT_TRUE(f.world.is_on_floor(m));
        Vec2 rest = f.world.position(m);
        // Ten seconds of standing. Gravity is added on each tick, so even a tiny slip per tick
        // would add up past the 0.01 px limit.
        for (int i = 0; i < 600; ++i)
            f.tick([&] { f.walk(m, 0); });
        EXPECT_TRUE(f.world.is_on_floor(m));
        EXPECT_LT((f.world.position(m) - rest).length(), 0.01f);
        Vec2 n = f.world.floor_normal(m);
        // Y grows downward, so a slope rising to the right has a normal pointing up and to the
        // left, with both parts negative.
        EXPECT_NEAR(n.x, -std::sqrt(0.5f), 1e-4f);
        EXPECT_NEAR(n.y, -std::sqrt(0.5f), 1e-4f);
    }
    {
        Fixture f(FLOOR4);
        // One cell wide and two high is atan(2) = 63.4 degrees, past the 50 degree floor limit.
        f.ramp({640, top_of(4)}, 1, 2);
        BodyId m = f.member({500, top_of(4) - REST});
        // The member's right side is 121 px from the ramp and gets there in about 24 ticks. The
        // remaining ticks keep pushing, which would reveal a slow climb.
        for (int i = 0; i < 60; ++i)
            f.tick([&] { f.walk(m, 310); });
        EXPECT_TRUE(f.world.is_on_wall(m));
        EXPECT_TRUE(f.world.is_on_floor(m));
        EXPECT_NEAR(f.world.position(m).y, top_of(4) - REST, TOL) << "a grounded body never climbs it";
        // The centre may go no further than the ramp's foot at x 640 less half a body, with half a
        // pixel to spare.
        EXPECT_LT(f.world.position(m).x, 640 - 19 + 0.5f);
        EXPECT_EQ(f.world.velocity(m).x, 310.0f);
    }
}

TEST(PhysicsSlide, BodyWithItsShapesOffMovesFreelyAndReportsNothing) {
    Fixture f(WALL);
    BodyId crate = f.crate({250, top_of(3) - REST});
    f.world.set_shapes_enabled(crate, false);
    // Moved with move_and_slide directly instead of walk(), so there is no gravity and the path
    // stays level: 600 / 60 is 10 px a tick.
    f.world.set_velocity(crate, {600, 0});
    for (int i = 0; i < 10; ++i)
        f.tick([&] { f.world.move_and_slide(crate); });
    // The crate ends at x 318 to 382, inside the wall at 320 to 384, so free movement is tested
    // where a collision would certainly show.
    EXPECT_NEAR(f.world.position(crate).x, 350, 1e-3f) << "through the wall";
    EXPECT_FALSE(f.world.is_on_floor(crate));
    EXPECT_FALSE(f.world.is_on_wall(crate));
    EXPECT_TRUE(f.world.contacts(crate).empty());
    // Switched back on during a tick, it still moves freely until the tick ends.
    f.tick([&] {
        f.world.set_shapes_enabled(crate, true);
        f.world.move_and_slide(crate);
    });
    // Still overlapping the wall, yet it gets its full 10 px and no push out, because the shapes
    // come back on only after this move.
    EXPECT_NEAR(f.world.position(crate).x, 360, 1e-3f);
    EXPECT_TRUE(f.world.is_enabled(crate));
}

TEST(PhysicsTestMove, RestingAtTheMarginAndOneWayRules) {
    Fixture f(STRIP);
    f.slab(Rect2(600, 0, 64, top_of(4)));
    // The right side already rests 0.08 px from the slab, so the test below must report a hit
    // although there is almost no distance left to travel.
    BodyId m = f.member({600 - 19 - REST, top_of(4) - REST});
    EXPECT_TRUE(f.world.test_move(m, {6, 0})) << "resting against a wall";
    EXPECT_FALSE(f.world.test_move(m, {-6, 0}));
    Contact hit;
    ASSERT_TRUE(f.world.test_move(m, {6, 0}, &hit));
    EXPECT_EQ(hit.normal, Vec2(-1, 0));

    // The feet are 20 px above the strip, so a 30 px drop crosses its top.
    BodyId above = f.member({288, top_of(2) - 20});
    EXPECT_TRUE(f.world.test_move(above, {0, 30})) << "a strip from above";
    BodyId below = f.member({288, top_of(2) + 130});
    EXPECT_FALSE(f.world.test_move(below, {0, -30})) << "a strip from below";
    // Uses a test that does hit, the case where a stray change of position would be most likely to
    // show.
    Vec2 before = f.world.position(above);
    f.world.test_move(above, {0, 30});
    EXPECT_EQ(f.world.position(above), before) << "a test never moves the body";

    Fixture d(FLOOR4);
    d.door({400, top_of(4)});
    BodyId left = d.member({336 - 19 - REST, top_of(4) - REST});
    // Touches the door's right face at x 464, the side its one-way direction leaves open.
    BodyId right = d.member({464 + 19 + REST, top_of(4) - REST});
    EXPECT_TRUE(d.world.test_move(left, {6, 0})) << "toward the door's left face";
    EXPECT_FALSE(d.world.test_move(right, {-6, 0})) << "the door lets a body pass to the left";

    Fixture g(FLOOR4);
    g.ramp({640, top_of(4)}, 2, 2);
    // The corner is at x 694, where the slope surface is at y 202. Six px further right the
    // surface has risen to 196, above the feet at 199, so the move is blocked.
    BodyId air = g.member({675, 199}); // its corner 3 px above the slope
    EXPECT_TRUE(g.world.test_move(air, {6, 0})) << "in the air beside a slope";
}

} // namespace
} // namespace pexo::physics::test
