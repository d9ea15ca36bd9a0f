// Trigger areas, rays and the debug iterator.
#include <cmath>
#include <string>

#include "physics_fixture.h"

namespace pexo::physics::test {
namespace {

// Four empty rows over one solid row. Tiles are 64 wide and high, so the floor's top lies at y 4 *
// 64 = 256.
const std::vector<std::string_view> FLOOR4 = {"..........", "..........", "..........", "..........",
                                              "##########"};

// Collects area events as text in the order they arrive, so one comparison checks both how often
// and in what order the handlers ran.
struct Log {
    std::vector<std::string> events;
    // Both handlers capture this, so the Log has to stay in place for as long as the world may
    // still call them. The name is captured by value and may be a temporary.
    void hook(World& w, AreaId a, const std::string& name) {
        w.set_area_handlers(
            a, [this, name](BodyId) { events.push_back("enter " + name); },
            [this, name](BodyId) { events.push_back("exit " + name); });
    }
};

// The area itself is placed at the origin, so the rectangle given here is in world coordinates
// until the area is moved.
AreaId rect_area(World& w, Rect2 r, uint32_t mask = PARTY) {
    AreaId a = w.add_area({}, mask);
    w.add_area_shape(a, Shape::make_rect(r));
    return a;
}

TEST(PhysicsArea, OneEnterPerEntryAndExitsAfterTheFlush) {
    Fixture f(FLOOR4);
    // Covers x 400..500 and y 150..250, which the member's box crosses while it walks along the
    // floor.
    AreaId a = rect_area(f.world, Rect2(400, 150, 100, 100));
    Log log;
    log.hook(f.world, a, "a");
    BodyId m = f.member({200, top_of(4) - REST});
    // Through to x 561 and back to 458.
    for (int i = 0; i < 70; ++i)
        f.tick([&] { f.walk(m, 310); });
    // The member's box is 38 wide. At x 561 its left side is at 542, clear of the area's right
    // edge at 500, and back at x 458 it covers 439..477, fully inside again.
    for (int i = 0; i < 20; ++i)
        f.tick([&] { f.walk(m, -310); });
    // The body overlaps for many ticks in a row, yet each crossing logs one event. The last enter
    // has no exit because the walk ends inside.
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter a", "exit a", "enter a"}));

    // Disabling the body's shapes mid-tick is an exit at the end of that tick, not before.
    log.events.clear();
    // The callback runs within the tick. The query inside it must still list the body, because the
    // disabled shapes count for the area from the flush at the end of the tick.
    f.tick([&] {
        f.world.set_shapes_enabled(m, false);
        EXPECT_EQ(f.world.overlapping_bodies(a), std::vector<BodyId>{m});
    });
    EXPECT_EQ(log.events, std::vector<std::string>{"exit a"});
    EXPECT_TRUE(f.world.overlapping_bodies(a).empty());
    // Enabled shapes that already overlap count as a fresh entry. The log is not cleared before
    // this tick, so the earlier exit is still its first element.
    f.tick([&] { f.world.set_shapes_enabled(m, true); });
    EXPECT_EQ(log.events, (std::vector<std::string>{"exit a", "enter a"}));

    // A freed body leaves silently.
    log.events.clear();
    // The body is inside the area when it is freed, so an exit would show up here if freeing
    // produced one. Code that pairs enters with exits cannot count on an exit for a freed body.
    f.tick([&] { f.world.free_body(m); });
    EXPECT_TRUE(log.events.empty());
}

// A body is seen when the area's mask and the body's layer share a bit. No tick runs here:
// overlapping_bodies answers directly from the current shapes.
TEST(PhysicsArea, LayerAndMaskFiltering) {
    struct Case {
        uint32_t area_mask, body_layer;
        bool seen;
    };
    // The zero rows pin down that an empty mask sees nothing and that a body without a layer is
    // seen by nothing, even when the shapes overlap.
    const Case cases[] = {
        {PARTY, PARTY, true},  {PARTY, HEAVY, false}, {HEAVY, HEAVY, true}, {PARTY | HEAVY, HEAVY, true},
        {HEAVY, PARTY, false}, {0, PARTY, false},     {PARTY, 0, false},    {PARTY, ROBOTS, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mask " << c.area_mask << " layer " << c.body_layer);
        // A new world for each row keeps the bodies of earlier rows out of the result.
        World w;
        AreaId a = rect_area(w, Rect2(0, 0, 100, 100), c.area_mask);
        // With its feet at (50, 80) the 20 x 20 box covers 40..60 by 60..80, well inside the area,
        // so the bits alone decide the outcome. The body's own mask is 0 and plays no part.
        BodyId b = w.add_character_body({50, 80}, c.body_layer, 0);
        w.add_shape(b, Fixture::foot_box(20, 20));
        EXPECT_EQ(!w.overlapping_bodies(a).empty(), c.seen);
    }
    // Static and platform bodies are seen by their layer too; areas never see areas or tiles.
    World w;
    // The grid is given the very layer the area looks for and lies under it, so its absence from
    // the result comes from being tiles and not from filtering.
    w.add_tile_grid(grid({"##", "##"}), PARTY);
    AreaId a = rect_area(w, Rect2(0, 0, 200, 200));
    rect_area(w, Rect2(0, 0, 200, 200));
    BodyId s = w.add_static_body({10, 10}, PARTY);
    w.add_shape(s, Shape::make_rect(Rect2(0, 0, 10, 10)));
    BodyId p = w.add_platform_body({50, 50}, PARTY);
    w.add_shape(p, Shape::make_rect(Rect2(0, 0, 10, 10)));
    // The whole list is compared, so a tile grid or the second area turning up in it would fail
    // the test as surely as a missing body.
    EXPECT_EQ(w.overlapping_bodies(a), (std::vector<BodyId>{s, p}));
}

// Touching at exactly the radius is not an overlap; the distance from the centre to the nearest
// point of the box has to be smaller than the radius.
TEST(PhysicsArea, CircleAgainstARectangleAtTheExactRadius) {
    struct Case {
        const char* name;
        Vec2 centre;
        bool seen;
    };
    // A 40 x 40 box from (100, 100); a coin of radius 22.
    const float d = 22.0f / std::sqrt(2.0f);
    // A centre d left of and above the corner (100, 100), with d about 15.56, is exactly 22 away
    // from it. Moving 0.1 inwards on both axes gives about 21.86 and a hit, 0.1 outwards about
    // 22.14 and a miss. A test against the circle's bounding box would wrongly accept the outward
    // case.
    const Case cases[] = {
        {"touching the left side", {100 - 22, 120}, false},
        {"a hair inside the left side", {100 - 21.9f, 120}, true},
        {"touching the bottom", {120, 140 + 22}, false},
        {"a hair past the corner", {100 - d + 0.1f, 100 - d + 0.1f}, true},
        {"just short of the corner", {100 - d - 0.1f, 100 - d - 0.1f}, false},
        {"centre inside the box", {120, 120}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        AreaId a = w.add_area(c.centre, PARTY);
        w.add_area_shape(a, Shape::make_circle({0, 0}, 22));
        // A foot box is centred on x and ends at the body's y, so feet at (120, 140) give the box
        // 100..140 on both axes.
        BodyId b = w.add_character_body({120, 140}, PARTY, 0);
        w.add_shape(b, Fixture::foot_box(40, 40));
        EXPECT_EQ(!w.overlapping_bodies(a).empty(), c.seen);
    }
}

TEST(PhysicsArea, OrderPositionSourceAndFreedBodies) {
    World w;
    Vec2 owner{0, 0};
    AreaId a = rect_area(w, Rect2(-50, -50, 100, 100));
    // The source returns the captured owner at the time of the call. Changing owner later
    // therefore moves the area without another call into the world.
    w.set_area_position_source(a, [&] { return owner; });
    std::vector<BodyId> bodies;
    // The x values are deliberately unsorted, so a result ordered by position would differ from
    // the creation order.
    for (float x : {30.0f, -30.0f, 0.0f}) {
        BodyId b = w.add_character_body({x, 10}, PARTY, 0);
        w.add_shape(b, Fixture::foot_box(10, 10));
        bodies.push_back(b);
    }
    EXPECT_EQ(w.overlapping_bodies(a), bodies) << "creation order, not position";
    w.free_body(bodies[1]);
    EXPECT_EQ(w.overlapping_bodies(a), (std::vector<BodyId>{bodies[0], bodies[2]}));
    // Created right after a body was freed, so that it may take over the freed slot. The old
    // handle must stay invalid even then.
    BodyId reused = w.add_character_body({0, 10}, PARTY, 0);
    w.add_shape(reused, Fixture::foot_box(10, 10));
    EXPECT_FALSE(w.is_valid(bodies[1])) << "a reused slot does not revive an old handle";
    // The area now covers x 950..1050, far from the bodies around x 0, and the next query must
    // notice without a tick.
    owner = {1000, 0};
    EXPECT_TRUE(w.overlapping_bodies(a).empty()) << "the area follows its owner";
    EXPECT_EQ(w.area_position(a), owner);
}

// Handlers run while the world goes through its areas and bodies, and these handlers change both.
// The world must neither call into moved storage nor report a body that is already gone.
TEST(PhysicsArea, HandlersMayFreeTheirAreaAddAreasAndFreeTheBody) {
    World w;
    BodyId m = w.add_character_body({0, 0}, PARTY, 0);
    w.add_shape(m, Fixture::foot_box(20, 20));
    std::vector<std::string> log;
    // Three identical areas around the same body, so one flush has an enter for each of them and
    // the order of creation decides who is called first.
    AreaId first = rect_area(w, Rect2(-50, -50, 100, 100));
    AreaId second = rect_area(w, Rect2(-50, -50, 100, 100));
    AreaId third = rect_area(w, Rect2(-50, -50, 100, 100));
    // A handler small enough to live inside its std::function, so moving the area storage moves it.
    struct Ctx {
        World* w;
        AreaId first;
        std::vector<std::string>* log;
    } ctx{&w, first, &log};
    w.set_area_handlers(
        first,
        [c = &ctx](BodyId) {
            c->w->free_area(c->first);
            // Enough new areas to move the storage the running handler came from.
            for (int i = 0; i < 64; ++i)
                rect_area(*c->w, Rect2(-50, -50, 100, 100));
            c->log->push_back("first");
        },
        nullptr);
    w.set_area_handlers(
        second,
        [&](BodyId b) {
            log.push_back("second");
            // Runs before the third area's turn, so that area's enter is still outstanding when
            // its body disappears.
            w.free_body(b);
        },
        nullptr);
    w.set_area_handlers(
        third, [&](BodyId) { log.push_back("third"); }, nullptr);
    w.tick(DT, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"})) << "the freed body reaches no more areas";
    EXPECT_FALSE(w.is_valid(first));
    EXPECT_TRUE(w.is_valid(second));
    // A second tick shows that nothing was merely postponed: the third area does not report the
    // freed body late, and the second area logs no more.
    w.tick(DT, nullptr);
    EXPECT_EQ(log.size(), 2u);
}

// ---- rays -----------------------------------------------------------------------------------

// A strip at row 2 (y 128..142, x 192..384), a floor at row 4, a door from x 464 and a ramp from x 560.
struct RayFixture : Fixture {
    BodyId door_id, ramp_id;
    RayFixture() : Fixture({"............", "............", "...===......", "............", "############"}) {
        door_id = door({528, top_of(4)});
        ramp_id = ramp({600, top_of(4)}, 2, 2);
    }
};

TEST(PhysicsRay, Table) {
    struct Case {
        const char* name;
        Vec2 from, to;
        uint32_t mask;
        bool hit;
        Vec2 point, normal;
    };
    // Includes GATES, yet the rows about the door use GATES alone, so that no tile or ramp can
    // supply the hit.
    const uint32_t ground = WORLD | GATES | HEAVY;
    // Each component of the unit normal of a 45 degree slope, about 0.707.
    const float s = std::sqrt(0.5f);
    // A strip is one-way: it stops rays that come from above its top, not those that start inside
    // it or below. A ray starting inside a solid reports its own start with a zero normal. On the
    // ramp, x 632 is 32 past the foot, so the surface is at 256 - 32 = 224.
    const Case cases[] = {
        {"from above onto a strip", {288, 100}, {288, 200}, ground, true, {288, 128}, {0, -1}},
        {"from inside a strip passes to the floor",
         {288, 130},
         {288, 300},
         ground,
         true,
         {288, 256},
         {0, -1}},
        {"from below through a strip", {288, 200}, {288, 100}, ground, false, {}, {}},
        {"from inside a solid hits at once", {100, 270}, {100, 400}, ground, true, {100, 270}, {0, 0}},
        {"onto the door top finds no ground", {528, 0}, {528, 100}, GATES, false, {}, {}},
        {"into the door's left face", {400, 200}, {500, 200}, GATES, true, {464, 200}, {-1, 0}},
        {"through the door from the right", {650, 100}, {400, 100}, GATES, false, {}, {}},
        {"down onto the ramp", {632, 0}, {632, 300}, ground, true, {632, 224}, {-s, -s}},
        {"masked out", {288, 100}, {288, 200}, HEAVY, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RayFixture f;
        auto hit = f.world.ray(c.from, c.to, c.mask);
        ASSERT_EQ(hit.has_value(), c.hit);
        // For a miss there is no hit to read, and the point and normal in the row are mere
        // fillers.
        if (!hit) continue;
        EXPECT_NEAR(hit->point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(hit->point.y, c.point.y, 1e-3f);
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
    }
}

TEST(PhysicsRay, ExclusionsDisabledAndFreedBodies) {
    RayFixture f;
    BodyId crate = f.crate({100, 200});
    auto hit = f.world.ray({100, 0}, {100, 300}, HEAVY | WORLD);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, crate);
    BodyId skip[] = {crate};
    // The same ray with the crate excluded has to go on to the floor behind it, not give up at the
    // skipped body.
    hit = f.world.ray({100, 0}, {100, 300}, HEAVY | WORLD, skip);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, f.tiles);
    f.world.set_shapes_enabled(crate, false);
    // The ray ends at y 250, short of the floor's top at 256, and looks for HEAVY alone, so the
    // crate is all it could find.
    EXPECT_FALSE(f.world.ray({100, 0}, {100, 250}, HEAVY)) << "a carried crate is not hit";
    // Enabled again before the free, so that the miss below is due to the freed body and not to
    // shapes that are still off.
    f.world.set_shapes_enabled(crate, true);
    f.world.free_body(crate);
    EXPECT_FALSE(f.world.ray({100, 0}, {100, 250}, HEAVY));
}

// Bodies far apart, then moved and added outside the range used so far. Any lookup structure for
// static bodies has to follow such changes before the next ray.
TEST(PhysicsRay, StaticBodiesAreFoundWhereverTheyAreMovedOrAdded) {
    World w;
    auto add = [&](Vec2 at) {
        BodyId b = w.add_static_body(at, WORLD);
        w.add_shape(b, Shape::make_rect(Rect2(0, 0, 64, 64)));
        return b;
    };
    // Vertical ray through y 0..64, where the boxes lie. An x 10 right of a body's position falls
    // inside its box, which is 64 wide.
    auto down = [&](float x) { return w.ray({x, -100}, {x, 100}, WORLD); };
    BodyId left = add({-5000, 0});
    BodyId right = add({9000, 0});
    ASSERT_TRUE(down(-4990));
    EXPECT_EQ(down(-4990)->body, left);
    EXPECT_EQ(down(9010)->body, right);
    // Both ends matter: the old place must be cleared and the new one, beyond the former right
    // end, must be found.
    w.set_position(right, {20000, 0});
    EXPECT_FALSE(down(9010)) << "not where it was";
    ASSERT_TRUE(down(20010)) << "beyond the old extent of the level";
    EXPECT_EQ(down(20010)->body, right);
    BodyId late = add({-9000, 0});
    ASSERT_TRUE(down(-8990));
    EXPECT_EQ(down(-8990)->body, late);
    w.free_body(left);
    EXPECT_FALSE(down(-4990));
}

TEST(PhysicsDebug, RectanglesOfBodiesAndAreasWithoutTiles) {
    Fixture f(FLOOR4);
    BodyId m = f.member({100, 200});
    f.world.set_owner_kind(m, OwnerKind::PARTY_MEMBER);
    // Its shapes are switched off below, so it must be left out of the expected list.
    BodyId off = f.slab(Rect2(0, 0, 10, 10));
    f.world.set_shapes_enabled(off, false);
    f.slab(Rect2(300, 0, 10, 20));
    rect_area(f.world, Rect2(500, 0, 30, 30));
    std::vector<std::pair<Rect2, OwnerKind>> seen;
    f.world.for_each_debug_rect([&](const Rect2& r, OwnerKind k) { seen.emplace_back(r, k); });
    // The member's feet at (100, 200) and its 38 x 96 box give x 100 - 19 = 81 and y 200 - 96 =
    // 104. The slab never had an owner kind set and reports OTHER; the floor tiles are missing on
    // purpose.
    const std::vector<std::pair<Rect2, OwnerKind>> expected = {
        {Rect2(81, 104, 38, 96), OwnerKind::PARTY_MEMBER},
        {Rect2(300, 0, 10, 20), OwnerKind::OTHER},
        {Rect2(500, 0, 30, 30), OwnerKind::TRIGGER_AREA},
    };
    EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace pexo::physics::test
