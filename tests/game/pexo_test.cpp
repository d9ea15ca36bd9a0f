// The party member on fixture grids: jump heights per kind, coyote and buffer windows at their edges,
// jump cut, air and wall jumps, wall slide, dash and knock-back, safe ground, abilities, outfits,
// accessory placement and the animation chosen per state.

#include "game/pexo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/dev_mode.h"
#include "core/save_manager.h"
#include "engine/gfx/animated_sprite.h"
#include "engine/gfx/material.h"
#include "engine/physics/world.h"
#include "game/ability_system.h"
#include "game/acc_anchors.h"
#include "party_fixture.h"
#include "ui/ui_manager.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// Ten open rows of 64 px lie above the floor. A member's position is at its feet and y grows
// downwards, so spawning at FLOOR_Y stands it on the ground and FLOOR_Y - 240 hangs it 240 px
// above.
constexpr float FLOOR_Y = 640.0f;

// 30 x 12 cells, floor top at y 640.
std::vector<std::string> flat() {
    std::vector<std::string> rows(10, std::string(30, '.'));
    rows.push_back(std::string(30, '#'));
    rows.push_back(std::string(30, '#'));
    return rows;
}

// The floor ends at x 960; beyond it nothing but the level's bottom.
std::vector<std::string> ledge() {
    std::vector<std::string> rows(10, std::string(30, '.'));
    // Fifteen solid columns of 64 px end at x 960.
    rows.push_back(std::string(15, '#') + std::string(15, '.'));
    rows.push_back(std::string(15, '#') + std::string(15, '.'));
    return rows;
}

// A shaft two cells wide (x 256..384) and 13 cells deep, floor at y 832.
std::vector<std::string> shaft() {
    // Columns 4 and 5 are open, which gives x 256..384, and 13 rows of 64 px put the floor at 832.
    std::vector<std::string> rows(13, "####..######");
    rows.push_back("############");
    return rows;
}

// The scene lays these keys over a fresh state. With a single kind unlocked, active() is the
// member under test and no follower is around to disturb it.
Json solo(const std::string& kind) {
    return {{"unlocked", {kind}}, {"active", kind}};
}

// Rounds to three decimals and clamps nothing: 1.23049 becomes 1.23.
float clamp_tick(float v) {
    return std::round(v * 1000.0f) / 1000.0f;
}

// Highest rise above the start of a jump held for the whole airtime (or cut at once).
float jump_height(const std::string& kind, bool hold, bool double_jump = false) {
    PartyScene s(flat(), Json::array({spawn_at(400, FLOOR_Y)}), solo(kind));
    // A few ticks let the member settle on the floor, so start is its resting height.
    s.step(5);
    Pexo* p = s.active();
    float start = p->position.y, top = start;
    s.press("jump");
    // The jump gets one tick before a release, so the cut acts on a jump that has already begun.
    s.step();
    if (!hold) s.release("jump");
    bool second = false;
    for (int i = 0; i < 120; ++i) {
        // Vertical speed turns from negative to zero or more at the top of the first rise.
        // Pressing there adds the second rise to the whole of the first. The release and the tick
        // before the new press matter, because a button still held gives no fresh press.
        if (double_jump && !second && p->velocity.y >= 0.0f) {
            s.release("jump");
            s.step();
            s.press("jump");
            second = true;
        }
        s.step();
        // Up is the smaller y, so the highest point is the minimum.
        top = std::min(top, p->position.y);
    }
    return start - top;
}

} // namespace

TEST(PexoMove, JumpHeightPerKind) {
    struct Case {
        const char* kind;
        float v; // ground jump speed
    };
    for (const Case& c : {Case{"orig", 830}, Case{"tech", 830}, Case{"sport", 830}, Case{"chaos", 830},
                          Case{"power", 805.1f}, Case{"mini", 664}}) {
        // Rise is v squared over twice the gravity of 2000 px/s²: 830 gives 172.2 px, 805.1 gives
        // 162.0 and 664 gives 110.2. The tolerance grows with v because the loss per step does;
        // for 830 it is 6.9 + 1 px.
        float ideal = c.v * c.v / (2 * 2000.0f);
        // A 60 Hz step loses about half a step of the rise.
        EXPECT_NEAR(jump_height(c.kind, true), ideal, c.v / 120.0f + 1.0f) << c.kind;
    }
    // The same heights as plain numbers, for level building: 172 px clears two 64 px tiles but not
    // three, while mini's 110 px clears one.
    EXPECT_NEAR(jump_height("orig", true), 172.0f, 8.0f);
    EXPECT_NEAR(jump_height("power", true), 162.0f, 8.0f);
    EXPECT_NEAR(jump_height("mini", true), 110.0f, 7.0f);
}

TEST(PexoMove, SportDoubleJumpReachesAboutThreeHundredTen) {
    // About 139 of sport's 311 px come from the second jump, so an air jump given to orig by
    // mistake would land far outside this tolerance.
    EXPECT_NEAR(jump_height("sport", true, true), 311.0f, 16.0f);
    // orig has no air jump: the second press does nothing.
    EXPECT_NEAR(jump_height("orig", true, true), 172.0f, 8.0f);
}

