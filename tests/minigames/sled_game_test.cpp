// The sled race: the seeded track, crashes, jumps and launches, gifts, who wins at the finish,
// giving up, and that one input schedule plays the same race at any frame rate.

#include <gtest/gtest.h>

#include <set>

#include "minigame_fixture.h"
#include "minigames/sled_game.h"
#include "track_round.h"

using namespace pexo;
using namespace pexo::test;

namespace {

using Kind = SledGame::Kind;

constexpr float FRAME = TrackRound<SledGame>::FRAME;

struct Race : TrackRound<SledGame> {
    using TrackRound::TrackRound;
    // y grows downward with the snow at 0, so a sled in the air has a negative y and a positive
    // height.
    float height() const { return -g.y; }
};

// The height matters for gifts and defaults to 0 for pines and ramps; both flags start out false.
SledGame::Obstacle at(float x, Kind k, float h = 0) {
    return {x, k, false, h, SledGame::Wrap::Red, false};
}

TEST(SledTrack, ASeedRepeatsItsTrackAndEveryRampLeadsToARedGift) {
    auto a = SledGame::build_track(7), b = SledGame::build_track(7), c = SledGame::build_track(8);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_EQ(a[i].h, b[i].h);
        EXPECT_EQ(a[i].c, b[i].c);
    }
    // Tracks of unequal length already differ. The loop therefore runs only when the lengths
    // match, which keeps the index into c in range.
    bool differs = a.size() != c.size();
    for (size_t i = 0; !differs && i < a.size(); ++i)
        differs = a[i].x != c[i].x || a[i].kind != c[i].kind;
    EXPECT_TRUE(differs);

    std::set<Kind> kinds;
    // Position of the last obstacle that counts for spacing; 0 means none yet.
    float last = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const SledGame::Obstacle& o = a[i];
        kinds.insert(o.kind);
        EXPECT_GE(o.x, 900);
        if (o.kind == Kind::Ramp) {
            // A ramp may not end the list, since its gift must follow as the next entry.
            ASSERT_LT(i + 1, a.size());
            EXPECT_FLOAT_EQ(a[i + 1].x, o.x + 330);
            EXPECT_EQ(a[i + 1].kind, Kind::Gift);
            EXPECT_FLOAT_EQ(a[i + 1].h, 250);
            EXPECT_EQ(a[i + 1].c, SledGame::Wrap::Red);
        }
        bool ramp_gift = i > 0 && a[i - 1].kind == Kind::Ramp;
        // The gift of a ramp has its own distance and height, so the general ranges don't apply
        // and last stays at the ramp. With a ramp at 2000, its gift at 2330 and the next obstacle
        // at 2600, the gap is 600, not 270.
        if (ramp_gift) continue;
        EXPECT_LT(o.x, 8400);
        EXPECT_GE(o.h, 150);
        EXPECT_LT(o.h, 230);
        if (last > 0) {
            EXPECT_GE(o.x - last, 520);
            EXPECT_LT(o.x - last, 820);
        }
        last = o.x;
    }
    EXPECT_EQ(kinds.size(), 3u) << "pines, ramps and gifts all occur";
}

TEST(SledRace, APineStopsTheSledForAWhileAndAHighJumpClearsIt) {
    Race r({at(400, Kind::Pine)});
    r.until([&] { return r.g.crashes > 0; });
    EXPECT_EQ(r.g.crashes, 1);
    EXPECT_NEAR(r.g.stun, 0.9f, 0.01f);
    EXPECT_EQ(r.g.flash, "Autsch! Baum erwischt.");
    EXPECT_LT(r.g.vy, 0) << "a small bounce";
    // Still well inside the stun of 0.9 s, so the speed must be held at its crash value; it may
    // rise only once the stun is over.
    r.until([&] { return r.g.stun < 0.5f; });
    EXPECT_FLOAT_EQ(r.g.speed, 160);
    r.until([&] { return r.g.stun <= 0; });
    r.g.advance(FRAME);
    EXPECT_GT(r.g.speed, 160) << "climbing back";

    // Jumped so the sled is at its peak, about 161 px up, as it passes the pine.
    Race j({at(400, Kind::Pine)});
    // Jumps when the pine is 0.374 s away at the current speed, which is the time the sled takes
    // to reach its peak.
    j.until([&] { return 400 - j.g.x < j.g.speed * 0.374f; });
    j.g.jump();
    float peak = 0;
    // until() asks this before each frame, so it also samples the height on the way and stops 100
    // px past the pine.
    j.until([&] {
        peak = std::max(peak, j.height());
        return j.g.x > 500;
    });
    EXPECT_EQ(j.g.crashes, 0);
    // The peak of a jump is v²/2g: 860² / 4600 is about 160.8 px. The 6 px allow for sampling the
    // height only once per frame.
    EXPECT_NEAR(peak, 860.0f * 860.0f / 4600.0f, 6);
}

