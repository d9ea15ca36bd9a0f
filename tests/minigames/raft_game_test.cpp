// The raft ride: the seeded river with a free lane in every row, steering, hits and the protection
// after one, whirlpools, the third hit, the bonus, and one steering schedule at any frame rate.

#include <gtest/gtest.h>

#include <algorithm>

#include "minigame_fixture.h"
#include "minigames/raft_game.h"
#include "track_round.h"

using namespace pexo;
using namespace pexo::test;

namespace {

using Kind = RaftGame::Kind;

constexpr float FRAME = TrackRound<RaftGame>::FRAME;

using Ride = TrackRound<RaftGame>;

// Sets only position, lane and kind; met and done keep their defaults, so the obstacle starts out
// untouched.
RaftGame::Obstacle at(float x, int lane, Kind k) {
    return {x, lane, k};
}

TEST(RaftRiver, ASeedRepeatsItsRiverAndEveryRowLeavesALaneFree) {
    auto a = RaftGame::build_river(7), b = RaftGame::build_river(7);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 10u);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].lane, b[i].lane);
        EXPECT_EQ(a[i].kind, b[i].kind);
    }
    // Rows lie at least 430 px apart and their obstacles within 40 px of the row, so a row is a
    // run of obstacles less than 80 px from its first.
    for (size_t i = 0; i < a.size();) {
        size_t j = i;
        std::array<bool, 3> used{};
        while (j < a.size() && a[j].x - a[i].x < 80) {
            EXPECT_FALSE(used[a[j].lane]) << "one obstacle per lane and row";
            used[a[j].lane] = true;
            ++j;
        }
        // Fewer than three used lanes out of three means at least one is free.
        EXPECT_LT(std::count(used.begin(), used.end(), true), 3) << "row at " << a[i].x;
        EXPECT_GE(a[i].x, 860);
        EXPECT_LT(a[i].x, 7540);
        i = j;
    }
}

TEST(RaftRide, SteeringStaysInsideTheRiverAndTheRaftGlidesOver) {
    Ride r;
    r.g.steer(-1);
    EXPECT_EQ(r.g.lane, 0);
    r.g.steer(-1);
    EXPECT_EQ(r.g.lane, 0) << "no lane above the top one";
    // The lane number changes at once while ly glides after it, and ly must land exactly on the
    // lane's value for this comparison to hold. Eight frames of 1/60 s make about 0.133 s.
    int frames = r.until([&] { return r.g.ly == RaftGame::LANES[0]; });
    EXPECT_EQ(frames, 8) << "about 0.13 s";
    // From lane 0 the three calls give 1, 2 and 2 again: the last is held at the bottom lane.
    r.g.steer(1);
    r.g.steer(1);
    r.g.steer(1);
    EXPECT_EQ(r.g.lane, 2);

    RaftGame idle;
    idle.steer(1);
    EXPECT_EQ(idle.lane, 1) << "not riding";
}

TEST(RaftRide, TheCurrentLaneIsTheNearestAndTheUpperOneOnATie) {
    RaftGame g;
    // 457.5 is the midpoint between the two upper lanes, so the values on either side of it show
    // the switch and the tie itself goes to lane 0.
    for (auto [ly, lane] : {std::pair{400.0f, 0}, {457.4f, 0}, {457.5f, 0}, {457.6f, 1}, {600.0f, 2}}) {
        g.ly = ly;
        EXPECT_EQ(g.current_lane(), lane) << ly;
    }
}

TEST(RaftRide, AHitProtectsForASecondAndTheThirdSinksTheRaft) {
    // The raft stays in lane 1 and meets these in turn: first hit, a log while protected, second
    // hit, third hit, and one at 2500 that must never be reached.
    Ride r({at(300, 1, Kind::Rocks), at(450, 1, Kind::Log), at(1100, 1, Kind::Log), at(1800, 1, Kind::Rocks),
            at(2500, 1, Kind::Rocks)});
    r.until([&] { return r.g.hits > 0; });
    EXPECT_EQ(r.g.flash, "Rums! (1/3)");
    EXPECT_TRUE(r.g.obstacles[0].met);
    // Emptied by hand so that any message from the protected log would be noticed.
    r.g.flash.clear();
    r.until([&] { return r.g.obstacles[1].done; });
    EXPECT_EQ(r.g.hits, 1) << "the log met while protected does no harm";
    EXPECT_TRUE(r.g.flash.empty()) << "and shows nothing";
    r.until([&] { return r.g.hits == 2; });
    EXPECT_TRUE(r.g.running());
    // A condition that never holds lets the ride run until the round ends by itself.
    r.until([] { return false; });
    ASSERT_EQ(r.results, 1);
    EXPECT_EQ(r.result["won"], false);
    EXPECT_EQ(r.result["hits"], 3);
    EXPECT_EQ(r.result["bonus"], 0);
    EXPECT_LT(r.g.x, 2500 - 40) << "the third hit ends the ride at once";
    EXPECT_FALSE(r.g.obstacles[4].done);
}

