// Basketball's rules: what a swipe or the key aim throws, how baskets, swishes and runs score, when
// a ball counts as a miss, and that only the clock ends the round.

#include <gtest/gtest.h>

#include "minigame_fixture.h"
#include "minigames/basket_game.h"

using namespace pexo;
using namespace pexo::test;

namespace {

class BasketTest : public MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        // Opens with a goal of 20, which the clock test passes long before time is up.
        b = open<BasketGame>([](BasketGame& g) { g.start(20); });
        ASSERT_NE(b, nullptr);
    }
    // A ball dropped from above the rim at dx from its centre, already touched or not.
    void drop(float dx, bool touched = false) {
        BasketGame::Ball ball;
        ball.p = b->rim() + Vec2{dx, -120};
        ball.touched = touched;
        b->balls.push_back(ball);
        // Steps the panel alone for 90 frames, 1.5 s, so the ball has fallen past the rim before
        // the caller reads the score.
        for (int i = 0; i < 90; ++i)
            b->step(1.0f / 60.0f);
    }
    BasketGame* b = nullptr;
};

// d runs from touch-down to release, and a negative y points up.
struct Swipe {
    const char* name;
    Vec2 d;
    bool throws;
};

class BasketSwipe : public BasketTest, public ::testing::WithParamInterface<Swipe> {};

TEST_P(BasketSwipe, OnlyFastSwipesRightAndUpThrow) {
    Vec2 from{300, 500};
    touch(0, from, true);
    drag(0, from + GetParam().d);
    touch(0, from + GetParam().d, false);
    EXPECT_EQ(b->throws, GetParam().throws ? 1 : 0);
    if (GetParam().throws) {
        // Compared before any step, while gravity has not yet changed the velocity.
        EXPECT_EQ(b->balls.back().v, b->swipe_velocity(from, from + GetParam().d));
    }
}

INSTANTIATE_TEST_SUITE_P(Swipes, BasketSwipe,
                         ::testing::Values(Swipe{"UpRight", {200, -200}, true},
                                           Swipe{"Left", {-200, -200}, false},
                                           Swipe{"Down", {200, 50}, false}, Swipe{"Slow", {40, -40}, false},
                                           Swipe{"JustFastEnough", {50, -37.5f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BasketTest, ThrowsAreCappedAndSpacedAndTheKeyAimStartsAtItsDefault) {
    // The default aim has a speed of 0.62 * 1500 = 930, and its angle is negative because y grows
    // downward.
    EXPECT_NEAR(b->key_velocity().length(), 0.62f * 1500, 0.01f);
    EXPECT_NEAR(b->key_velocity().angle(), -55 * PI / 180, 1e-4f);
    EXPECT_NEAR(b->swipe_velocity({0, 0}, {1000, -1000}).length(), BasketGame::VMAX, 0.01f);
    EXPECT_TRUE(b->throw_ball({600, -600}));
    EXPECT_EQ(b->balls.back().p, b->hand());
    EXPECT_FALSE(b->throw_ball({600, -600})) << "cooldown";
    run(0.36f);
    EXPECT_TRUE(b->throw_ball({600, -600}));
    EXPECT_EQ(b->throws, 2);
}

TEST_F(BasketTest, SwishThreeTouchedTwoAndRunsAddUpToThree) {
    drop(0);
    EXPECT_EQ(b->score(), 3) << "straight through, brushing only the net";
    EXPECT_EQ(b->swishes, 1);
    // The run goes on: 2 + 1, 2 + 2, 2 + 3, then capped.
    int expect = 3;
    // A touched basket brings 2 plus the number of baskets before it in the run, at most 3, so the
    // score goes 3, 6, 10, 15, 20.
    for (int bonus : {1, 2, 3, 3}) {
        drop(0, true);
        expect += 2 + bonus;
        EXPECT_EQ(b->score(), expect);
    }
    EXPECT_EQ(b->best_combo, 5);
    EXPECT_EQ(b->baskets, 5);
}

TEST_F(BasketTest, ABallOffTheRimEndThatDropsInCountsTwo) {
    // At 26 left of the centre the ball meets the rim on its way down, so it loses the swish
    // without the test setting touched.
    drop(-26);
    EXPECT_EQ(b->baskets, 1);
    EXPECT_EQ(b->swishes, 0);
    EXPECT_EQ(b->score(), 2);
}

TEST_F(BasketTest, LyingStillOrFlyingTooLongIsAMissThatEndsTheRun) {
    // The two touched baskets give 2 and 2 + 1, the 5 points that must survive the miss below.
    drop(0, true);
    drop(0, true);
    ASSERT_EQ(b->combo, 2);
    // Leftover balls would upset the size checks, so the rolling one has to be alone.
    b->balls.clear();
    BasketGame::Ball rolling;
    rolling.p = {200, b->floor_y() - BasketGame::R};
    b->balls.push_back(rolling);
    run(0.6f);
    EXPECT_EQ(b->balls.size(), 1u);
    run(0.2f);
    EXPECT_TRUE(b->balls.empty()) << "0.7 s on the floor";
    EXPECT_EQ(b->combo, 0);
    EXPECT_EQ(b->score(), 5);

    BasketGame::Ball floating;
    // Starts far up and still rising, so it cannot land within 6 s and be removed by the floor
    // rule instead.
    floating.p = {200, -5000};
    floating.v = {0, -1500};
    b->balls.push_back(floating);
    run(5.9f);
    EXPECT_EQ(b->balls.size(), 1u);
    run(0.2f);
    EXPECT_TRUE(b->balls.empty()) << "6 s in the air";
}

TEST_F(BasketTest, OnlyTheClockEndsTheRoundAndTheHoopSwingsInTheSecondHalf) {
    for (int i = 0; i < 8; ++i)
        drop(0);
    ASSERT_GE(b->score(), 20);
    EXPECT_TRUE(b->running()) << "reaching the goal early does not end the round";
    // Three frames bring the clock to about 30 s, where the hoop still hangs at its centre; the
    // next 30 frames swing it.
    b->time_left = 30.05f;
    run(0.05f);
    EXPECT_EQ(b->hoop_dx, 0.0f);
    run(0.5f);
    EXPECT_LT(b->hoop_dx, -10.0f) << "the hoop swings left first";
    int score = b->score();
    // Less than one frame is left, so the single step below runs the clock out.
    b->time_left = 0.01f;
    run(1.0f / 60.0f);
    ASSERT_EQ(booked, 1);
    EXPECT_EQ(last["won"], true);
    EXPECT_EQ(last["score"], score);
    // Together with the key loop below, the count also rules out additional fields.
    EXPECT_EQ(last.size(), 6u);
    for (const char* k : {"score", "won", "throws", "baskets", "swishes", "best_combo"})
        EXPECT_TRUE(last.contains(k)) << k;
}

} // namespace