TEST(SledRace, ARampLaunchesHigherThanAJumpUpToItsRedGift) {
    // The same layout as build_track() makes: the gift 330 px behind the ramp and 250 px up. The
    // launch peaks at 1000² / 4600, about 217 px, which must be near enough to catch it.
    Race r({at(600, Kind::Ramp), at(930, Kind::Gift, 250)});
    float peak = 0;
    r.until([&] {
        peak = std::max(peak, r.height());
        return r.g.x > 1000;
    });
    EXPECT_NEAR(peak, 1000.0f * 1000.0f / 4600.0f, 6);
    EXPECT_EQ(r.g.gifts, 1);
    EXPECT_EQ(r.g.flash, "Geschenk! +1");
    EXPECT_TRUE(r.g.obstacles[1].caught);

    // Running along the snow under a gift 250 px up misses it.
    Race low({at(600, Kind::Gift, 250)});
    low.until([&] { return low.g.x > 700; });
    EXPECT_EQ(low.g.gifts, 0);
    EXPECT_TRUE(low.g.obstacles[0].done);
    EXPECT_FALSE(low.g.obstacles[0].caught);
}

TEST(SledRace, AJumpIsRefusedInTheAirDuringACrashAndOutsideARace) {
    Race r;
    r.g.jump();
    r.g.advance(FRAME);
    // Read after one frame in the air, when vy is no longer the fresh jump speed, so a second jump
    // that went through would change it.
    float vy = r.g.vy;
    r.g.jump();
    EXPECT_EQ(r.g.vy, vy) << "in the air";

    Race c({at(300, Kind::Pine)});
    c.until([&] { return c.g.crashes > 0; });
    // The sled must first be seen off the ground. Without this step the wait for y >= 0 could end
    // at once, before the bounce had begun.
    c.until([&] { return c.height() > 0; });
    c.until([&] { return c.g.y >= 0; });
    ASSERT_GT(c.g.stun, 0) << "landed from the bounce, still stunned";
    c.g.jump();
    EXPECT_EQ(c.g.vy, 0) << "stunned";

    SledGame idle;
    idle.jump();
    EXPECT_EQ(idle.vy, 0);
}

struct Arrival {
    const char* name;
    float rival_short; // how far the rival is from the end when Pexo is one tick away
    bool won;
};

class SledArrival : public ::testing::TestWithParam<Arrival> {};

TEST_P(SledArrival, OnlyArrivingBeforeTheRivalWins) {
    Race r;
    // Pexo is put 1 px from the end at full speed, so the next tick brings the arrival and only
    // the rival's distance decides. A rival 1 px short arrives in the same tick, and that counts
    // as a loss.
    r.g.x = SledGame::TRACK - 1;
    r.g.speed = SledGame::TOP_SPEED;
    r.g.rival_x = SledGame::TRACK - GetParam().rival_short;
    r.g.t = 14;
    r.until([] { return false; });
    ASSERT_EQ(r.results, 1);
    EXPECT_EQ(r.result["won"], GetParam().won);
    EXPECT_GT(r.result["time"].get<double>(), 14) << "the time is reported either way";
}