TEST(RaftRide, AWhirlpoolSpinsTheRaftSlowAndLocksTheSteering) {
    // The rocks sit beside the whirlpool in lane 0. If the steer below were obeyed the raft would
    // move toward them, so they back up the check that no hit is counted.
    Ride r({at(400, 1, Kind::Whirlpool), at(400, 0, Kind::Rocks)});
    r.until([&] { return r.g.whirls > 0; });
    EXPECT_EQ(r.g.flash, "Strudel! Alles dreht sich...");
    EXPECT_NEAR(r.g.spin, 1.0f, 0.01f);
    r.g.steer(-1);
    EXPECT_EQ(r.g.lane, 1);
    r.g.advance(0.5f);
    EXPECT_FLOAT_EQ(r.g.speed, 250);
    EXPECT_EQ(r.g.hits, 0) << "a whirlpool is no hit";
    r.until([&] { return r.g.spin <= 0; });
    r.g.steer(-1);
    EXPECT_EQ(r.g.lane, 0);
}

TEST(RaftRide, AnUntouchedRideEarnsTheFullBonusAndGivingUpNone) {
    // The raft starts in lane 1 and is never steered, so obstacles in lanes 0 and 2 pass on either
    // side.
    Ride r({at(500, 0, Kind::Rocks), at(900, 2, Kind::Log)});
    r.until([] { return false; }, 1.0f / 30.0f);
    ASSERT_EQ(r.results, 1);
    EXPECT_EQ(r.result["won"], true);
    EXPECT_EQ(r.result["hits"], 0);
    EXPECT_EQ(r.result["bonus"], 3);
    // 8000 / 560 is about 14.3 s, the least time that distance takes at 560 px/s.
    EXPECT_GT(r.result["time"].get<double>(), 8000 / 560.0);

    Ride q;
    // Part of the ride is played before giving up; the second abort() must add no second result.
    q.g.advance(1);
    q.g.abort();
    q.g.abort();
    ASSERT_EQ(q.results, 1);
    EXPECT_EQ(q.result["won"], false);
    EXPECT_EQ(q.result["bonus"], 0);
}

// Steers on the 1/30 s grid toward the nearest lane with nothing in it over the next stretch.
std::vector<std::pair<int, int>> plan_steers(uint64_t seed) {
    std::vector<std::pair<int, int>> steers;
    Ride r(RaftGame::build_river(seed));
    // A lane is blocked from 330 px before an obstacle to 60 px past it. One at 1000 blocks while
    // the raft is between 670 and 1060, unless it is already done.
    auto clear = [&](int lane) {
        for (const RaftGame::Obstacle& o : r.g.obstacles)
            if (!o.done && o.lane == lane && o.x - r.g.x > -60 && o.x - r.g.x < 330) return false;
        return true;
    };
    for (int frame = 0; r.g.running() && frame < 4000; ++frame) {
        // Steers fall on even frames only, so each also lies on a frame boundary at 30 fps and can
        // be replayed there.
        if (frame % 2 == 0 && !clear(r.g.lane)) {
            for (int d : {-1, 1, -2, 2}) {
                int to = r.g.lane + d;
                if (to < 0 || to > 2 || !clear(to)) continue;
                int step = d < 0 ? -1 : 1;
                if (clear(r.g.lane + step)) {
                    r.g.steer(step);
                    steers.push_back({frame, step});
                }
                break;
            }
        }
        r.g.advance(FRAME);
    }
    return steers;
}

TEST(RaftRide, OneSteeringScheduleRidesTheSameAtAnyFrameRate) {
    auto steers = plan_steers(RaftGame::DEFAULT_SEED);
    std::vector<Json> results;
    // A tick is 1/120 s, so 1, 2 and 4 ticks per frame are 120, 60 and 30 fps. A steer planned at
    // frame 6 belongs to tick 12, which all three step sizes land on.
    for (int per_frame : {1, 2, 4}) {
        Ride r(RaftGame::build_river(RaftGame::DEFAULT_SEED));
        float dt = per_frame / 120.0f;
        size_t next = 0;
        for (int tick = 0; r.g.running() && tick < 8000; tick += per_frame) {
            while (next < steers.size() && steers[next].first * 2 <= tick) {
                // The steer comes before advance(), in the same order as when the schedule was
                // planned.
                if (steers[next].first * 2 == tick) r.g.steer(steers[next].second);
                ++next;
            }
            r.g.advance(dt);
        }
        ASSERT_EQ(r.results, 1);
        results.push_back(r.result);
    }
    // Winning shows that the schedule really steers through; otherwise three equal losses would
    // pass too.
    EXPECT_EQ(results[0]["won"], true) << results[0].dump();
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}

TEST_F(MinigameTest, TheLaneKeysSteerTheRaftOverTheGameScene) {
    RaftGame* r = open<RaftGame>([](RaftGame& g) { g.start(RaftGame::DEFAULT_SEED); });
    ASSERT_NE(r, nullptr);
    run(0.1f);
    // Starting from lane 1, the keys lead down to 2, up to 1, up to 0 and down to 1. Each key is
    // released for a frame before the next is pressed.
    for (auto [key, lane] : {std::pair{"action", 2}, {"ui_up", 1}, {"jump", 0}, {"ui_down", 1}}) {
        scene->press(key);
        run(1.0f / 60.0f);
        scene->release(key);
        run(1.0f / 60.0f);
        EXPECT_EQ(r->lane, lane) << key;
    }
}

} // namespace