TEST(PexoMove, ReleasingEarlyCutsTheJump) {
    // Gravity is 4800 once the button is up and 2000 while it is held, so a tap reaches 2000/4800
    // of the full 172 px.
    float cut = jump_height("orig", false);
    // 830^2 / (2 * 4800) = 71.8 with the early-release gravity.
    EXPECT_NEAR(cut, 71.8f, 8.0f);
}

TEST(PexoMove, GroundJumpSpeeds) {
    for (auto [kind, v] : {std::pair{"orig", -830.0f}, {"power", -805.1f}, {"mini", -664.0f}}) {
        PartyScene s(flat(), Json::array({spawn_at(400, FLOOR_Y)}), solo(kind));
        s.step(5);
        s.press("jump");
        // One tick of gravity takes 33.3 px/s off the launch, so orig reads -796.7 here rather
        // than -830.
        s.step();
        // The step's gravity already acted once.
        EXPECT_NEAR(s.active()->velocity.y, v + 2000.0f / 60.0f, 0.01f) << kind;
    }
}

TEST(PexoMove, CoyoteWindowEdges) {
    struct Case {
        const char* kind;
        int air_step; // the step after leaving the floor on which jump is pressed
        bool ground_jump;
    };
    for (const Case& c : {Case{"orig", 7, true}, Case{"orig", 8, false}, Case{"sport", 7, true}}) {
        PartyScene s(ledge(), Json::array({spawn_at(800, FLOOR_Y)}), solo(c.kind));
        Pexo* p = s.active();
        s.step(3);
        s.press("move_right");
        // The limit of 120 ticks keeps a member that never leaves the ledge from hanging the test;
        // the assertion below then reports it.
        for (int i = 0; i < 120 && p->on_floor; ++i)
            s.step();
        ASSERT_FALSE(p->on_floor);
        s.release("move_right");
        // The loop stopped after the first tick that ended off the floor. Counting on from there,
        // the press is handled in tick air_step: the seventh still gives a ground jump, the eighth
        // does not.
        s.step(c.air_step - 1);
        s.press("jump");
        s.step();
        // A ground jump leaves about -797 px/s after its first tick, while orig without one is
        // falling, so -700 separates the two.
        EXPECT_EQ(p->velocity.y < -700.0f, c.ground_jump) << c.kind << " step " << c.air_step;
        if (c.ground_jump && std::string(c.kind) == "sport") {
            // Sport could also rise by spending its air jump, so speed alone does not prove a
            // coyote jump. The air jump must still be there.
            EXPECT_EQ(p->air_jumps, 1) << "a coyote jump is a ground jump";
        }
    }
}

TEST(PexoMove, BufferedJumpWindowEdges) {
    // Where the fall from 240 px lands.
    int land = -1;
    {
        PartyScene s(flat(), Json::array({spawn_at(400, FLOOR_Y - 240)}), solo("orig"));
        // The landing tick is measured instead of written down, so the window test below does not
        // depend on the exact fall time.
        for (int i = 1; i < 120 && land < 0; ++i) {
            s.step();
            if (s.active()->on_floor) land = i;
        }
    }
    // The longest lead is 8, which makes the wait before the press land - 9 ticks. A landing this
    // late keeps that count positive and the press in mid-air.
    ASSERT_GT(land, 10);
    // Pressed 7 steps before the landing step (8 before the first floor step): still remembered.
    for (auto [before, jumps] : {std::pair{7, true}, {8, false}}) {
        PartyScene s(flat(), Json::array({spawn_at(400, FLOOR_Y - 240)}), solo("orig"));
        // The press falls in tick land - before, and the before + 1 ticks after it end one tick
        // past the landing, when a remembered jump has just launched. With land at 30 and before
        // at 7: 22 ticks, the press in tick 23, then 8 more to tick 31.
        s.step(land - before - 1);
        s.press("jump");
        s.step();
        s.release("jump");
        s.step(before + 1);
        EXPECT_EQ(s.active()->velocity.y < -700.0f, jumps) << before;
    }
}

TEST(PexoMove, WallJumpKeepsTheAirJumpAndClimbsTheShaft) {
    PartyScene s(shaft(), Json::array({spawn_at(320, 832)}), solo("sport"));
    Pexo* p = s.active();
    s.step(3);
    s.press("move_right");
    s.press("jump");
    s.step();
    for (int i = 0; i < 30 && p->on_wall_dir() == 0; ++i)
        s.step();
    // 1 means a wall on the right and 0 means none. Without this contact the next press would test
    // an ordinary air jump.
    ASSERT_EQ(p->on_wall_dir(), 1);
    s.release("move_right");
    s.release("jump");
    // A tick with the buttons up makes the next jump a fresh press, and without move_right the
    // sideways speed comes from the wall jump alone.
    s.step();
    s.press("jump");
    s.step();
    // The push goes away from the wall on the right, and facing turns with it. The air jump stays
    // at 1, which shows that the press was taken as a wall jump.
    EXPECT_FLOAT_EQ(p->velocity.x, -430.0f);
    EXPECT_NEAR(p->velocity.y, -813.4f + 2000.0f / 60.0f, 0.01f);
    EXPECT_EQ(p->air_jumps, 1);
    EXPECT_EQ(p->facing, -1);

    // Press again at every wall: the member climbs far above what a double jump reaches.
    float top = p->position.y;
    // The button is still down from the wall jump above, so the loop has to begin with a release.
    bool held = true;
    for (int i = 0; i < 400; ++i) {
        // Waiting until the rise has slowed to 400 px/s lets each wall jump gain height before the
        // next. The release comes earlier, at 600 px/s, so that button is up again by the time the
        // member is ready to press.
        if (p->on_wall_dir() != 0 && p->velocity.y > -400.0f && !held) {
            s.press("jump");
            held = true;
        } else if (held && p->velocity.y > -600.0f) {
            s.release("jump");
            held = false;
        }
        s.step();
        top = std::min(top, p->position.y);
    }
    // 500 px is well above the 311 px of a double jump, so only repeated wall jumps can get there.
    EXPECT_LT(top, 832.0f - 500.0f);
}

