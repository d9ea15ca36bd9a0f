// The scooter on fixture levels with a ramp: the ride button's refusals, momentum on flat ground,
// slopes, launches off a ramp top, crashes into walls, and getting off.

#include "game/scooter.h"

#include <gtest/gtest.h>

#include "engine/gfx/animated_sprite.h"
#include "game/character_switcher.h"
#include "party_fixture.h"
#include "ui/ui_manager.h"

using namespace pexo;
using namespace pexo::test;

namespace {

constexpr float FLOOR_Y = 640.0f;
constexpr int COLS = 100;

// Floor rows 10-11 all along; a wall of `wall` cells high at the last column.
std::vector<std::string> flat(int wall = 0) {
    std::vector<std::string> r(12, std::string(COLS, '.'));
    r[10] = r[11] = std::string(COLS, '#');
    for (int y = 10 - wall; y < 10; ++y)
        r[y][COLS - 1] = '#';
    return r;
}

Json riders(const std::string& area = "harbor", bool owned = true, const std::string& active = "orig") {
    Json s = {{"unlocked", {"orig", "tech"}}, {"active", active}, {"area", area}};
    // Seen arrival scenes: the harbour town's would hold the world on the first visit.
    s["flags"] = {{"city_intro", true}};
    if (owned) s["flags"]["scooter"] = true;
    return s;
}

struct Ride : PartyScene {
    Pexo* p = nullptr;
    explicit Ride(std::vector<std::string> grid = flat(), Json state = riders(), Vec2 at = {600, FLOOR_Y},
                  Json more = Json::array())
        : PartyScene(std::move(grid), with_spawn(std::move(more), at), std::move(state)) {
        p = active();
        step(3);
    }
    void tap(const char* action) {
        press(action);
        step();
        release(action);
    }
    void mount() {
        p->set_riding(true);
        step();
    }
    void hold(const char* action, float seconds) {
        press(action);
        step(static_cast<int>(seconds * 60 + 0.5f));
        release(action);
    }
    std::string toast() { return hud->last_toast(); }
    static Json with_spawn(Json e, Vec2 at) {
        e.push_back(spawn_at(at.x, at.y));
        return e;
    }
};

// A ramp 4 cells long and 2 high, rising to the right from x 1000 on the floor: its slope's normal
// has an x of about -0.45.
const Json RAMP = Json::array({{{"kind", "ramp"}, {"w", 4}, {"h", 2}, {"dir", 1}, {"pos", {1032, FLOOR_Y}}}});

} // namespace

TEST(Scooter, RideButtonRefusesInOrderThenMountsAndDismounts) {
    struct Case {
        const char* what;
        Json state;
        const char* toast;
    };
    for (const Case& c : {
             Case{"no scooter yet, also wrong kind and indoors", riders("factory", false, "tech"),
                  "Noch kein Roller."},
             Case{"wrong kind, also indoors", riders("factory", true, "tech"),
                  "Den Roller fährt nur Pexo (Original)."},
             Case{"indoors", riders("factory"), "Hier drin ist kein Platz für den Roller."},
         }) {
        Ride s(flat(), c.state);
        s.tap("ride");
        EXPECT_EQ(s.toast(), c.toast) << c.what;
        EXPECT_FALSE(s.active()->riding) << c.what;
    }
    for (std::string_view area : Scooter::RIDE_AREAS) {
        Ride s(flat(), riders(std::string(area)));
        s.tap("ride");
        EXPECT_TRUE(s.p->riding) << area;
        EXPECT_EQ(s.toast(), "Roller! Gas geben, Rampen nehmen, Springen.") << area;
    }
    Ride s;
    s.tap("ride");
    ASSERT_TRUE(s.p->ride_spr);
    EXPECT_TRUE(s.p->ride_spr->visible);
    EXPECT_FALSE(s.p->sprite->visible) << "the scooter picture replaces the member's";
    s.tap("ride");
    EXPECT_FALSE(s.p->riding);
    EXPECT_EQ(s.toast(), "Abgestiegen.");
    EXPECT_FALSE(s.p->ride_spr->visible);
    EXPECT_TRUE(s.p->sprite->visible);
}

TEST(Scooter, MomentumOnLevelGround) {
    struct Case {
        const char* what;
        float start_vx;
        const char* input; // held for `seconds`, or none
        float seconds;
        float vx;
    };
    for (const Case& c : {
             Case{"accelerates from rest", 0, "move_right", 1.0f, 620},
             Case{"caps at top speed", 0, "move_right", 2.0f, 780},
             Case{"coasts down by rolling friction", 780, nullptr, 1.0f, 610},
             Case{"brakes hard against the motion", 500, "move_left", 0.1f, 330},
             Case{"turns and accelerates the other way", 100, "move_left", 0.5f,
                  -(0.5f - 100 / 1700.0f) * 620},
         }) {
        Ride s;
        s.mount();
        s.p->velocity.x = c.start_vx;
        if (c.input)
            s.hold(c.input, c.seconds);
        else
            s.step(static_cast<int>(c.seconds * 60));
        EXPECT_NEAR(s.p->velocity.x, c.vx, 12.0f) << c.what;
    }
    // From top speed it rolls about 4.6 s before it stops.
    Ride s(flat(), riders(), {5500, FLOOR_Y});
    s.mount();
    s.p->velocity.x = -780;
    s.step(270);
    EXPECT_LT(s.p->velocity.x, -5.0f);
    s.step(20);
    EXPECT_EQ(s.p->velocity.x, 0.0f);
}

