/*
 * Checks when coroutine tasks resume and when their frames are destroyed. A task is started on a
 * node, runs at once to its first wait and is resumed by a tree step, a signal, or the end of
 * another task. Each test drives time by hand through step and compares a log of what ran. The
 * later tests end tasks early by cancelling them or freeing their node, also from inside running
 * code, and use objects in the frame to see the moment of destruction.
 */
#include "engine/task.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/signal.h"
#include "engine/timer.h"
#include "engine/tree.h"
#include "engine/tween.h"

using namespace pexo;

namespace {

using Log = std::vector<std::string>;

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

struct TaskTest : ::testing::Test {
    // Declared before the tree, so it is still there while the tree destroys its nodes and the
    // tasks they own.
    Log log;
    Tree tree;
    Node* n = tree.root()->add<Node>("n");

    // One loop turn: physics tick and frame of dt game time (times scale), dt real time.
    void step(float dt = 0.1f, float scale = 1.0f) {
        // The order decides which wait ends first within one turn: those on the physics clock come
        // before those on the frame clock.
        tree.physics_tick(dt * scale);
        tree.advance_real(dt);
        tree.frame(dt * scale);
        tree.end_of_frame();
    }
};

// The wait and the text are taken by value and so live in the coroutine frame; references to the
// caller's temporaries would dangle after the first suspension.
Task note_after(TaskTest* t, detail::TreeWait w, std::string what) {
    co_await std::move(w);
    t->log.push_back(what);
}

TaskOf<int> twice(Signal<int>* s) {
    int v = co_await *s;
    co_return v * 2;
}

// Waits a frame first, so the exception is thrown on a later resume and not inside the call that
// started the task.
TaskOf<int> fails() {
    co_await frames(1);
    throw std::runtime_error("broken");
}

} // namespace

TEST_F(TaskTest, WaitsCountGameTimeRealTimeAndFrames) {
    n->start(note_after(this, wait(0.25), "game"));
    n->start(note_after(this, wait_real(0.25), "real"));
    n->start(note_after(this, frames(2), "frames"));
    n->start(note_after(this, wait(0.25), "physics"), Clock::Physics);
    // half speed: game time runs at 0.05 per turn, real time at 0.1
    step(0.1f, 0.5f);
    step(0.1f, 0.5f);
    // After two turns the game clock stands at 0.1 and the real one at 0.2, so just the two-frame
    // wait is over. The third turn takes real time to 0.3, past 0.25; game and physics time get
    // there in the fifth turn, at 5 * 0.05.
    EXPECT_EQ(log, (Log{"frames"}));
    step(0.1f, 0.5f);
    EXPECT_EQ(log, (Log{"frames", "real"}));
    step(0.1f, 0.5f);
    step(0.1f, 0.5f);
    EXPECT_EQ(log, (Log{"frames", "real", "physics", "game"}));
    EXPECT_EQ(tree.waiting_task_count(), 0u);
}

// start runs a task directly up to its first suspension, so "now" is logged before any step. A
// wait of zero seconds still suspends and needs one.
TEST_F(TaskTest, FramesZeroDoesNotSuspendAndWaitZeroTakesAStep) {
    n->start(note_after(this, frames(0), "now"));
    n->start(note_after(this, wait(0.0), "next"));
    EXPECT_EQ(log, (Log{"now"}));
    step();
    EXPECT_EQ(log, (Log{"now", "next"}));
}

TEST_F(TaskTest, PauseHoldsWaitsUnlessTheOwnerRunsAlways) {
    Node* keeper = tree.root()->add<Node>("keeper");
    // Only this node keeps running in a paused tree. The waits on n depend on the pause, except
    // the real-time wait that was told to ignore it.
    keeper->process_mode = ProcessMode::Always;
    n->start(note_after(this, frames(1), "n frames"));
    n->start(note_after(this, wait_real(0.1), "n real"));
    n->start(note_after(this, wait_real(0.1, true), "n real ignoring pause"));
    keeper->start(note_after(this, wait(0.1), "keeper"));
    tree.paused = true;
    step();
    step();
    EXPECT_EQ(log, (Log{"keeper", "n real ignoring pause"}));
    tree.paused = false;
    step();
    // One unpaused step of 0.1 is enough for the two held waits. The count is checked and not
    // their order.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TaskTest, WaitsStartedInsideAStepCountFromTheNextOne) {
    struct Starter : Node {
        TaskTest* t;
        bool started = false;
        explicit Starter(TaskTest* tt) : Node("starter"), t(tt) {}
        void process(float) override {
            // Without this flag each frame would start another task, and the log would fill with
            // later ones.
            if (started) return;
            started = true;
            // Started in the middle of a frame step. That step must not count, or the wait would
            // be over in the very frame that began it.
            start(note_after(t, frames(1), "one frame later"));
        }
    };
    tree.root()->add<Starter>(this);
    step();
    EXPECT_TRUE(log.empty());
    step();
    EXPECT_EQ(log, (Log{"one frame later"}));
}