TEST(PexoMove, WallSlideIsCappedAndNoWallZoneRefusesWallJumps) {
    {
        PartyScene s(shaft(), Json::array({spawn_at(320, 832)}), solo("sport"));
        Pexo* p = s.active();
        s.step(3);
        s.press("move_right");
        s.press("jump");
        s.step();
        s.release("jump");
        float fastest = 0.0f;
        for (int i = 0; i < 60; ++i) {
            s.step();
            // Samples count only off the floor and against a wall, since a free fall may be faster
            // than the slide.
            if (!p->on_floor && p->on_wall_dir() != 0) fastest = std::max(fastest, p->velocity.y);
        }
        // The lower bound proves that a slide took place; with no wall contact fastest would stay
        // 0 and pass the cap of 160.
        EXPECT_GT(fastest, 100.0f);
        EXPECT_LE(fastest, 160.0f);
    }
    {
        // x 288 lies in column 4, x1 is the shaft's other open column and y1 its floor row, so the
        // zone fills the shaft.
        Json nowall = {{"kind", "nowall"}, {"x1", 5}, {"y1", 13}, {"pos", {288, 0}}};
        PartyScene s(shaft(), Json::array({spawn_at(320, 832), nowall}), solo("sport"));
        Pexo* p = s.active();
        s.step(3);
        s.press("move_right");
        s.press("jump");
        s.step(12);
        // The same inputs in the same shaft touch a wall in the block above; inside the zone the
        // wall is not reported.
        EXPECT_EQ(p->on_wall_dir(), 0);
        s.release("jump");
        s.step();
        s.press("jump");
        s.step();
        EXPECT_NE(p->velocity.x, -430.0f) << "no wall jump inside the zone";
        EXPECT_EQ(p->air_jumps, 0) << "the press took the air jump instead";
    }
}

TEST(PexoMove, DashDistanceAndCooldownCountWholeTicks) {
    PartyScene s(flat(), Json::array({spawn_at(400, FLOOR_Y)}), solo("orig"));
    Pexo* p = s.active();
    s.step(3);
    float x0 = p->position.x;
    ASSERT_TRUE(p->try_dash());
    // The dash starts outside a tick, so these are ticks 1 to 11 of its 12. Taking 1/60 from 0.2
    // twelve times in float need not end at exactly zero, and a leftover would cost an extra tick.
    // The checks on both sides of tick 12 catch that.
    s.step(11);
    EXPECT_TRUE(p->is_dashing());
    EXPECT_TRUE(p->is_attacking());
    s.step();
    EXPECT_FALSE(p->is_dashing()) << "0.2 s is exactly 12 ticks";
    // Full speed in every tick: 12 times 680/60 is 136 px.
    EXPECT_NEAR(p->position.x - x0, 12 * 680.0f / 60.0f, 0.5f);
    s.step(35 - 12);
    // This is tick 35 counted from the start of the dash. The refused attempt must not restart the
    // cooldown, or the one a tick later would fail too.
    EXPECT_FALSE(p->try_dash());
    s.step();
    EXPECT_TRUE(p->try_dash()) << "the cooldown of 0.6 s ends after 36 ticks";
}

TEST(PexoMove, AirDashes) {
    {
        PartyScene s(flat(), Json::array({spawn_at(400, 200)}), solo("orig"));
        Pexo* p = s.active();
        // 15 ticks of gravity give about 500 px/s, so the sink limit checked below really has a
        // fast fall to hold back.
        s.step(15);
        ASSERT_GT(p->velocity.y, 300.0f);
        ASSERT_TRUE(p->try_dash());
        s.step(5);
        EXPECT_FLOAT_EQ(p->velocity.y, 60.0f) << "orig sinks no faster than 60 px/s";
        // Clearing the cooldown by hand leaves the air dash rule as the one thing that can refuse
        // the next dash.
        p->dash_cd = 0.0f;
        EXPECT_TRUE(p->try_dash()) << "orig dashes in the air whenever the cooldown allows";
    }
    {
        PartyScene s(flat(), Json::array({spawn_at(400, 100)}), solo("sport"));
        Pexo* p = s.active();
        s.step(15);
        ASSERT_TRUE(p->try_dash());
        s.step(3);
        EXPECT_FLOAT_EQ(p->velocity.y, 0.0f) << "a sport dash never sinks";
        EXPECT_FLOAT_EQ(p->velocity.x, 760.0f);
        p->dash_cd = 0.0f;
        EXPECT_FALSE(p->try_dash()) << "one air dash per airtime";
        for (int i = 0; i < 120 && !p->on_floor; ++i)
            s.step();
        // One more tick on the ground before asking, after which the cooldown is cleared again so
        // that it cannot be the reason for a refusal.
        s.step();
        p->dash_cd = 0.0f;
        EXPECT_TRUE(p->try_dash()) << "the floor gives it back";
    }
}

