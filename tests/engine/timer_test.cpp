/*
 * Drives timers through hand-made loop turns and checks when their handlers run. A turn ticks
 * physics, advances real time, runs the frame and then ends it, so it feeds each clock a timer can
 * count on. Handlers write to locals captured by reference, which the tests read between turns.
 * The clock table builds a fresh tree per row; the other tests share the fixture's.
 */
#include "engine/timer.h"

#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/tree.h"

using namespace pexo;

namespace {

struct TimerTest : ::testing::Test {
    Tree tree;

    // One loop turn: a physics tick and a frame of 0.1 s game time times scale, 0.1 s real time.
    void step(float scale = 1.0f) {
        tree.physics_tick(0.1f * scale);
        tree.advance_real(0.1f);
        tree.frame(0.1f * scale);
        tree.end_of_frame();
    }
};

} // namespace

TEST_F(TimerTest, ClocksPauseAndTimeScale) {
    struct Row {
        const char* name;
        bool real_time, ignore_pause;
        Clock clock;
        int fires_on_turn; // 0: not within 8 turns
    };
    // 0.35 s; turns 1-2 at time scale 0.5, turns 3-4 paused, then normal speed
    const Row rows[] = {
        {"game time", false, false, Clock::Frame, 7},
        {"physics clock", false, false, Clock::Physics, 7},
        {"game time ignoring pause", false, true, Clock::Frame, 5},
        {"real time", true, false, Clock::Frame, 6},
        {"real time ignoring pause", true, true, Clock::Frame, 4},
    };
    // Game time gains 0.05 in each of turns 1 and 2, nothing while paused, then 0.1 a turn: 0.3
    // after turn 6, past 0.35 in turn 7. Real time ignores the scale, so it has 0.2 before the
    // pause and passes 0.35 in turn 6.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Tree t;
        int fired_on = 0, turn = 0;
        // The handler reads turn by reference, so it stores the turn in which it ran.
        t.create_timer(0.35, r.real_time, r.ignore_pause, r.clock).on_timeout({}, [&] { fired_on = turn; });
        for (turn = 1; turn <= 8 && fired_on == 0; ++turn) {
            float scale = turn <= 2 ? 0.5f : 1.0f;
            t.paused = turn == 3 || turn == 4;
            t.physics_tick(0.1f * scale);
            t.advance_real(0.1f);
            t.frame(0.1f * scale);
            t.end_of_frame();
        }
        EXPECT_EQ(fired_on, r.fires_on_turn);
        EXPECT_EQ(t.timer_count(), 0u);
    }
}

TEST_F(TimerTest, StopAndFreedReceivers) {
    int calls = 0;
    Timer& stopped = tree.create_timer(0.1);
    stopped.on_timeout({}, [&] { ++calls; });
    Handle<Timer> hs = stopped.handle();
    stopped.stop();
    Node* gone = tree.root()->add<Node>("gone");
    tree.create_timer(0.1).on_timeout(gone->handle(), [&] { ++calls; });
    // The returned owner is discarded, so the receiver dies before its timer runs out.
    tree.root()->remove_child(gone);
    step();
    step();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(hs.is_valid());
    EXPECT_EQ(tree.timer_count(), 0u);
}

TEST_F(TimerTest, TimerMadeInsideAStepCountsFromTheNextOne) {
    int fired = 0;
    struct Maker : Node {
        int* fired;
        explicit Maker(int* f) : Node("maker"), fired(f) {}
        void process(float) override {
            if (tree()->frame_count() != 1) return;
            // Copies the pointer instead of capturing this, so the handler does not depend on the
            // node.
            tree()->create_timer(0.1).on_timeout({}, [f = fired] { ++*f; });
        }
    };
    tree.root()->add<Maker>(&fired);
    step();
    EXPECT_EQ(fired, 0);
    step();
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, TimeoutHandlerMayMakeTimers) {
    int chain = 0;
    // Refers to itself by reference, so it has to outlive the timers it arms. Calls come in turns
    // 1, 2 and 3; the two turns left show that no fourth follows.
    std::function<void()> again = [&] {
        if (++chain < 3) tree.create_timer(0.05).on_timeout({}, again);
    };
    tree.create_timer(0.05).on_timeout({}, again);
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(chain, 3);
}
