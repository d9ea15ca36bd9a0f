// The main loop's clock: ticks per frame, catch-up cap, time scale, pause and headless stepping.

#include "engine/app.h"
#include "engine/log.h"
#include "engine/os.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace pexo {
namespace {

struct StepLog : Node {
    std::vector<float> physics_dts;
    std::vector<float> frame_dts;
    void physics_process(float dt) override { physics_dts.push_back(dt); }
    void process(float dt) override { frame_dts.push_back(dt); }
};

class AppTest : public ::testing::Test {
protected:
    void start(bool headless) {
        AppOptions o;
        o.headless = headless;
        o.open_window = false;
        ASSERT_TRUE(app.init(o));
        log = app.tree().root()->add<StepLog>();
    }
    Input input;
    App app{input};
    StepLog* log = nullptr;
};

struct TickCase {
    const char* name;
    std::vector<double> frame_dts; // real seconds of each frame
    std::vector<int> ticks;        // physics ticks each frame must take
};

class AppTickTest : public AppTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(AppTickTest, TicksPerFrameFollowRealTime) {
    start(false);
    std::vector<int> seen;
    for (double dt : GetParam().frame_dts) {
        app.advance(dt);
        seen.push_back(app.ticks_last_frame());
    }
    EXPECT_EQ(seen, GetParam().ticks);
}

constexpr double T = 1.0 / 60.0;
INSTANTIATE_TEST_SUITE_P(
    AppTest, AppTickTest,
    ::testing::Values(TickCase{"one_per_tick", {T, T, T}, {1, 1, 1}},
                      TickCase{"fast_frames_share_ticks", {T / 2, T / 2, T / 2, T / 2}, {0, 1, 0, 1}},
                      TickCase{"slow_frames_catch_up", {2 * T, 3 * T}, {2, 3}},
                      // Slightly short frames from vsync jitter still give one tick each.
                      TickCase{"jitter_snaps", {T * 0.97, T * 1.02, T * 0.98, T * 1.01}, {1, 1, 1, 1}},
                      // A stall is capped and not made up afterwards.
                      TickCase{"stall_capped_then_normal", {2.0, T, T}, {5, 1, 1}},
                      TickCase{"negative_and_nan_take_none", {-1.0, std::nan(""), T}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, TimeScaleScalesBothStepsButNotTickRate) {
    start(false);
    app.tree().time_scale = 0.5f;
    app.advance(2 * T);
    ASSERT_EQ(log->physics_dts.size(), 2u);
    for (float dt : log->physics_dts)
        EXPECT_FLOAT_EQ(dt, static_cast<float>(T * 0.5));
    ASSERT_EQ(log->frame_dts.size(), 1u);
    EXPECT_FLOAT_EQ(log->frame_dts[0], static_cast<float>(2 * T * 0.5));
}

TEST_F(AppTest, StalledFrameStepIsCappedLikeThePhysics) {
    start(false);
    app.advance(3.0);
    ASSERT_EQ(log->frame_dts.size(), 1u);
    EXPECT_FLOAT_EQ(log->frame_dts[0], static_cast<float>(App::MAX_TICKS_PER_FRAME * T));
}

TEST_F(AppTest, HeadlessTakesExactlyOneTickPerFrameWhateverTheClock) {
    start(true);
    for (double dt : {0.0, 1.0, T / 3})
        app.advance(dt);
    EXPECT_EQ(log->physics_dts, std::vector<float>(3, static_cast<float>(T)));
    EXPECT_EQ(log->frame_dts, std::vector<float>(3, static_cast<float>(T)));
    EXPECT_EQ(app.frame_count(), 3);
}

TEST_F(AppTest, PauseStopsPausableNodesButNotTheLoop) {
    start(true);
    StepLog* always = app.tree().root()->add<StepLog>();
    always->process_mode = ProcessMode::Always;
    app.tree().paused = true;
    app.advance(T);
    EXPECT_TRUE(log->physics_dts.empty());
    EXPECT_TRUE(log->frame_dts.empty());
    EXPECT_EQ(always->physics_dts.size(), 1u);
    EXPECT_EQ(always->frame_dts.size(), 1u);
}

TEST_F(AppTest, RunStopsAtFrameLimitOrQuitRequest) {
    start(true);
    EXPECT_EQ(app.run(4), 0);
    EXPECT_EQ(app.frame_count(), 4);

    struct Quitter : Node {
        int frames = 0;
        void process(float) override {
            if (++frames == 2) Os::request_quit();
        }
    };
    auto* q = app.tree().root()->add<Quitter>();
    app.run();
    Os::clear_quit_request();
    EXPECT_EQ(q->frames, 2);
    EXPECT_EQ(app.frame_count(), 6);
}

TEST_F(AppTest, AThrowingFrameIsLoggedAndTheLoopGoesOn) {
    start(true);
    app.set_frame_start_hook([](int64_t frame) {
        if (frame == 1) throw std::runtime_error("boom");
    });
    set_log_quiet(true);
    int errors = error_count();
    EXPECT_EQ(app.run(3), 0);
    set_log_quiet(false);
    EXPECT_EQ(app.frame_count(), 3);
    EXPECT_EQ(error_count(), errors + 1);
    EXPECT_EQ(log->frame_dts.size(), 2u);
}

} // namespace
} // namespace pexo