TEST(PexoMove, KnockBackKeepsItsSpeedAndIgnoresInput) {
    // A hit from the left pushes right and one from the right pushes left. A hit from exactly the
    // member's own x counts as from the left.
    for (auto [from, dir] : {std::pair{390.0f, 1.0f}, {410.0f, -1.0f}, {400.0f, 1.0f}}) {
        PartyScene s(flat(), Json::array({spawn_at(400, FLOOR_Y)}), solo("orig"));
        Pexo* p = s.active();
        s.step(3);
        float x = p->position.x;
        // Shifts the source by the member's real x, so the offsets -10, +10 and 0 stay exact
        // wherever it settled.
        p->take_hit(from - 400.0f + x);
        EXPECT_EQ(p->velocity, (Vec2{dir * 380, -420}));
        EXPECT_FLOAT_EQ(p->invuln, 1.3f);
        // Steering against the push shows best that input is ignored: any braking would change the
        // speed.
        s.press(dir > 0 ? "move_left" : "move_right");
        s.press("jump");
        // 20 ticks are 0.333 s, still inside the 0.35 s of being hurt; the two further ticks below
        // make 0.367 s.
        s.step(20);
        EXPECT_FLOAT_EQ(p->velocity.x, dir * 380.0f) << "hurt for 0.35 s";
        // Neither the push to the left nor the held move_left may turn the member while it is
        // hurt.
        EXPECT_EQ(p->facing, 1);
        s.step(2);
        EXPECT_NE(p->velocity.x, dir * 380.0f) << "input counts again";
    }
}

TEST(PexoMove, TargetSpeedsWithShieldAndCrate) {
    struct Case {
        const char* kind;
        bool shield, carry;
        float speed;
    };
    // The shield brings power's 250 px/s down to 150, a factor of 0.6, and a crate to 212.5, a
    // factor of 0.85.
    for (const Case& c : {Case{"power", true, false, 150}, Case{"power", false, true, 212.5f},
                          Case{"power", false, false, 250}, Case{"sport", false, false, 380},
                          Case{"mini", false, false, 300}}) {
        PartyScene s(flat(), Json::array({spawn_at(400, FLOOR_Y)}), solo(c.kind));
        Pexo* p = s.active();
        // A bare node is enough, because carrying holds a handle to it.
        Node* crate = s.game->world->add<Node>("crate");
        p->shield = c.shield;
        if (c.carry) p->carrying = crate->handle();
        s.step(2);
        s.press("move_right");
        s.step(20);
        EXPECT_FLOAT_EQ(p->velocity.x, c.speed) << c.kind;
        // A crate freed under the member lets it run at full speed again.
        crate->queue_free();
        // The step runs the end of the frame as well, so the freed node is gone before carrying is
        // read. The test never clears carrying itself.
        s.step();
        EXPECT_FALSE(p->carrying);
    }
}

TEST(PexoMove, SafeGroundOnlyOnStaticFloorAwayFromPits) {
    struct Case {
        const char* what;
        physics::BodyKind kind;
        uint32_t layer;
        bool safe;
    };
    // The same rule on foot and on the scooter.
    for (bool ride : {false, true})
        for (const Case& c : {Case{"static", physics::BodyKind::STATIC, LAYER_WORLD, true},
                              Case{"lift", physics::BodyKind::PLATFORM, LAYER_WORLD, false},
                              Case{"crate", physics::BodyKind::STATIC, LAYER_HEAVY, false},
                              Case{"gate", physics::BodyKind::STATIC, LAYER_GATES, false}}) {
            PartyScene s(flat(), Json::array({spawn_at(200, FLOOR_Y)}), solo("orig"));
            physics::World& w = *s.game->space;
            physics::BodyId b = c.kind == physics::BodyKind::STATIC
                                    ? w.add_static_body({1200, 400}, c.layer)
                                    : w.add_platform_body({1200, 400}, c.layer);
            // The slab spans x 1100..1300 with its top at y 400. The member is dropped from 2 px
            // above it and lands well away from the slab's ends.
            w.add_shape(b, physics::Shape::make_rect({-100, 0, 200, 20}));
            Pexo* p = s.active();
            s.step(3);
            p->set_riding(ride);
            p->teleport({1200, 398});
            s.step(10);
            ASSERT_TRUE(p->on_floor) << c.what << " riding " << ride;
            // last_safe follows the position only while the ground counts as safe. On the other
            // three bodies it must stay behind.
            EXPECT_EQ(p->last_safe == p->position, c.safe) << c.what << " riding " << ride;
        }
    // Tiles next to a pit column are not safe either.
    Json pit = {{"kind", "pit_hazard"}, {"w", 2}, {"pos", {1344, FLOOR_Y}}};
    PartyScene s(flat(), Json::array({spawn_at(200, FLOOR_Y), pit}), solo("orig"));
    Pexo* p = s.active();
    s.step(3);
    // The hazard is two tiles wide around x 1344, so its column starts at 1280. The floor under x
    // 1265 is solid static ground, which leaves the nearness of the pit as the reason to refuse
    // it.
    p->teleport({1265, FLOOR_Y});
    s.step(3);
    EXPECT_NE(p->last_safe.x, p->position.x) << "15 px from the pit column";
}

