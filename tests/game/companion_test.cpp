// The companion brain on fixture grids: following across gaps and up walls within each kind's
// reach, stopping where it cannot follow, and the catch-up teleport with its gates and fallbacks.

#include "game/companion_ai.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/character_switcher.h"
#include "party_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

constexpr float FLOOR_Y = 640.0f;
constexpr int COLS = 44;
constexpr float EDGE = 960.0f; // where the near floor ends, or a wall starts

// Floor rows 10-11; from column 15 on, `gap` empty columns, or a wall of `wall` cells whose top
// is a plateau to the level's end.
std::vector<std::string> rows(int gap, int wall = 0) {
    std::vector<std::string> r(12, std::string(COLS, '.'));
    for (int y = 10; y < 12; ++y)
        for (int x = 0; x < COLS; ++x)
            if (x < 15 || x >= 15 + gap) r[y][x] = '#';
    for (int y = 10 - wall; y < 10; ++y)
        for (int x = 15; x < COLS; ++x)
            r[y][x] = '#';
    return r;
}

// A party of `leader` (controlled) and `member`, everyone following.
struct Pair : PartyScene {
    Pexo* lead = nullptr;
    Pexo* follower = nullptr;
    Pair(std::vector<std::string> grid, const std::string& leader, const std::string& member, Vec2 lead_at,
         Vec2 member_at, Json entities = Json::array())
        : PartyScene(std::move(grid), with_spawn(std::move(entities)),
                     {{"unlocked", {leader, member}}, {"active", leader}}) {
        lead = this->member(leader);
        follower = this->member(member);
        follower->ai->mode = "follow";
        lead->teleport(lead_at);
        follower->teleport(member_at);
        follower->ai->last_x = member_at.x;
    }
    static Json with_spawn(Json e) {
        e.push_back(spawn_at(200, FLOOR_Y));
        return e;
    }
    // Steps for `seconds` and tells the highest point the follower reached.
    float run(float seconds) {
        float top = follower->position.y;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            step();
            top = std::min(top, follower->position.y);
        }
        return top;
    }
};

} // namespace

TEST(Companion, CrossesGapsWithinItsReachAndStopsAtWiderOnes) {
    struct Case {
        const char* kind;
        int gap;
        bool crosses;
    };
    for (Case c : {Case{"mini", 1, true}, Case{"mini", 2, false}, Case{"tech", 2, true},
                   Case{"tech", 3, false}, Case{"sport", 3, true}, Case{"sport", 4, false}}) {
        std::string what = std::string(c.kind) + " over " + std::to_string(c.gap);
        float far_edge = EDGE + c.gap * 64.0f;
        Pair s(rows(c.gap), "orig", c.kind, {far_edge + 300, FLOOR_Y}, {800, FLOOR_Y});
        // Well before being stuck long enough for a teleport.
        s.run(1.8f);
        EXPECT_TRUE(s.follower->on_floor) << what;
        EXPECT_NEAR(s.follower->position.y, FLOOR_Y, 0.5f) << what;
        if (c.crosses)
            EXPECT_GT(s.follower->position.x, far_edge) << what;
        else
            EXPECT_LT(s.follower->position.x, EDGE) << what << ": waits at the edge";
    }
}

TEST(Companion, EdgeRulesFollowTheLeadersHeightAndDistance) {
    // A leader close by (within 128 px past the gap) is not jumped to.
    {
        Pair s(rows(1), "orig", "tech", {EDGE + 64 + 10, FLOOR_Y}, {800, FLOOR_Y});
        s.run(1.5f);
        EXPECT_LT(s.follower->position.x, EDGE);
        EXPECT_TRUE(s.follower->on_floor);
    }
    // A leader far below: the follower walks off the edge instead of looking for a landing.
    {
        std::vector<std::string> r(16, std::string(COLS, '.'));
        for (int x = 0; x < 15; ++x)
            r[10][x] = r[11][x] = '#';
        r[15] = std::string(COLS, '#');
        Pair s(r, "orig", "tech", {1400, 960}, {800, FLOOR_Y});
        s.run(2.0f);
        EXPECT_NEAR(s.follower->position.y, 960.0f, 0.5f);
    }
    // Within 80 px the follower neither walks nor jumps, even below a leader on a ledge.
    {
        std::vector<std::string> r = rows(0);
        r[7][13] = '#';
        Pair s(r, "orig", "tech", {13 * 64 + 32, 448}, {13 * 64 + 32 - 70, FLOOR_Y});
        float top = s.run(1.0f);
        EXPECT_NEAR(top, FLOOR_Y, 0.5f);
        EXPECT_NEAR(s.follower->position.x, 13 * 64 + 32 - 70, 1.0f);
    }
}

TEST(Companion, ClimbsWallsUpToItsHeightAndStopsAtHigherOnes) {
    struct Case {
        const char* kind;
        int wall;
        bool jumps, on_top;
    };
    for (Case c :
         {Case{"tech", 2, true, true}, Case{"tech", 3, false, false}, Case{"mini", 1, true, true},
          Case{"mini", 2, false, false}, Case{"sport", 4, true, false}, Case{"sport", 5, false, false}}) {
        std::string what = std::string(c.kind) + " at " + std::to_string(c.wall);
        float top_y = FLOOR_Y - c.wall * 64.0f;
        Pair s(rows(0, c.wall), "orig", c.kind, {1400, top_y}, {800, FLOOR_Y});
        float top = s.run(1.8f);
        EXPECT_EQ(top < FLOOR_Y - 20, c.jumps) << what;
        if (c.on_top) {
            EXPECT_NEAR(s.follower->position.y, top_y, 0.5f) << what;
        } else {
            EXPECT_LT(s.follower->position.x, EDGE) << what;
            if (!c.jumps) {
                EXPECT_GT(s.follower->position.x, EDGE - 24) << what << ": stands at the wall";
            }
        }
    }
}