TEST_F(TaskTest, AwaitsSignalsTasksTimersAndTweens) {
    Signal<int> sig;
    // The closure is a temporary that is gone after this statement, so everything the task needs
    // is passed as a parameter and kept in its frame.
    n->start([](TaskTest* t, Signal<int>* s) -> Task {
        int v = co_await twice(s);
        t->log.push_back("task " + std::to_string(v));
        // The timer is created when the signal fires, between two steps: the next step brings it
        // to 0.1, the one after to 0.2, past 0.15.
        co_await t->tree.create_timer(0.15).timeout;
        t->log.push_back("timer");
        co_await t->n->create_tween().tween_position(t->n, {5, 0}, 0.1f).set_trans(Trans::Quad);
        t->log.push_back("tween");
    }(this, &sig));
    step();
    // The emit resumes twice and through it the outer task before returning, so 42 is logged
    // without another step.
    sig.emit(21);
    EXPECT_EQ(log, (Log{"task 42"}));
    step();
    EXPECT_EQ(log.size(), 1u);
    step();
    EXPECT_EQ(log, (Log{"task 42", "timer"}));
    step();
    step();
    EXPECT_EQ(log.back(), "tween");
    EXPECT_EQ(n->task_count(), 0u);
}

TEST_F(TaskTest, ExceptionsReachTheAwaiterOrAreReported) {
    n->start([](TaskTest* t) -> Task {
        try {
            co_await fails();
        } catch (const std::runtime_error& e) {
            t->log.push_back(e.what());
        }
    }(this));
    // Both tasks fail in the same step, but the first catches its exception and adds nothing to
    // the count. Just the one that escapes is reported.
    int before = error_count();
    n->start([]() -> Task {
        co_await frames(1);
        throw std::runtime_error("escaped");
    }());
    EXPECT_NO_THROW(step());
    EXPECT_EQ(log, (Log{"broken"}));
    EXPECT_EQ(error_count(), before + 1);
    EXPECT_EQ(n->task_count(), 0u);
}