TEST(PexoMove, DuringACutsceneMembersStandButStillFall) {
    PartyScene s(flat(), Json::array({spawn_at(400, 300)}), solo("orig"));
    Pexo* p = s.active();
    s.game->cutscene = true;
    s.press("move_right");
    s.press("jump");
    // The 340 px fall takes about 35 ticks, so 60 leave time to land and for the held buttons to
    // show any effect.
    s.step(60);
    EXPECT_TRUE(p->on_floor);
    EXPECT_FLOAT_EQ(p->position.x, 400.0f);
}

TEST(PexoMove, DeveloperFlightPassesWallsThenWalkingTakesOver) {
    SaveManager saves("");
    GameManager gm(saves);
    // The scene is never given dev, yet its flags steer the member, so dev has to exist while the
    // scene steps. Being declared first, it also outlives the scene.
    Dev dev(saves, gm, nullptr);
    dev.enabled = dev.noclip = true;
    std::vector<std::string> rows = flat();
    for (int y = 5; y < 10; ++y)
        rows[y][8] = '#'; // a wall at x 512..576
    PartyScene s(rows, Json::array({spawn_at(400, FLOOR_Y)}), solo("orig"));
    Pexo* p = s.active();
    s.step(3);
    s.press("move_right");
    s.press("jump");
    s.step(30);
    // Both axes move at the full 620 px/s, so half a second of diagonal flight gives 310 px each
    // way. The path from x 400 to 710 crosses the wall.
    EXPECT_NEAR(p->position.x, 400.0f + 310.0f, 0.5f) << "0.5 s at 620 px/s, through the wall";
    EXPECT_NEAR(p->position.y, FLOOR_Y - 310.0f, 0.5f);
    // A flier's safe point moves along with it, even in mid-air and far from any floor.
    EXPECT_EQ(p->last_safe, p->position);
    // A cut-scene grounds the flier: it falls and lands like anyone.
    s.game->cutscene = true;
    // The buttons are still held, so braking to a stand also shows that the cut-scene shuts out
    // input.
    s.step(60);
    EXPECT_TRUE(p->on_floor);
    EXPECT_NEAR(p->position.y, FLOOR_Y, 0.1f);
    EXPECT_EQ(p->velocity.x, 0.0f) << "braked to a stand";
    s.game->cutscene = false;
    dev.noclip = false;
    // move_right and jump have been down since the flight began. The member walks off at once but
    // stays on the floor, as a held button is not a new press.
    s.step(30);
    EXPECT_NEAR(p->velocity.x, 310.0f, 0.01f) << "walking again";
    EXPECT_NEAR(p->position.y, FLOOR_Y, 0.1f);
}

TEST(PexoAbilities, KindsAndTheirRules) {
    struct Case {
        const char* kind;
        const char* ability;
        bool has;
    };
    for (const Case& c :
         {Case{"orig", "dash", true}, Case{"orig", "attack", true}, Case{"sport", "dash", true},
          Case{"sport", "attack", false}, Case{"sport", "wall_jump", true},
          Case{"sport", "double_jump", true}, Case{"tech", "repair", true}, Case{"tech", "dash", false},
          Case{"mini", "vent", true}, Case{"power", "shield", true}, Case{"power", "dash", false},
          Case{"chaos", "confetti", true}, Case{"shadow", "dash", false}}) {
        // The ability table needs no scene: setup with a kind is enough to ask what it has.
        AbilitySystem a;
        a.setup(c.kind);
        EXPECT_EQ(a.has(c.ability), c.has) << c.kind << " " << c.ability;
    }
    PartyScene s(flat(), Json::array({spawn_at(400, FLOOR_Y)}), solo("tech"));
    s.step(2);
    EXPECT_FALSE(s.active()->try_dash());
    EXPECT_FALSE(s.active()->is_attacking());
}

// ---- look ----