TEST(Companion, TeleportsWhenFarOnlyOnceTheLeaderStandsOnSafeGround) {
    for (int facing : {1, -1}) {
        Pair s(rows(0), "orig", "tech", {1800, 300}, {300, FLOOR_Y});
        s.lead->facing = facing;
        // While the leader falls, nobody is teleported; the tick after it lands, the follower is.
        s.step(20);
        EXPECT_FALSE(s.lead->on_floor);
        EXPECT_LT(s.follower->position.x, 400) << facing;
        for (int i = 0; i < 60 && s.follower->position.x < 1000; ++i)
            s.step();
        EXPECT_TRUE(s.lead->on_floor) << facing;
        EXPECT_NEAR(s.follower->position.x, s.lead->position.x - facing * 56, 2.0f) << facing;
        EXPECT_NEAR(s.follower->position.y, s.lead->position.y - 4, 1.0f) << facing;
        EXPECT_FLOAT_EQ(s.follower->ai->stuck_t, 0.0f);
    }
    // Never onto a pit's edge.
    Json pit = Json::array({{{"kind", "pit_hazard"}, {"w", 2}, {"pos", {1856, FLOOR_Y}}}});
    Pair s(rows(0), "orig", "tech", {1820, FLOOR_Y}, {300, FLOOR_Y}, pit);
    s.lead->velocity = {};
    EXPECT_FALSE(s.game->can_teleport(*s.follower, *s.lead));
}

TEST(Companion, StuckTeleportsAfterAWhileButNeverAcrossAClosedGateOrWhileWaiting) {
    // Behind a wall too high to climb, with the leader 480 px away.
    std::vector<std::string> r = rows(0);
    for (int y = 4; y < 10; ++y)
        r[y][15] = '#';
    {
        Pair s(r, "orig", "tech", {1400, FLOOR_Y}, {850, FLOOR_Y});
        s.run(1.5f);
        EXPECT_LT(s.follower->position.x, EDGE) << "not yet";
        s.run(2.0f);
        EXPECT_GT(s.follower->position.x, EDGE + 64) << "stuck for 2.2 s";
    }
    {
        Json door = Json::array({{{"kind", "door"}, {"pos", {1100, FLOOR_Y}}}});
        Pair s(r, "orig", "tech", {1400, FLOOR_Y}, {850, FLOOR_Y}, door);
        s.run(4.0f);
        EXPECT_LT(s.follower->position.x, EDGE) << "a closed gate lies between";
        s.game->set_flag("wall_crossed");
        s.run(2.5f);
        EXPECT_GT(s.follower->position.x, EDGE + 64) << "the open gate lets it through";
    }
    for (bool cutscene : {false, true}) {
        Pair s(rows(0), "orig", "tech", {2600, FLOOR_Y}, {300, FLOOR_Y});
        if (cutscene)
            s.game->cutscene = true;
        else
            s.follower->ai->mode = "wait";
        s.run(3.0f);
        EXPECT_NEAR(s.follower->position.x, 300, 0.5f) << (cutscene ? "cutscene" : "waiting");
    }
}

TEST(Companion, TeleportSpotFallsBackBesideTheLeaderAndNeedsHeadRoom) {
    // A wall at column 20 (x 1280..1344) and a duct of 64 px under a ceiling at columns 30-39.
    std::vector<std::string> r = rows(0);
    for (int y = 2; y < 10; ++y)
        r[y][20] = '#';
    for (int x = 30; x < 40; ++x)
        r[8][x] = '#';
    struct Case {
        const char* what;
        const char* member;
        Vec2 lead;
        int facing;
        Vec2 spot;
        bool ok;
    };
    for (Case c : {
             Case{"open floor", "tech", {1000, FLOOR_Y}, 1, {944, FLOOR_Y - 4}, true},
             Case{"back to the wall", "tech", {1364, FLOOR_Y}, 1, {1364, FLOOR_Y - 4}, true},
             Case{"wall behind, facing away from it", "tech", {1250, FLOOR_Y}, -1, {1250, FLOOR_Y - 4}, true},
             Case{"duct too low for tech", "tech", {2200, FLOOR_Y}, 1, {2200, FLOOR_Y - 4}, false},
             Case{"duct fits mini", "mini", {2200, FLOOR_Y}, 1, {2144, FLOOR_Y - 4}, true},
         }) {
        Pair s(r, "orig", c.member, {c.lead.x, c.lead.y}, {400, FLOOR_Y});
        s.lead->teleport(c.lead);
        s.lead->facing = c.facing;
        Vec2 spot = s.game->teleport_target(*s.follower, *s.lead);
        EXPECT_NEAR(spot.x, c.spot.x, 0.01f) << c.what;
        EXPECT_NEAR(spot.y, c.spot.y, 0.01f) << c.what;
        EXPECT_EQ(s.game->can_teleport(*s.follower, *s.lead), c.ok) << c.what;
    }
}