TEST(Scooter, SlopesPushDownhillAndUphillJumpsGoHigher) {
    Ride s(flat(), riders(), {300, FLOOR_Y}, RAMP);
    s.mount();
    s.p->teleport({1128, FLOOR_Y - 64});
    s.step(30);
    ASSERT_TRUE(s.p->on_floor);
    EXPECT_LT(s.p->velocity.x, -50.0f) << "rolls back down by itself";

    Ride u(flat(), riders(), {300, FLOOR_Y}, RAMP);
    u.mount();
    u.p->teleport({1100, FLOOR_Y - 50});
    u.step(10);
    ASSERT_TRUE(u.p->on_floor);
    ASSERT_LT(u.p->ride_spr->last_n.x, -0.12f);
    u.p->velocity.x = 500;
    u.press("move_right");
    u.press("jump");
    u.step();
    // -850 - 500 x 0.6, then one tick of rising gravity.
    EXPECT_NEAR(u.p->velocity.y, -1150.0f + 2000.0f / 60, 3.0f);
    EXPECT_TRUE(u.p->ride_spr->ride_jumped);
}

TEST(Scooter, RampTopLaunchesAFlatEdgeDoesNot) {
    for (bool ramp : {true, false}) {
        // The ramp is a kicker standing free; the flat edge is a block 2 cells high ending at x 1280.
        std::vector<std::string> grid = flat();
        if (!ramp)
            for (int x = 12; x < 20; ++x)
                grid[8][x] = grid[9][x] = '#';
        Ride s(grid, riders(), {300, FLOOR_Y}, ramp ? RAMP : Json::array());
        s.mount();
        float start_y = ramp ? FLOOR_Y : FLOOR_Y - 128;
        s.p->teleport({900, start_y});
        s.step();
        s.p->velocity.x = 600;
        s.press("move_right");
        float vy_after = 0;
        for (int i = 0; i < 60; ++i) {
            bool was = s.p->on_floor;
            s.step();
            if (was && !s.p->on_floor) {
                vy_after = s.p->velocity.y;
                break;
            }
        }
        if (ramp)
            EXPECT_LT(vy_after, -300.0f) << "thrown up in proportion to its speed";
        else
            EXPECT_GE(vy_after, 0.0f) << "a flat edge just drops";
    }
}

TEST(Scooter, CrashesOnlyOnAFreshFastHit) {
    float wall_x = (COLS - 1) * 64.0f;
    Ride s(flat(3), riders(), {wall_x - 400, FLOOR_Y});
    s.mount();
    s.p->velocity.x = 780;
    s.press("move_right");
    for (int i = 0; i < 60 && s.p->ride_spr->crash_t == 0.0f; ++i)
        s.step();
    s.release("move_right");
    EXPECT_EQ(s.p->velocity.x, -220.0f);
    EXPECT_GT(s.p->ride_spr->crash_t, 0.7f);
    EXPECT_EQ(s.toast(), "Rumms! Vorsicht mit dem Roller.");
    // A second hit within 0.8 s only stops it.
    s.hud->toast("", false);
    s.step();
    s.p->velocity.x = 780;
    s.step(3);
    EXPECT_GE(s.p->velocity.x, 0.0f);
    EXPECT_EQ(s.toast(), "");

    // Speed built up while already against the wall is no hit at all.
    Ride w(flat(3), riders(), {wall_x - 20, FLOOR_Y});
    w.mount();
    w.hold("move_right", 1.5f);
    EXPECT_EQ(w.p->ride_spr->crash_t, 0.0f);
    EXPECT_EQ(w.toast(), "");
}

TEST(Scooter, GettingOnAndOff) {
    // Off at top speed leaves the member at its run speed, either way.
    for (float vx : {780.0f, -780.0f, 200.0f}) {
        Ride s;
        s.mount();
        s.p->velocity.x = vx;
        s.p->set_riding(false);
        EXPECT_FLOAT_EQ(s.p->velocity.x, std::clamp(vx, -310.0f, 310.0f)) << vx;
    }
    // On during a dash ends the dash, so the ride is no attack.
    Ride d;
    ASSERT_TRUE(d.p->try_dash());
    d.p->set_riding(true);
    EXPECT_FALSE(d.p->is_attacking());
    // Off in the air: the fall is measured from there, not from the walking apex before the ride.
    Ride a;
    a.mount();
    a.p->apex_y = 0;
    a.p->teleport({600, 300});
    a.step();
    a.p->set_riding(false);
    EXPECT_FLOAT_EQ(a.p->apex_y, a.p->position.y);
    // A switch puts every other rider back on foot.
    Ride sw;
    sw.mount();
    sw.game->switcher->switch_next();
    EXPECT_FALSE(sw.member("orig")->riding);
}
