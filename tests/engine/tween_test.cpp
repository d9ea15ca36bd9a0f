/*
 * Checks easing curves on their own, then tweens run by a tree. A node creates and owns a tween,
 * steps are appended to it, and each frame advances it by the clock it is set to; time left over
 * from one step flows into the next. The tests pick frame lengths that stop in the middle of a
 * step, where a wrong start, curve or carry shows in the value. A finished or killed tween leaves
 * its owner's list, so tween_count tells whether it is still held. The later tests free owners and
 * targets while tweens run or are awaited.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/tree.h"

using namespace pexo;

namespace {

struct TweenTest : ::testing::Test {
    Tree tree;
    // Members are initialised in declaration order, and this initialiser uses tree, so tree has to
    // come first. The tree owns the node; n is only a pointer to it.
    Node* n = tree.root()->add<Node>("n");

    // Advances scaled frame time only; tests that need the real or physics clock drive the tree
    // themselves.
    void steps(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            tree.frame(dt);
            tree.end_of_frame();
        }
    }
};

} // namespace

TEST(TweenEase, EndpointsAreExactForEveryCurve) {
    const Trans all_trans[] = {Trans::Linear, Trans::Sine,    Trans::Quad,  Trans::Cubic,
                               Trans::Back,   Trans::Elastic, Trans::Bounce};
    const Ease all_ease[] = {Ease::In, Ease::Out, Ease::InOut};
    for (Trans t : all_trans)
        for (Ease e : all_ease) {
            SCOPED_TRACE(testing::Message() << "trans " << int(t) << " ease " << int(e));
            // Compared exactly, not within a tolerance, so that a finished tween lands on its
            // target value without rounding error. Input outside 0 to 1 is clamped, which -3 and 7
            // check.
            EXPECT_EQ(ease_value(t, e, 0.0f), 0.0f);
            EXPECT_EQ(ease_value(t, e, 1.0f), 1.0f);
            EXPECT_EQ(ease_value(t, e, -3.0f), 0.0f);
            EXPECT_EQ(ease_value(t, e, 7.0f), 1.0f);
            // symmetric curves pass through the middle
            if (e == Ease::InOut) {
                EXPECT_NEAR(ease_value(t, e, 0.5f), 0.5f, 1e-5f);
            }
        }
}

TEST(TweenEase, KnownValues) {
    struct Case {
        Trans trans;
        Ease ease;
        float t;
        float want;
    };
    const Case cases[] = {
        {Trans::Linear, Ease::In, 0.3f, 0.3f},
        {Trans::Quad, Ease::In, 0.5f, 0.25f},
        {Trans::Quad, Ease::Out, 0.5f, 0.75f},
        {Trans::Cubic, Ease::In, 0.5f, 0.125f},
        {Trans::Cubic, Ease::InOut, 0.25f, 0.0625f},
        {Trans::Sine, Ease::In, 0.5f, 0.29289322f},
        {Trans::Sine, Ease::Out, 0.5f, 0.70710677f},
        {Trans::Bounce, Ease::Out, 1.0f / 2.75f, 1.0f},
        {Trans::Bounce, Ease::In, 1.0f - 1.0f / 2.75f, 0.0f},
    };
    // Out mirrors In as 1 - In(1 - t), so Quad gives 1 - 0.25 = 0.75 at the middle. InOut squeezes
    // In into the first half: Cubic at 0.25 is 0.5 cubed, halved, or 0.0625. Bounce Out first
    // touches 1 at 1 / 2.75, and Bounce In touches 0 at the mirrored point.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "trans " << int(c.trans) << " t " << c.t);
        EXPECT_NEAR(ease_value(c.trans, c.ease, c.t), c.want, 1e-5f);
    }
    // Back dips below 0 going in and overshoots 1 going out; elastic overshoots too.
    EXPECT_LT(ease_value(Trans::Back, Ease::In, 0.3f), 0.0f);
    EXPECT_GT(ease_value(Trans::Back, Ease::Out, 0.7f), 1.0f);
    EXPECT_GT(ease_value(Trans::Elastic, Ease::Out, 0.15f), 1.0f);
    // NaN slips through ordinary range comparisons, so it is checked apart; it counts as 0 and
    // cannot spread into a node's values.
    EXPECT_EQ(ease_value(Trans::Linear, Ease::In, std::nanf("")), 0.0f);
}

TEST_F(TweenTest, StepsRunInSequenceAndParallelStepsTogether) {
    auto& tw = n->create_tween();
    tw.tween_position(n, {10, 0}, 1.0f);
    // parallel() joins the next tweener to the current step; the rotation after it starts a new
    // one.
    tw.parallel().tween_opacity(n, 0.0f, 0.5f);
    tw.tween_rotation(n, 2.0f, 1.0f);
    steps(1, 0.25f);
    EXPECT_FLOAT_EQ(n->position.x, 2.5f);
    EXPECT_FLOAT_EQ(n->modulate.a, 0.5f);
    // The second step has not begun, so the rotation is untouched.
    EXPECT_FLOAT_EQ(n->rotation, 0.0f);
    steps(1, 0.5f);
    EXPECT_FLOAT_EQ(n->position.x, 7.5f);
    EXPECT_FLOAT_EQ(n->modulate.a, 0.0f);
    // the overshoot of 0.5 s past the first step carries into the second
    steps(1, 0.75f);
    EXPECT_FLOAT_EQ(n->position.x, 10.0f);
    EXPECT_FLOAT_EQ(n->rotation, 1.0f);
    // Still held at 1.5 s of 2 s; after the next 0.5 s it has ended and been removed.
    EXPECT_EQ(n->tween_count(), 1u);
    steps(1, 0.5f);
    EXPECT_FLOAT_EQ(n->rotation, 2.0f);
    EXPECT_EQ(n->tween_count(), 0u);
}

TEST_F(TweenTest, SetParallelChainDelaysAndCallbacks) {
    std::vector<std::string> log;
    // With set_parallel each tweener joins the current step by default, and chain() is what opens
    // the next step.
    auto& tw = n->create_tween().set_parallel();
    tw.tween_callback([&] { log.push_back("a"); });
    tw.tween_callback([&] { log.push_back("b"); }).set_delay(0.5f);
    tw.chain().tween_interval(1.0f);
    tw.chain().tween_callback([&] { log.push_back("c"); });
    bool finished = false;
    tw.finished.connect({}, [&] { finished = true; });
    // The first step lasts until its slowest part, b at 0.5 s. The interval then runs from 0.5 to
    // 1.5 s. The frames end at 0.25, 0.75, 1.35 and 1.85 s, so c can run only in the last one,
    // which also finishes the tween.
    steps(1, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    steps(1, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    steps(1, 0.6f);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(finished);
    steps(1, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(finished);
}

TEST_F(TweenTest, BadDurationsAndDelaysCountAsNone) {
    auto& tw = n->create_tween();
    tw.tween_position(n, {10, 0}, std::nanf("")).set_delay(-1.0f);
    tw.tween_rotation(n, 1.0f, -2.0f).set_delay(std::nanf(""));
    tw.tween_opacity(n, 0.5f, 1.0f);
    // The first two steps take no time and jump to their ends, so the whole 0.5 s reaches the
    // opacity step: halfway from 1 to 0.5 is 0.75.
    steps(1, 0.5f);
    EXPECT_FLOAT_EQ(n->position.x, 10.0f);
    EXPECT_FLOAT_EQ(n->rotation, 1.0f);
    EXPECT_FLOAT_EQ(n->modulate.a, 0.75f);
}

TEST_F(TweenTest, FromRelativeAndDefaultCurves) {
    n->position = {5, 5};
    auto& tw = n->create_tween().set_trans(Trans::Quad).set_ease(Ease::In);
    tw.tween_position(n, {10, 0}, 1.0f).as_relative();
    // The tweener's own curve overrides the tween's default. Linear gives 2 halfway from 1 to 3,
    // where Quad In would give 1.5.
    tw.tween_scale(n, {3, 3}, 1.0f).from({1, 1}).set_trans(Trans::Linear);
    steps(1, 0.5f);
    EXPECT_FLOAT_EQ(n->position.x, 7.5f); // 5 + 10 * 0.25
    EXPECT_FLOAT_EQ(n->position.y, 5.0f);
    steps(1, 0.5f);
    EXPECT_FLOAT_EQ(n->position.x, 15.0f);
    steps(1, 0.5f);
    EXPECT_FLOAT_EQ(n->scale.x, 2.0f);
}

TEST_F(TweenTest, LoopsRepeatAndReportEachLoop) {
    std::vector<int> loops;
    int finished = 0;
    auto& tw = n->create_tween().set_loops(3);
    // from pins the start of each loop, so halfway through the second and the third loop x is 2
    // again.
    tw.tween_position(n, {4, 0}, 1.0f).from({0, 0});
    tw.loop_finished.connect({}, [&](int k) { loops.push_back(k); });
    tw.finished.connect({}, [&] { ++finished; });
    // 1.5 s is one full loop and half of the next; another 1 s reaches the middle of the third.
    steps(1, 1.5f);
    EXPECT_FLOAT_EQ(n->position.x, 2.0f);
    steps(1, 1.0f);
    EXPECT_FLOAT_EQ(n->position.x, 2.0f);
    steps(1, 5.0f); // a long frame ends the last loop, not more
    EXPECT_EQ(loops, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(n->position.x, 4.0f);
    EXPECT_EQ(n->tween_count(), 0u);
}

TEST_F(TweenTest, EndlessZeroLengthLoopRunsOncePerStep) {
    int calls = 0;
    // Zero loops means endless. Since a loop takes no time here, carrying time over would never
    // use it up, so a step has to stop after one pass.
    n->create_tween().set_loops(0).tween_callback([&] { ++calls; });
    steps(3, 0.1f);
    EXPECT_EQ(calls, 3);
    n->kill_tweens();
    steps(1, 0.1f);
    EXPECT_EQ(n->tween_count(), 0u);
}

TEST_F(TweenTest, KillStopsValuesAndWakesWaitersWithoutFinished) {
    auto& tw = n->create_tween();
    tw.tween_position(n, {10, 0}, 1.0f);
    bool finished = false, resumed = false;
    tw.finished.connect({}, [&] { finished = true; });
    Tween* raw = &tw;
    // The lambda takes its data as parameters because those are copied into the coroutine's frame.
    // Captures would live in the temporary lambda, which is gone by the time the coroutine
    // resumes.
    n->start([](Tween* t, bool* flag) -> Task {
        co_await *t;
        *flag = true;
    }(raw, &resumed));
    steps(1, 0.5f);
    tw.kill();
    // The killed tween may still be read here, before the next frame removes it.
    EXPECT_TRUE(tw.is_killed());
    steps(1, 0.5f);
    // x keeps the value of the moment of the kill, and the waiter goes on although finished is not
    // emitted. Code after co_await therefore cannot take it that the tween reached its end.
    EXPECT_FLOAT_EQ(n->position.x, 5.0f);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(n->tween_count(), 0u);
}

TEST_F(TweenTest, FreedTargetIsLeftAloneAndTweenStillEnds) {
    Node* target = tree.root()->add<Node>("target");
    auto& tw = n->create_tween();
    tw.tween_position(target, {10, 0}, 1.0f);
    tw.tween_opacity(target, 0.0f, 1.0f);
    bool finished = false;
    tw.finished.connect({}, [&] { finished = true; });
    steps(1, 0.5f);
    target->queue_free();
    // The target goes at the end of the first of these frames, at 1 s in all, so the opacity step
    // runs without it. The total of 2 s covers both steps.
    steps(3, 0.5f);
    EXPECT_TRUE(finished);
    EXPECT_EQ(n->tween_count(), 0u);
}

TEST_F(TweenTest, FreeingOwnerDropsItsTweens) {
    Node* owner = tree.root()->add<Node>("owner");
    auto& tw = owner->create_tween();
    // The target n outlives the owner, so any later movement of n could only come from a tween
    // that was not dropped.
    tw.tween_position(n, {10, 0}, 1.0f);
    Handle<Tween> th = tw.handle();
    steps(1, 0.5f);
    owner->queue_free();
    steps(1, 0.5f);
    EXPECT_FALSE(th.is_valid());
    // Read after the owner is gone, so the test does not depend on whether the owner's last frame
    // still moved n.
    float x = n->position.x;
    steps(2, 0.5f);
    EXPECT_FLOAT_EQ(n->position.x, x);
}

TEST_F(TweenTest, ScaleAroundKeepsThePivotInPlace) {
    n->position = {100, 50};
    n->rotation = 0.5f;
    n->scale = {2, 2};
    const Vec2 pivot{8, -4};
    const Vec2 before = n->to_global(pivot);
    // Position has to change along with scale. Over the whole tween the scaled pivot goes from
    // (16, -8) to (4, -12), so the node moves by (12, 4) turned by its rotation to make up for it.
    // The pivot is checked in every frame because it must hold on the way, too.
    n->create_tween().tween_scale_around(n, {0.5f, 3.0f}, pivot, 1.0f);
    for (int i = 0; i < 4; ++i) {
        steps(1, 0.3f);
        Vec2 now = n->to_global(pivot);
        EXPECT_NEAR(now.x, before.x, 1e-3f);
        EXPECT_NEAR(now.y, before.y, 1e-3f);
    }
    EXPECT_FLOAT_EQ(n->scale.y, 3.0f);
}

TEST_F(TweenTest, PauseTimeScaleAndClocks) {
    struct Row {
        const char* name;
        bool ignore_pause;
        bool ignore_time_scale;
        Clock clock;
        float want_x;
    };
    // Each frame: 0.1 s scaled game time, 0.2 s real time, one physics tick of 0.05 s; paused
    // from the third frame on.
    const Row rows[] = {
        {"game time stops under pause", false, false, Clock::Frame, 0.2f},
        {"ignore_pause keeps going", true, false, Clock::Frame, 0.4f},
        {"real time", true, true, Clock::Frame, 0.8f},
        {"real time but pausable", false, true, Clock::Frame, 0.4f},
        {"physics clock", false, false, Clock::Physics, 0.1f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Tree t;
        Node* m = t.root()->add<Node>("m");
        // Ten units in ten seconds is one unit a second, so x equals the seconds the tween
        // counted: two unpaused frames of 0.1 s give 0.2, four real-time frames of 0.2 s give 0.8.
        m->create_tween()
            .set_ignore_pause(r.ignore_pause)
            .set_ignore_time_scale(r.ignore_time_scale)
            .set_clock(r.clock)
            .tween_position(m, {10, 0}, 10.0f);
        for (int i = 0; i < 4; ++i) {
            t.paused = i >= 2;
            t.physics_tick(0.05f);
            t.advance_real(0.2f);
            t.frame(0.1f);
            t.end_of_frame();
        }
        EXPECT_NEAR(m->position.x, r.want_x, 1e-5f);
    }
}

TEST_F(TweenTest, WaitersWakeWhenTheOwnerIsFreed) {
    Node* actor = tree.root()->add<Node>("actor");
    Tween& tw = actor->create_tween();
    tw.tween_position(actor, {100, 0}, 5.0f);
    bool resumed = false;
    // The coroutine belongs to n and the tween to actor, so freeing actor must wake a waiter that
    // lives elsewhere, or it would hang.
    n->start([](Tween* t, bool* r) -> Task {
        co_await *t;
        *r = true;
    }(&tw, &resumed));
    steps(1, 0.1f);
    actor->queue_free();
    steps(1, 0.1f);
    EXPECT_TRUE(resumed);
}

TEST_F(TweenTest, CallbackThatFreesItsOwnerAtOnce) {
    Node* actor = tree.root()->add<Node>("actor");
    float seen = -1.0f;
    Tween& tw = actor->create_tween();
    // Discarding the result destroys actor, and with it the tween that is running this callback,
    // so the tween must not touch its own state after the call returns.
    tw.tween_callback([&] { tree.root()->remove_child(actor); });
    tw.parallel().tween_method<float>([&](float v) { seen = v; }, 0.0f, 10.0f, 1.0f);
    steps(1, 0.5f);
    EXPECT_EQ(tree.root()->child_count(), 1u);
    // Had the parallel part still run, the value would be 5.
    EXPECT_EQ(seen, -1.0f); // nothing ran after the owner went
    steps(1, 0.5f);
}

TEST_F(TweenTest, MethodTweenFeedsTheSetter) {
    std::vector<float> seen;
    n->create_tween().tween_method<float>([&](float v) { seen.push_back(v); }, 10.0f, 20.0f, 1.0f);
    steps(3, 0.5f);
    // The setter gets the value after each advance, not the start value 10, and no call once the
    // end is reached: three frames give two values.
    EXPECT_EQ(seen, (std::vector<float>{15.0f, 20.0f}));
}

TEST_F(TweenTest, ThrowingCallbackIsReportedAndTheTweenGoesOn) {
    int before = error_count();
    bool later = false;
    auto& tw = n->create_tween();
    tw.tween_callback([] { throw std::runtime_error("bad"); });
    tw.tween_callback([&] { later = true; });
    EXPECT_NO_THROW(steps(1, 0.1f));
    EXPECT_TRUE(later);
    // Compared with the count taken at the start, since earlier tests may have added errors.
    EXPECT_EQ(error_count(), before + 1);
}