TEST_F(TaskTest, FreeingTheOwnerMidAwaitDestroysTheFrame) {
    struct Row {
        const char* name;
        std::function<Task(bool*, Signal<>*)> make;
    };
    // Declared outside the loop, so it outlives the nodes and can be checked for leftover waiters
    // after each row.
    Signal<> never;
    // The three ways a task can be suspended here: in the tree's waits, in a signal's list, and on
    // a child task that is itself waiting.
    const Row rows[] = {
        {"wait",
         [](bool* d, Signal<>*) -> Task {
             FrameGuard g{d};
             co_await wait(5.0);
         }},
        {"signal",
         [](bool* d, Signal<>* s) -> Task {
             FrameGuard g{d};
             co_await *s;
         }},
        {"child task",
         [](bool* d, Signal<>* s) -> Task {
             FrameGuard g{d};
             co_await [](Signal<>* s2) -> Task { co_await *s2; }(s);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        bool destroyed = false;
        Node* owner = tree.root()->add<Node>("owner");
        owner->start(r.make(&destroyed, &never));
        step();
        EXPECT_FALSE(destroyed);
        owner->queue_free();
        // queue_free takes effect at the end of this step. With the owner its task goes too, and
        // the task must take itself out of the list it was waiting in.
        step();
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(tree.waiting_task_count(), 0u);
        EXPECT_EQ(never.waiter_count(), 0u);
        never.emit(); // nobody left to resume
    }
}

TEST_F(TaskTest, CancelTaskEndsOnlyThatTask) {
    bool a = false, b = false;
    auto holder = [](bool* d) -> Task {
        FrameGuard g{d};
        co_await wait(9.0);
    };
    uint64_t ia = n->start(holder(&a));
    n->start(holder(&b));
    // The task is suspended, so its frame is destroyed inside the call. The id is then spent, and
    // a second cancel returns false.
    EXPECT_TRUE(n->cancel_task(ia));
    EXPECT_FALSE(n->cancel_task(ia));
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    n->cancel_tasks();
    EXPECT_TRUE(b);
    EXPECT_EQ(tree.waiting_task_count(), 0u);
}

TEST_F(TaskTest, HandlesReadNullOnceADroppedNodeIsBeingDestroyed) {
    struct Checker {
        Handle<Node> owner;
        bool* valid_at_end;
        // Runs while the frame is destroyed as part of the node's own destruction. Cleanup code in
        // a task may ask for its owner there, and must get null, not a half-destroyed node.
        ~Checker() { *valid_at_end = owner.is_valid(); }
    };
    // Starts as true, so false at the end also proves that the destructor ran.
    bool valid_at_end = true;
    Node* owner = tree.root()->add<Node>("owner");
    owner->start([](Handle<Node> h, bool* v) -> Task {
        Checker c{h, v};
        co_await wait(9.0);
    }(owner->handle(), &valid_at_end));
    tree.root()->remove_child(owner); // dropped at once, not through the tree's free
    EXPECT_FALSE(valid_at_end);
    EXPECT_EQ(tree.waiting_task_count(), 0u);
}

// A frame cannot be destroyed while its code is executing. Cancelling a running task therefore
// marks it, and the frame goes when it next suspends.
TEST_F(TaskTest, RunningTaskCancelledGoesAtItsNextSuspension) {
    struct Row {
        const char* name;
        std::function<void(TaskTest*, Node*)> cancel;
    };
    const Row rows[] = {
        {"cancels itself", [](TaskTest*, Node* owner) { owner->cancel_tasks(); }},
        {"frees its own node at once", [](TaskTest* t, Node* owner) { t->tree.root()->remove_child(owner); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        log.clear();
        bool destroyed = false;
        Node* owner = tree.root()->add<Node>("owner");
        Handle<Node> held = owner->handle();
        owner->start([](TaskTest* t, Node* o, std::function<void(TaskTest*, Node*)> cancel, bool* d) -> Task {
            FrameGuard g{d};
            co_await frames(1);
            // cancel, t and the guard are in the frame and remain usable afterwards, but o may
            // dangle from here on.
            cancel(t, o);
            t->log.push_back("runs on to the next wait");
            co_await wait(1.0);
            t->log.push_back("never");
        }(this, owner, r.cancel, &destroyed));
        step();
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(log, (Log{"runs on to the next wait"}));
        EXPECT_EQ(tree.waiting_task_count(), 0u);
        // In the first row the node is still alive and is removed here; in the second the handle
        // is already null.
        if (Node* o = held.get()) tree.root()->remove_child(o);
    }
}

TEST_F(TaskTest, WaiterCancelsTheTaskThatWokeIt) {
    Signal<> sig;
    // Passed to the waiter by address, because the emitting task is started after it and has no id
    // yet.
    uint64_t emitter = 0;
    bool destroyed = false;
    n->start([](TaskTest* t, Signal<>* s, uint64_t* victim) -> Task {
        co_await *s;
        t->log.push_back("woken");
        // The victim is not suspended at this point: it is further up the call stack, inside emit.
        // It must return from there, log "after emit" and go at its next co_await.
        t->n->cancel_task(*victim);
    }(this, &sig, &emitter));
    emitter = n->start([](TaskTest* t, Signal<>* s, bool* d) -> Task {
        FrameGuard g{d};
        co_await frames(1);
        s->emit();
        t->log.push_back("after emit");
        co_await frames(1);
        t->log.push_back("never");
    }(this, &sig, &destroyed));
    step();
    // A further step would resume the victim and log "never" if its last wait had been registered
    // after all.
    step();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(log, (Log{"woken", "after emit"}));
    EXPECT_EQ(n->task_count(), 0u);
}