INSTANTIATE_TEST_SUITE_P(Finish, SledArrival,
                         ::testing::Values(Arrival{"RivalFarBehind", 500, true},
                                           Arrival{"RivalJustShort", 6, true},
                                           Arrival{"RivalInTheSameTick", 1, false},
                                           Arrival{"RivalAlreadyThere", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SledRace, TheRivalWaitsAtTheEndAndTheRaceGoesOn) {
    Race r;
    r.g.rival_x = SledGame::TRACK - 1;
    r.g.advance(1.0f);
    // A full second would carry the rival far past the end from 1 px away, so exact equality shows
    // that it is held there.
    EXPECT_EQ(r.g.rival_x, SledGame::TRACK);
    EXPECT_TRUE(r.g.running());
}

TEST(SledRace, GivingUpLosesWithTheGiftsSoFar) {
    // At 60 px up the gift is caught from the snow without a jump.
    Race r({at(500, Kind::Gift, 60)});
    r.until([&] { return r.g.gifts > 0; });
    r.g.abort();
    r.g.abort();
    ASSERT_EQ(r.results, 1);
    // Comparing the whole object also fails on an extra or missing field, and the bonus for the
    // gift is kept although the race is lost.
    EXPECT_EQ(r.result, (Json{{"won", false}, {"time", r.g.t}, {"gifts", 1}, {"crashes", 0}, {"bonus", 1}}));
}

// Jumps on the 1/30 s grid whenever not jumping would crash into a pine soon and jumping clears it.
std::vector<int> plan_jumps(uint64_t seed) {
    std::vector<int> jumps;
    Race r;
    r.g.obstacles = SledGame::build_track(seed);
    // Plays up to a second ahead on a separate race, with or without a jump now. The track is
    // passed by value and the sled's state copied over, so the real race stays untouched. The
    // crash count is not copied and starts at 0, so only a new crash counts.
    auto crashes_within = [&](bool jump_now) {
        Race look(r.g.obstacles);
        look.g.x = r.g.x, look.g.y = r.g.y, look.g.vy = r.g.vy, look.g.speed = r.g.speed;
        look.g.stun = r.g.stun, look.g.t = r.g.t, look.g.rival_x = r.g.rival_x;
        if (jump_now) look.g.jump();
        look.until([&] { return look.g.t > r.g.t + 1.0f || look.g.crashes > 0; });
        return look.g.crashes > 0;
    };
    for (int frame = 0; r.g.running() && frame < 3000; ++frame) {
        // The second look ahead runs only if the first one crashes. Where a jump would be refused
        // both looks play out alike, so no useless jump is recorded.
        if (frame % 2 == 0 && crashes_within(false) && !crashes_within(true)) {
            r.g.jump();
            jumps.push_back(frame);
        }
        r.g.advance(FRAME);
    }
    return jumps;
}

TEST(SledRace, OneJumpScheduleRacesTheSameAtAnyFrameRate) {
    std::vector<int> jumps = plan_jumps(SledGame::DEFAULT_SEED);
    std::vector<Json> results;
    // Planned frames are 1/60 s, two ticks each. Jumps lie on even frames, so frame 10 becomes
    // tick 20, which steps of 1, 2 and 4 all reach.
    for (int per_frame : {1, 2, 4}) { // ticks of 1/120 s per frame: 120, 60 and 30 fps
        Race r;
        r.g.obstacles = SledGame::build_track(SledGame::DEFAULT_SEED);
        float dt = per_frame / 120.0f;
        size_t next = 0;
        for (int tick = 0; r.g.running() && tick < 6000; tick += per_frame) {
            while (next < jumps.size() && jumps[next] * 2 <= tick) {
                if (jumps[next] * 2 == tick) r.g.jump();
                ++next;
            }
            r.g.advance(dt);
        }
        ASSERT_EQ(r.results, 1);
        results.push_back(r.result);
    }
    // A win is required as well, since equal losses would also satisfy the two comparisons.
    EXPECT_EQ(results[0]["won"], true) << results[0].dump();
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}

TEST_F(MinigameTest, TheJumpKeysJumpTheSledOverTheGameScene) {
    for (const char* key : {"jump", "action"}) {
        SledGame* s = open<SledGame>([](SledGame& g) { g.start(SledGame::DEFAULT_SEED); });
        ASSERT_NE(s, nullptr);
        run(0.1f);
        scene->press(key);
        run(1.0f / 60.0f);
        scene->release(key);
        EXPECT_LT(s->vy, 0) << key;
        // Upward speed is negative, so a party member that had jumped along with the sled would
        // fail here.
        EXPECT_GE(game().active_pexo()->velocity.y, 0) << "the party takes no input";
        // Ends the race so that the second key can open a new one; the 0.1 s lets the old panel go
        // first.
        s->abort();
        run(0.1f);
        EXPECT_EQ(last["won"], false);
    }
}

} // namespace
