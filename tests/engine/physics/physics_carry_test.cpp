// Riders carried by lifts, carts, belts and pushed blocks; bodies freed from what they overlap.
#include <cmath>

#include "physics_fixture.h"

namespace pexo::physics::test {
namespace {

// The floor's top lies at y 256, and the grid is 640 px wide.
const std::vector<std::string_view> FLOOR4 = {"..........", "..........", "..........", "..........",
                                              "##########"};

// At 170 px/s the lift moves 2.83 px a tick, 113 px over the 40 ticks. On the way down the deck
// ends near y 243, still above the floor at 256, so the tiles never take over as the rider's
// floor.
TEST(PhysicsCarry, LiftUpAndDownKeepsTheRiderOnItEveryTick) {
    for (float speed : {-170.0f, 170.0f}) {
        SCOPED_TRACE(speed);
        Fixture f(FLOOR4);
        BodyId lift = f.platform({400, 130}, 128, 64);
        BodyId m = f.member({400, 130 - REST});
        // Settles the rider first, so the lift is already its floor when the motion starts.
        f.tick([&] { f.walk(m, 0); });
        for (int i = 0; i < 40; ++i) {
            f.tick([&] {
                // The lift moves before the rider in the same step, so the two positions compared
                // below belong to the same tick.
                f.world.set_position(lift, f.world.position(lift) + Vec2{0, speed * DT});
                f.walk(m, 0);
            });
            ASSERT_TRUE(f.world.is_on_floor(m)) << "tick " << i;
            ASSERT_EQ(f.world.floor_body(m), lift) << "tick " << i;
            ASSERT_NEAR(f.world.position(m).y, f.world.position(lift).y - REST, TOL) << "tick " << i;
        }
        EXPECT_NEAR(f.world.step_velocity(lift).y, speed, 0.01f);
        EXPECT_NEAR(f.world.platform_velocity(m).y, speed, 0.01f);
    }
}

TEST(PhysicsCarry, CartIntoAWallScrapesTheRiderOff) {
    // A wall hanging at head height over the cart's path from x 512.
    Fixture f({"..........", "..........", "........##", "..........", "##########"});
    // The deck top at y 230 passes under the wall, whose underside is at 192, while the rider's
    // head at about 134 does not.
    BodyId cart = f.platform({200, 230}, 128, 26);
    BodyId m = f.member({200, 230 - REST});
    f.tick([&] { f.walk(m, 0); });
    bool scraped = false;
    // The cart covers 2.5 px a tick. The wall stops the rider at x 492.92 after about 117 ticks,
    // and the deck's left edge needs about 150 to slide out from under it, so 200 leaves room.
    for (int i = 0; i < 200 && !scraped; ++i) {
        f.tick([&] {
            f.world.set_position(cart, f.world.position(cart) + Vec2{150 * DT, 0});
            f.walk(m, 0);
        });
        // Checked on each tick so that a carry which pushes the rider into the wall, even briefly,
        // is caught.
        ASSERT_LE(f.world.position(m).x, 512 - 19 - REST + 0.01f);
        if (!f.world.is_on_floor(m)) {
            scraped = true;
            // walk() set the speed to 0 this tick, so the 150 can only have been added during the
            // move. The next walk() would overwrite it, hence the check right here.
            EXPECT_NEAR(f.world.velocity(m).x, 150, 0.01f) << "leaving keeps the cart's motion";
            // The rider may lose its floor only once the deck's left edge has passed its right
            // edge, give or take 1 px. Being held by the wall is not enough.
            EXPECT_GT(f.world.position(cart).x - 64, f.world.position(m).x + 19 - 1);
        }
    }
    EXPECT_TRUE(scraped);
    EXPECT_NEAR(f.world.position(m).x, 512 - 19 - REST, TOL);
}

// A belt over columns 2..7 of the floor row, at +130 px/s; the floor has a pit right of column 9.
struct BeltFixture : Fixture {
    BodyId belt;
    // Columns 2 to 7 are left empty in the tiles because the belt body fills them, flush with the
    // floor on both sides.
    BeltFixture() : Fixture({"..........", "..........", "..........", "..........", "##......##.."}) {
        belt = world.add_static_body({2 * CELL, 4 * CELL}, WORLD);
        world.add_shape(belt, Shape::make_rect(Rect2(0, 0, 6 * CELL, CELL)));
        // The belt body itself stays put; only what stands on it is moved.
        world.set_surface_velocity(belt, {130, 0});
    }
};

TEST(PhysicsCarry, BeltAddsItsSpeedToTheWalker) {
    struct Case {
        float walk, moved;
    };
    for (Case c : {Case{0, 130}, Case{310, 440}, Case{-310, -180}}) {
        SCOPED_TRACE(c.walk);
        BeltFixture f;
        BodyId m = f.member({320, top_of(4) - REST});
        f.tick([&] { f.walk(m, c.walk); });
        // Two ticks let the walker land and pick up the belt before the measured one. Even at 440
        // px/s three ticks cover only 22 px, so it stays well inside the belt's span of x 128 to
        // 512.
        f.tick([&] { f.walk(m, c.walk); });
        float x = f.world.position(m).x;
        f.tick([&] { f.walk(m, c.walk); });
        // Measures real displacement, since velocity holds the walking speed alone: 310 on a 130
        // belt moves 440 / 60 = 7.33 px a tick.
        EXPECT_NEAR((f.world.position(m).x - x) / DT, c.moved, 0.05f);
        EXPECT_EQ(f.world.platform_velocity(m), Vec2(130, 0));
        EXPECT_EQ(f.world.floor_body(m), f.belt);
        EXPECT_EQ(f.world.velocity(m).x, c.walk) << "the carry never touches the velocity";
    }
}

TEST(PhysicsCarry, LeavingAFloorAddsItsVelocityButWalkingOntoLevelTilesDoesNot) {
    {
        // Off the belt's right end onto the tiles at the same height: still on the floor, no extra speed.
        BeltFixture f;
        // The belt ends at x 512, 72 px ahead, which takes about 10 ticks at 7.33 px. The rest of
        // the 20 ticks are spent on the tiles, which reach to x 640.
        BodyId m = f.member({440, top_of(4) - REST});
        for (int i = 0; i < 20; ++i) {
            f.tick([&] { f.walk(m, 310); });
            ASSERT_TRUE(f.world.is_on_floor(m));
            // walk() resets x to 310 before each move, so a difference here would mean the move
            // itself added the belt's 130 while changing floors.
            ASSERT_EQ(f.world.velocity(m).x, 310.0f);
        }
        EXPECT_EQ(f.world.floor_body(m), f.tiles);
    }
    {
        // A jump off a rising lift goes faster up by the lift's speed.
        Fixture f(FLOOR4);
        BodyId lift = f.platform({400, 200}, 128, 64);
        BodyId m = f.member({400, 200 - REST});
        auto rise = [&] { f.world.set_position(lift, f.world.position(lift) + Vec2{0, -170 * DT}); };
        f.tick([&] { rise(), f.walk(m, 0); });
        // A second rising tick makes sure the jump starts from a lift already in motion under the
        // rider.
        f.tick([&] { rise(), f.walk(m, 0); });
        f.world.set_velocity(m, {0, -830});
        f.tick([&] { rise(), f.walk(m, 0); });
        EXPECT_FALSE(f.world.is_on_floor(m));
        // Gravity adds 45 first, turning -830 into -785, and leaving the lift then adds its -170,
        // which gives -955.
        EXPECT_NEAR(f.world.velocity(m).y, -830 + GRAVITY * DT - 170, 0.01f);
    }
}

TEST(PhysicsCarry, RiderOnAPushedBlockMovesWithIt) {
    Fixture f(FLOOR4);
    BodyId block = f.block({300, top_of(4) - REST});
    // The block is 120 px high, so the rider's feet start one rest gap above its top, which itself
    // sits one gap off the floor.
    BodyId m = f.member({300, top_of(4) - REST - 120 - REST});
    for (int i = 0; i < 3; ++i)
        f.tick([&] { f.walk(block, 0), f.walk(m, 0); });
    ASSERT_EQ(f.world.floor_body(m), block);
    for (int i = 0; i < 30; ++i) {
        float before = f.world.position(m).x;
        // The block walks before the rider, so its 2 px for this tick are known when the rider
        // moves. The rider's own speed is 0, which leaves the carry as its only sideways motion.
        f.tick([&] { f.walk(block, 120), f.walk(m, 0); });
        ASSERT_NEAR(f.world.position(m).x - before, 120 * DT, 1e-3f) << "tick " << i;
        ASSERT_TRUE(f.world.is_on_floor(m));
    }
    EXPECT_NEAR(f.world.position(m).x, f.world.position(block).x, 1e-3f);
}

TEST(PhysicsCarry, FloorBodyIsTheOneUnderMostOfTheBody) {
    struct Case {
        float x;
        bool on_lift;
    };
    // The floor ends at x 256; a lift deck flush with it fills the shaft from 256 to 384.
    for (Case c : {Case{256 + 11, true}, Case{256 - 11, false}}) {
        SCOPED_TRACE(c.x);
        Fixture f({"..........", "..........", "..........", "..........", "####..####"});
        BodyId lift = f.platform({320, top_of(4)}, 128, 64);
        // At x 267 the 38 px body spans 248 to 286, with 30 px over the lift and 8 over the tiles.
        // At x 245 the shares swap.
        BodyId m = f.member({c.x, top_of(4) - REST});
        f.tick([&] { f.walk(m, 0); });
        f.tick([&] { f.walk(m, 0); });
        ASSERT_TRUE(f.world.is_on_floor(m));
        EXPECT_EQ(f.world.floor_body(m), c.on_lift ? lift : f.tiles);
    }
}

TEST(PhysicsCarry, PushingMemberTouchesTheBlockEveryTickAndKeepsItsSpeed) {
    Fixture f(FLOOR4);
    BodyId block = f.block({300, top_of(4) - REST});
    // Leaves a 20 px gap between the member's right side and the block's left face. At 4.17 px a
    // tick the member touches on its fifth move.
    BodyId m = f.member({300 - 60 - 19 - 20, top_of(4) - REST});
    bool touched = false;
    for (int i = 0; i < 60; ++i) {
        f.tick([&] {
            // The block moves only while it is pushed, and slower than the member walks.
            bool pushed = false;
            // Read before either body walks, so these are the contacts of the member's previous
            // move.
            for (const Contact& c : f.world.contacts(m))
                pushed |= c.body == block;
            // The block goes first and opens a 2 px gap, which the member's 4.17 px step closes
            // again. That is why contact has to be found anew on each tick.
            f.walk(block, pushed ? 120.0f : 0.0f);
            f.walk(m, 250);
        });
        ASSERT_EQ(f.world.velocity(m).x, 250.0f) << "tick " << i;
        bool against = false;
        // The normal points from the block back toward the member, so a member pushing right sees
        // (-1, 0). Standing on top would not count.
        for (const Contact& c : f.world.contacts(m))
            against |= c.body == block && c.normal == Vec2(-1, 0);
        if (touched) {
            ASSERT_TRUE(against && f.world.is_on_wall(m)) << "lost the block on tick " << i;
        }
        touched |= against;
    }
    // Pushing starts on the sixth tick, which leaves 55 ticks of 2 px, or 110 px. Asking for 100
    // allows a few ticks of slack.
    EXPECT_GT(f.world.position(block).x, 300 + 50 * 120 * DT);
}

TEST(PhysicsCarry, FreedOrTeleportedFloorCarriesNobody) {
    Fixture f(FLOOR4);
    BodyId lift = f.platform({400, 200}, 128, 64);
    BodyId m = f.member({400, 200 - REST});
    f.tick([&] { f.walk(m, 0); });
    ASSERT_EQ(f.world.floor_body(m), lift);

    // The deck now spans y 100 to 164, through the rider's body, but the feet are about 100 px
    // below its top, far beyond the deck's 8 px of grace, so it does not hold them.
    f.tick([&] { f.world.teleport(lift, {400, 100}), f.walk(m, 0); });
    EXPECT_EQ(f.world.step_velocity(lift), Vec2(0, 0));
    EXPECT_GT(f.world.position(m).y, 200 - REST) << "a teleport is not motion: the rider stays and falls";

    BodyId crate = f.crate({500, top_of(4) - REST});
    BodyId rider = f.member({500, top_of(4) - REST - 64 - REST});
    f.tick([&] { f.walk(crate, 0), f.walk(rider, 0); });
    ASSERT_EQ(f.world.floor_body(rider), crate);
    // The crate takes its 5 px step and is freed before the rider moves, so the rider still
    // remembers a floor that no longer exists.
    f.tick([&] {
        f.walk(crate, 300);
        f.world.free_body(crate);
        f.walk(rider, 0);
    });
    // A carry from the freed crate would show up as 505.
    EXPECT_NEAR(f.world.position(rider).x, 500, 1e-3f);
    // The id converts to false when there is no floor body, so the rider must not hand out the id
    // of the freed crate.
    EXPECT_FALSE(f.world.floor_body(rider));
    for (const Contact& c : f.world.contacts(rider))
        EXPECT_NE(c.body, crate);
}

TEST(PhysicsCarry, TeleportClearsTheFloorState) {
    Fixture f(FLOOR4);
    BodyId m = f.member({300, top_of(4) - REST});
    f.tick([&] { f.walk(m, 0); });
    ASSERT_TRUE(f.world.is_on_floor(m));
    // Called between ticks: the floor flag and contacts must be gone at once, without waiting for
    // the next move.
    f.world.teleport(m, {300, 100});
    EXPECT_FALSE(f.world.is_on_floor(m));
    EXPECT_TRUE(f.world.contacts(m).empty());
    f.tick([&] { f.walk(m, 0); });
    // The fall starts from rest: 2700 / 60 gives 45 px/s, and one tick of that is 0.75 px, so y is
    // 100.75.
    EXPECT_NEAR(f.world.position(m).y, 100 + GRAVITY * DT * DT, 1e-3f) << "no snap after a teleport";
    EXPECT_NEAR(f.world.step_velocity(m).y, GRAVITY * DT, 0.01f);
}

// ---- recovery -------------------------------------------------------------------------------

TEST(PhysicsRecovery, ShutterClosingOnAMemberPushesItOutTheNearSide) {
    Fixture f(FLOOR4);
    BodyId shutter = f.world.add_static_body({300, top_of(4)}, GATES);
    // The shutter spans x 268 to 332 and starts disabled, so the member can stand in its place.
    f.world.add_shape(shutter, Fixture::foot_box(64, 192).disabled());
    BodyId m = f.member({310, top_of(4) - REST});
    f.tick([&] {
        f.world.set_shape_enabled(shutter, 0, true);
        EXPECT_FALSE(f.world.is_shape_enabled(shutter, 0)) << "waits for the end of the tick";
        f.walk(m, 0);
    });
    EXPECT_TRUE(f.world.is_shape_enabled(shutter, 0));
    // The shape came on only after this tick's move, so nothing has pushed the member yet.
    EXPECT_NEAR(f.world.position(m).x, 310, 1e-3f);
    f.tick([&] { f.walk(m, 0); });
    // The member spans x 291 to 329. Leaving on the right takes 41 px and on the left 61, so it
    // comes out on the right, in a single move.
    EXPECT_NEAR(f.world.position(m).x, 332 + 19 + REST, TOL);
    EXPECT_NEAR(f.world.position(m).y, top_of(4) - REST, TOL);
    EXPECT_TRUE(f.world.is_on_floor(m));
}

TEST(PhysicsRecovery, DoorShuttingOnABody) {
    struct Case {
        const char* name;
        // The door blocks up to 24 px deep, so 10 px inside is pushed back and 30 px is not.
        // Walking left goes the way the door lets bodies pass, so even 10 px inside is ignored.
        float x, vx, expected;
    };
    // The door's left face is at x 336; a member is 38 wide.
    const Case cases[] = {
        {"10 px inside, standing: pushed out left", 336 - 19 + 10, 0, 336 - 19 - REST},
        {"30 px inside, standing: left alone", 336 - 19 + 30, 0, 336 - 19 + 30},
        {"30 px inside walks out right", 336 - 19 + 30, 310, 336 - 19 + 30 + 310 * 30 * DT},
        {"10 px inside walking left is not pushed", 336 - 19 + 10, -310, 336 - 19 + 10 - 310 * 30 * DT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(FLOOR4);
        f.door({400, top_of(4)});
        BodyId m = f.member({c.x, top_of(4) - REST});
        // At 310 px/s, 30 ticks cover 155 px, enough to carry the walkers fully clear of the door
        // on either side.
        for (int i = 0; i < 30; ++i)
            f.tick([&] { f.walk(m, c.vx); });
        EXPECT_NEAR(f.world.position(m).x, c.expected, TOL);
    }
}

TEST(PhysicsRecovery, LiftRisingIntoAMemberLiftsIt) {
    // The member stands on the floor's edge, 13 px of it over the shaft.
    Fixture f({"..........", "..........", "..........", "..........", "####..####"});
    // The deck starts 20 px below floor level and reaches the member's feet after about 7 ticks.
    // Its 2.83 px steps stay within the 8 px of grace, so the feet count as landing on it.
    BodyId lift = f.platform({320, top_of(4) + 20}, 128, 64);
    BodyId m = f.member({250, top_of(4) - REST});
    for (int i = 0; i < 60; ++i)
        f.tick([&] {
            f.world.set_position(lift, f.world.position(lift) + Vec2{0, -170 * DT});
            f.walk(m, 0);
        });
    EXPECT_TRUE(f.world.is_on_floor(m));
    EXPECT_EQ(f.world.floor_body(m), lift);
    EXPECT_NEAR(f.world.position(m).y, f.world.position(lift).y - REST, TOL);
    // The lift must push straight up: a sideways push off the deck's edge would move x.
    EXPECT_NEAR(f.world.position(m).x, 250, 1e-3f);
}

TEST(PhysicsRecovery, CrateSpawnedInsideAWall) {
    struct Case {
        const char* name;
        Vec2 at, out;
    };
    // Wall: column 5 (x 320..384), rows 1..2 (y 64..192) over the floor; two stacked cells, two runs.
    const float fall = GRAVITY * DT * DT;
    const Case cases[] = {
        {"24 px into its left face", {312, 192 - REST}, {320 - 32 - REST, 192 - REST}},
        {"24 px into its right face", {392, 192 - REST}, {384 + 32 + REST, 192 - REST}},
        {"across the seam of two cells: sideways, not down", {308, 160}, {320 - 32 - REST, 160 + fall}},
        {"10 px into its top", {340, 74}, {340, 64 - REST}},
    };
    // The crate is 64 px wide and the shortest way out wins. At (308, 160) it is 20 px into the
    // wall sideways but 32 px into either cell vertically; at (340, 74) going up 10 px beats 52 px
    // to the left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f({"..........", ".....#....", ".....#....", "##########"});
        BodyId crate = f.crate(c.at);
        f.tick([&] { f.walk(crate, 0); });
        EXPECT_NEAR(f.world.position(crate).x, c.out.x, TOL);
        EXPECT_NEAR(f.world.position(crate).y, c.out.y, TOL);
    }
    // Deep inside solid ground it stays where it is.
    Fixture f({"#######", "#######", "#######", "#######", "#######", "#######", "#######"});
    // The grid is 448 px square, and the crate would have to travel at least 224 px to get clear
    // of it.
    BodyId crate = f.crate({224, 224});
    f.tick([&] { f.walk(crate, 0); });
    EXPECT_NEAR(f.world.position(crate).x, 224, 1e-3f);
}

} // namespace
} // namespace pexo::physics::test
