// The main loop's clock: ticks per frame, catch-up cap, time scale, pause and headless stepping.

#include "engine/app.h"
#include "engine/log.h"
#include "engine/os.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace pexo {
namespace {

// Notes each step it is given, so a test can check both how many there were and how long each was.
struct StepLog : Node {
    std::vector<float> physics_dts;
    std::vector<float> frame_dts;
    void physics_process(float dt) override { physics_dts.push_back(dt); }
    void process(float dt) override { frame_dts.push_back(dt); }
};

class AppTest : public ::testing::Test {
protected:
    // Must run before a test touches log. The assertion only leaves this function, so after a
    // failed init log is still null. The tree owns the node it points to.
    void start(bool headless) {
        AppOptions o;
        o.headless = headless;
        o.open_window = false;
        ASSERT_TRUE(app.init(o));
        log = app.tree().root()->add<StepLog>();
    }
    // Declared before app, which is built with it and so is destroyed first.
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
    // One app takes all the frames of a case, so time left over from one frame counts towards the
    // next.
    for (double dt : GetParam().frame_dts) {
        app.advance(dt);
        seen.push_back(app.ticks_last_frame());
    }
    EXPECT_EQ(seen, GetParam().ticks);
}

constexpr double T = 1.0 / 60.0;
// Half frames add up, so every second one ticks. A frame of 0.97 T would fall short of a tick if
// it were not snapped to a whole one. The stall of 2 seconds is worth 120 ticks but gives 5, and
// the rest is dropped, as the single ticks after it show.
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
    // Two real ticks' time still gives two ticks, but each is 1/120 s long. The frame step is
    // halved too, from 2 T to T.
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
    // With the cap of 5 ticks, a frame of 3 seconds is passed on as 5/60 s, so nodes never see
    // more frame time than physics time.
    EXPECT_FLOAT_EQ(log->frame_dts[0], static_cast<float>(App::MAX_TICKS_PER_FRAME * T));
}

TEST_F(AppTest, HeadlessTakesExactlyOneTickPerFrameWhateverTheClock) {
    start(true);
    // On a real clock these frames would give no tick, the capped number and no tick. Headless
    // runs ignore the clock so that they repeat exactly.
    for (double dt : {0.0, 1.0, T / 3})
        app.advance(dt);
    EXPECT_EQ(log->physics_dts, std::vector<float>(3, static_cast<float>(T)));
    EXPECT_EQ(log->frame_dts, std::vector<float>(3, static_cast<float>(T)));
    EXPECT_EQ(app.frame_count(), 3);
}

TEST_F(AppTest, PauseStopsPausableNodesButNotTheLoop) {
    start(true);
    StepLog* always = app.tree().root()->add<StepLog>();
    // This node shows that the loop still ran, so the empty lists of the other one come from the
    // pause.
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
    // Without a limit only the quit request ends the run. The node asks for it in its second
    // frame, which is finished and counted: 4 + 2 = 6.
    app.run();
    // The request belongs to the whole process and would otherwise still be set for later tests.
    Os::clear_quit_request();
    EXPECT_EQ(q->frames, 2);
    EXPECT_EQ(app.frame_count(), 6);
}

// A frame that never ends cannot look at a quit request: the second signal ends the process.
TEST(QuitSignals, FirstAsksToQuitSecondEndsTheProcess) {
    for (int sig : {SIGTERM, SIGINT}) {
        // The block runs in a child process, so the signal does not end the test program. Exit
        // code 3 means that the first signal was not noted, 4 that the second did not end the
        // process.
        EXPECT_EXIT(
            {
                Os::install_quit_signals();
                std::raise(sig);
                if (!Os::quit_requested()) std::_Exit(3);
                std::raise(sig);
                std::_Exit(4);
            },
            ::testing::KilledBySignal(sig), "")
            << sig;
    }
}

TEST_F(AppTest, AThrowingFrameIsLoggedAndTheLoopGoesOn) {
    start(true);
    // The hook runs before the nodes, and frames count from 0. The throw in frame 1 therefore
    // costs the nodes one of three steps, while the frame itself still counts.
    app.set_frame_start_hook([](int64_t frame) {
        if (frame == 1) throw std::runtime_error("boom");
    });
    set_log_quiet(true);
    // The count may already hold errors from earlier tests, so only the difference is compared.
    int errors = error_count();
    EXPECT_EQ(app.run(3), 0);
    set_log_quiet(false);
    EXPECT_EQ(app.frame_count(), 3);
    EXPECT_EQ(error_count(), errors + 1);
    EXPECT_EQ(log->frame_dts.size(), 2u);
}

struct ViewCase {
    const char* name;
    Vec2 window, logical;
};

class AppViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(AppViewTest, LogicalViewportIs720HighAndFollowsTheAspect) {
    // The height stays at 720 and the width follows: 2400 / 1080 * 720 = 1600, and 720 / 1280 *
    // 720 = 405. A minimised window has no aspect and gets the default size.
    Vec2 v = Window::logical_size_for(GetParam().window);
    EXPECT_FLOAT_EQ(v.x, GetParam().logical.x);
    EXPECT_FLOAT_EQ(v.y, GetParam().logical.y);
}

INSTANTIATE_TEST_SUITE_P(AppTest, AppViewTest,
                         ::testing::Values(ViewCase{"default", {1280, 720}, {1280, 720}},
                                           ViewCase{"full_hd", {1920, 1080}, {1280, 720}},
                                           ViewCase{"wide_phone", {2400, 1080}, {1600, 720}},
                                           ViewCase{"portrait", {720, 1280}, {405, 720}},
                                           ViewCase{"minimised", {0, 0}, {1280, 720}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, HeadlessWindowGetsAGlContextOfTheDefaultSize) {
    AppOptions o;
    // Unlike in start, open_window keeps its default here, since this test needs the window and
    // its context.
    o.headless = true;
    ASSERT_TRUE(app.init(o));
    ASSERT_TRUE(app.window().is_open());
    ASSERT_TRUE(app.window().has_gl()) << "no GLES 3 or GL 3.3 context";
    EXPECT_EQ(app.window().size(), (Vec2{1280, 720}));
    EXPECT_EQ(app.window().logical_size(), (Vec2{1280, 720}));
    // Shaders begin with this line, and it has to match the API that the context was created with.
    EXPECT_EQ(std::string(app.window().glsl_version_line()),
              app.window().gl_api() == GlApi::gles3 ? "#version 300 es" : "#version 330 core");
}

} // namespace
} // namespace pexo