TEST(PexoLook, OutfitsRecolourAndSwitchTheTechFrames) {
    PartyScene s(flat(), Json::array({spawn_at(400, FLOOR_Y)}), solo("tech"));
    Pexo* p = s.active();
    s.step(2);
    auto param = [&](const char* n) { return std::get<float>(*p->mat->param(n)); };
    // An unknown name falls back to klassisch, which clears the accessory and its tint instead of
    // keeping the previous outfit's.
    p->apply_outfit("no_such_outfit");
    EXPECT_EQ(p->outfit, "klassisch");
    EXPECT_EQ(p->acc, "");
    EXPECT_EQ(p->acc_tint, (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(param("target"), -1.0f);
    EXPECT_FLOAT_EQ(param("center"), 0.115f);

    p->apply_outfit("hafenmuetze");
    EXPECT_EQ(p->acc, "beanie");
    EXPECT_EQ(p->acc_tint, (Color{0.86f, 0.25f, 0.2f}));
    EXPECT_FLOAT_EQ(param("sat_mul"), 0.8f);
    EXPECT_FLOAT_EQ(param("val_mul"), 0.9f);
    // Tech has a second set of frames, and the outfit chooses the folder.
    EXPECT_EQ(p->frames_dir, "assets/chars/tech_nog/");

    // The running animation and frame stay across the folder change.
    p->sprite->play("run");
    // Frame 5 of run differs from a fresh start, so a folder change that restarted the animation
    // would show up below.
    p->sprite->set_frame(5);
    p->apply_outfit("korbjaegerin");
    EXPECT_EQ(p->frames_dir, "assets/chars/tech/");
    EXPECT_EQ(p->sprite->animation(), "run");
    EXPECT_EQ(p->sprite->frame(), 5);
    // The folder switch belongs to tech; orig with an accessory keeps its usual one.
    EXPECT_EQ(Pexo::char_dir("orig", "chef"), "assets/chars/orig/");
}

TEST(PexoLook, AccessoryPlacement) {
    // Only ears and headband have a back layer.
    for (const char* a : {"chef", "sailor", "ears", "beanie", "headband", "bow", "star"}) {
        bool back = std::string(a) == "ears" || std::string(a) == "headband";
        // The last argument asks for the back layer. Accessories without one return nothing there,
        // while each of the seven has a front layer.
        EXPECT_EQ(Pexo::accessory_placement("orig", "idle0", a, false, 0, true).has_value(), back) << a;
        EXPECT_TRUE(Pexo::accessory_placement("orig", "idle0", a, false, 0, false)) << a;
    }
    EXPECT_FALSE(Pexo::accessory_placement("orig", "idle0", "", false, 0, false));

    // Mirrored: the same head point lands on the other side of the sprite's centre.
    auto right = *Pexo::accessory_placement("orig", "walk3", "bow", false, -50, false);
    auto left = *Pexo::accessory_placement("orig", "walk3", "bow", true, -50, false);
    Vec2 c = right.rect.center();
    // Mirroring flips x about the sprite's centre and leaves y alone, so the two x values are each
    // other's negative.
    EXPECT_NEAR(left.xf.xform(c).x, -right.xf.xform(c).x, 1e-3f);
    EXPECT_NEAR(left.xf.xform(c).y, right.xf.xform(c).y, 1e-3f);

    // The fitted headband: raised and shrunk about its middle, power's own entry first.
    Rect2 orig_band = *AccAnchors::rect("orig", "headband", false);
    auto band = *Pexo::accessory_placement("orig", "idle0", "headband", false, 0, false);
    EXPECT_NEAR(band.rect.size.y, orig_band.size.y * 0.84f, 1e-3f);
    // Shrinking about the middle moves the top down by half of the lost 16 percent, and the raise
    // lifts it by 26 percent. A band 100 px high at y 0 ends up 84 px high with its top at -18.
    EXPECT_NEAR(band.rect.pos.y, orig_band.pos.y - orig_band.size.y * 0.26f + orig_band.size.y * 0.16f * 0.5f,
                1e-3f);
    Rect2 power_band = *AccAnchors::rect("power", "headband", false);
    EXPECT_NEAR(Pexo::accessory_placement("power", "idle0", "headband", false, 0, false)->rect.size.y,
                power_band.size.y * 0.86f, 1e-3f);

    // A frame the table does not list sits like idle0.
    EXPECT_EQ(Pexo::head_xform("orig", "no_such_frame").origin, Pexo::head_xform("orig", "idle0").origin);
}

TEST(PexoLook, CoveredFrameSquashesTheAccessoryUnderTheCrate) {
    Rect2 ears = *AccAnchors::rect("power", "ears", false);
    auto covered = *Pexo::accessory_placement("power", "special", "ears", false, 0, false);
    // Only the top comes down: ears 100 px high keep 62 px and lose the upper 38.
    EXPECT_NEAR(covered.rect.size.y, ears.size.y * 0.62f, 1e-3f);
    EXPECT_NEAR(covered.rect.end().y, ears.end().y, 1e-3f) << "keeps its bottom edge";
    // Asserted, because the next line dereferences it.
    ASSERT_TRUE(covered.cover);
    EXPECT_EQ(*covered.cover, "assets/chars/power/special_crate.png");
    Transform2D plain =
        Pexo::accessory_placement("power", "special", "ears", false, 0, false, Transform2D{})->xf;
    // Multiplying by the identity changes nothing, so this compares the accessory's origin with
    // the bare head point: on this frame it sits 17 px lower.
    EXPECT_NEAR((plain * Transform2D{}).origin.y - Pexo::head_xform("power", "special").origin.y, 17.0f,
                1e-3f);
    Rect2 star = *AccAnchors::rect("power", "star", false);
    // The squash depends on the accessory: the star keeps 0.8 of its height where the ears keep
    // 0.62.
    EXPECT_NEAR(Pexo::accessory_placement("power", "special", "star", false, 0, false)->rect.size.y,
                star.size.y * 0.8f, 1e-3f);
    EXPECT_FALSE(Pexo::accessory_placement("power", "special", "ears", false, 0, true)->cover)
        << "the crate covers on the front layer only";
    EXPECT_FALSE(Pexo::accessory_placement("power", "idle0", "ears", false, 0, false)->cover);
    EXPECT_FALSE(Pexo::accessory_placement("power", "special", "", false, 0, false))
        << "no accessory, no extra crate picture";
}

TEST(PexoLook, AnimationPerState) {
    // Every kind used in the table has to be unlocked, or member() would return null for it.
    PartyScene s(flat(), Json::array({spawn_at(400, FLOOR_Y)}),
                 {{"unlocked", {"orig", "tech", "sport", "power", "mini"}}, {"active", "orig"}});
    s.step(3);
    struct Case {
        const char* kind;
        const char* state;
        const char* anim;
    };
    for (const Case& c :
         {Case{"orig", "idle", "idle"}, Case{"orig", "run", "run"}, Case{"orig", "rise", "jump"},
          Case{"orig", "fall", "fall"}, Case{"orig", "hurt", "hurt"}, Case{"orig", "dash", "dash"},
          Case{"orig", "lock", "cheer"}, Case{"orig", "hurt_lock", "hurt"}, Case{"tech", "dash", "jump"},
          Case{"power", "carry_lock", "carry"}, Case{"mini", "rise", "jump"},
          Case{"sport", "lock_djump", "djump"}}) {
        Pexo* p = s.member(c.kind);
        ASSERT_TRUE(p) << c.kind;
        Pexo m; // fields only: the choice reads the state, not the world
        // A new member for each row keeps timers and locks from leaking into the next. setup also
        // gives it a body in the scene's space, which is why the row ends by freeing that body.
        m.setup(c.kind, *s.game);
        m.on_floor = true;
        std::string st = c.state;
        if (st == "run") m.velocity.x = 200;
        if (st == "rise" || st == "fall") {
            m.on_floor = false;
            m.velocity.y = st == "rise" ? -300.0f : 300.0f;
        }
        // hurt_lock sets both timers and expects hurt, so being hurt outranks a locked animation.
        if (st == "hurt" || st == "hurt_lock") m.hurt_t = 0.2f;
        if (st == "dash") m.dash_t = 0.1f;
        if (st == "lock" || st == "hurt_lock") m.play_lock("cheer", 0.5f);
        if (st == "lock_djump") m.play_lock("djump", 0.35f);
        // Lives until the end of the row, so the handle in carrying is still valid when the
        // animation is chosen.
        Node crate;
        if (st == "carry_lock") {
            // The carry picture must win over the action lock that is still running.
            m.play_lock("action", 0.3f);
            m.carrying = crate.handle();
        }
        // Tech's dash row expects jump, so a kind without a dash picture of its own still gets
        // something to show.
        EXPECT_EQ(m.choose_animation(), c.anim) << c.kind << " " << c.state;
        s.game->space->free_body(m.body);
    }
    // The mini member shows run2 rising and run0 falling.
    Pexo* mini = s.member("mini");
    mini->sprite->play("jump");
    EXPECT_EQ(mini->_frame_name(), "run2");
    mini->sprite->play("fall");
    EXPECT_EQ(mini->_frame_name(), "run0");
    Pexo* orig = s.member("orig");
    orig->play_lock("wall", 0.25f);
    // A lock for a picture the kind does not have is refused outright. Otherwise the timer would
    // hold back the normal animations for 0.25 s.
    EXPECT_FLOAT_EQ(orig->anim_lock, 0.0f) << "orig has no wall picture";
}

TEST(PexoLook, WalkCycleTintBlinkAndDimming) {
    for (auto [kind, rate] : {std::pair{"orig", 1.230f},
                              {"tech", 1.266f},
                              {"power", 1.258f},
                              {"chaos", 1.196f},
                              {"sport", 2.0f},
                              {"mini", 2.0f}}) {
        PartyScene s(flat(), Json::array({spawn_at(300, FLOOR_Y)}), solo(kind));
        Pexo* p = s.active();
        s.step(2);
        s.press("move_right");
        // Twenty ticks bring every kind up to its full walking speed, so the rate read below is
        // the steady one.
        s.step(20);
        EXPECT_NEAR(clamp_tick(p->sprite->speed_scale), rate, 0.002f) << kind;
    }
    PartyScene s(flat(), Json::array({spawn_at(400, FLOOR_Y)}),
                 {{"unlocked", {"orig", "tech"}}, {"active", "orig"}});
    s.step(2);
    Pexo* a = s.member("orig");
    Pexo* b = s.member("tech");
    EXPECT_EQ(a->sprite->self_modulate, (Color{1, 1, 1, 1}));
    // The dimming sits in self_modulate, which tints just the sprite itself; modulate would pass
    // on to its children.
    EXPECT_EQ(b->sprite->self_modulate, (Color{0.9f, 0.9f, 0.96f}));
    EXPECT_EQ(b->sprite->modulate, (Color{1, 1, 1, 1})) << "dimming does not reach the accessory layers";
    a->take_hit(a->position.x);
    // The tint is written during a step, so it cannot be read straight after the hit.
    s.step();
    EXPECT_FLOAT_EQ(a->sprite->modulate.g, 0.55f) << "hurt tint";
    // 14 slices a second over the whole invulnerable time.
    int dim = 0, changes = 0;
    float last = a->sprite->modulate.a;
    for (int i = 0; i < 70; ++i) {
        s.step();
        if (a->sprite->modulate.a < 1.0f) ++dim;
        // Counts every change of alpha. A hard blink switches about 14 times a second, or 16 times
        // in 1.17 s, whereas a smooth fade would change in nearly every step.
        if (a->sprite->modulate.a != last) ++changes;
        last = a->sprite->modulate.a;
    }
    // 70 steps are 1.17 s: about 16 switches, half of the time dimmed.
    EXPECT_NEAR(changes, 16, 2);
    // A slice lasts about 4.3 ticks and every second one is dimmed, so the count depends a little
    // on where the 70 steps begin and needs some tolerance.
    EXPECT_NEAR(dim, 35, 5);
    // This makes 91 ticks since the hit, or 1.52 s, past the 1.3 s of invulnerability.
    s.step(20);
    EXPECT_FLOAT_EQ(a->sprite->modulate.a, 1.0f) << "invulnerability over";
}

TEST(PexoMove, LandingsAndStompBounce) {
    struct Case {
        float drop;
        bool big_squash, shake;
    };
    // 40 px lands below 500 px/s; 300 px lands fast; 500 px is a high fall for the controlled member.
    for (const Case& c : {Case{40, false, false}, Case{300, true, false}, Case{500, true, true}}) {
        PartyScene s(flat(), Json::array({spawn_at(400, FLOOR_Y - c.drop)}), solo("orig"));
        Pexo* p = s.active();
        // Stops on the landing tick itself, because the squash and the shake fade from there on.
        for (int i = 0; i < 120 && !p->on_floor; ++i)
            s.step();
        ASSERT_TRUE(p->on_floor) << c.drop;
        // The look relaxes the squash a little in the landing step itself.
        EXPECT_EQ(p->squash.x > 1.15f, c.big_squash) << c.drop;
        // Even the shortest drop, which lands at about 400 px/s, gives a small squash.
        EXPECT_GT(p->squash.x, 1.05f) << c.drop;
        EXPECT_EQ(s.game->shake_amt > 2.0f, c.shake) << c.drop;
    }
    for (auto [kind, left] : {std::pair{"sport", 1}, {"orig", 0}}) {
        PartyScene s(flat(), Json::array({spawn_at(400, 300)}), solo(kind));
        Pexo* p = s.active();
        s.step(3);
        // Emptied first, so the count afterwards shows whether the bounce refilled it. Sport gets
        // its one air jump back; orig has none to get.
        p->air_jumps = 0;
        p->bounce();
        // 581 is 0.7 of the 830 px/s ground jump, a rise of about 84 px. The speed is set by the
        // call itself, so no tick of gravity is taken off.
        EXPECT_FLOAT_EQ(p->velocity.y, -581.0f);
        EXPECT_EQ(p->air_jumps, left) << kind;
    }
}

TEST(PexoAbilities, ActionButtonServesTheKindWithNothingInReach) {
    struct Case {
        const char* kind;
        const char* toast;
        bool dashes;
    };
    for (const Case& c : {Case{"orig", "", true}, Case{"sport", "", true},
                          Case{"power", "Schild an! (Aktion: Schild aus)", false},
                          Case{"mini", "Mini-Pexo passt durch Lüftungsschächte!", false},
                          Case{"tech", "Hier gibt es nichts zu reparieren.", false}}) {
        PartyScene s(flat(), Json::array({spawn_at(400, FLOOR_Y)}), solo(c.kind));
        Pexo* p = s.active();
        s.step(3);
        s.press("action");
        s.step();
        EXPECT_EQ(p->is_dashing(), c.dashes) << c.kind;
        // The kinds that dash leave the toast empty; the others explain themselves on the HUD.
        EXPECT_EQ(s.hud->last_toast(), c.toast) << c.kind;
        if (std::string(c.kind) == "power") {
            EXPECT_TRUE(p->shield);
            // The shield is a toggle, so the button has to come up for a tick before the second
            // press can count.
            s.release("action");
            s.step();
            s.press("action");
            s.step();
            EXPECT_FALSE(p->shield);
            EXPECT_EQ(s.hud->last_toast(), "Schild aus.");
        }
    }
    // With an interactable in reach the action interacts and does not dash.
    Json lever = {{"kind", "lever"}, {"id", 7}, {"pos", {420, FLOOR_Y}}};
    PartyScene s(flat(), Json::array({spawn_at(400, FLOOR_Y), lever}), solo("orig"));
    s.step(3);
    s.press("action");
    s.step();
    EXPECT_FALSE(s.active()->is_dashing());
}
