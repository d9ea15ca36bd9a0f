/*
 * Checks how signals deliver to connected handlers and to waiting coroutines, above all when a
 * callback changes the very thing being walked. Emitter and listener are nodes in one tree, so
 * removing either one ends what hangs on it, and deferred calls wait in the tree until
 * end_of_frame. Handlers and waiters here disconnect, cancel or destroy each other in the middle
 * of an emit, and the recorded order shows who was still reached. The last test drives the list of
 * waiters directly, without a signal.
 */
#include "engine/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/task.h"
#include "engine/tree.h"

using namespace pexo;

namespace {

struct Emitter : Node {
    Signal<int, std::string> fired;
    Signal<> poke;
    using Node::Node;
};

// The tree owns both nodes, and the raw pointers dangle after remove_child. tree has to be
// declared first because the other two initialisers use it.
struct SignalTest : ::testing::Test {
    Tree tree;
    Emitter* em = tree.root()->add<Emitter>("em");
    Node* listener = tree.root()->add<Node>("listener");
};

} // namespace

TEST_F(SignalTest, HandlersGetArgumentsInConnectOrderUntilDisconnected) {
    std::vector<std::string> got;
    // An empty handle means no receiver: the connection lasts until it is disconnected or the
    // signal goes.
    Connection first =
        em->fired.connect({}, [&](int n, std::string s) { got.push_back(s + std::to_string(n)); });
    em->fired.connect(listener->handle(), [&](int, std::string s) { got.push_back("L" + s); });
    em->fired.emit(1, "a");
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "La"}));
    EXPECT_TRUE(first.connected());
    first.disconnect();
    // Disconnecting twice is allowed and changes nothing.
    first.disconnect();
    EXPECT_FALSE(first.connected());
    em->fired.emit(2, "b");
    EXPECT_EQ(got.back(), "Lb");
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(SignalTest, ConnectionDiesWithEitherEnd) {
    int calls = 0;
    Connection c = em->poke.connect(listener->handle(), [&] { ++calls; });
    // Removes and destroys the listener at once, so the connection must already be gone without
    // waiting for the end of the frame.
    tree.root()->remove_child(listener); // receiver gone
    EXPECT_FALSE(c.connected());
    EXPECT_FALSE(em->poke.has_connections());
    em->poke.emit();
    EXPECT_EQ(calls, 0);

    Connection d = em->poke.connect({}, [&] { ++calls; });
    tree.root()->remove_child(em); // signal gone
    EXPECT_FALSE(d.connected());
    d.disconnect(); // harmless
}

TEST_F(SignalTest, EmitSurvivesHandlersThatFreeTheSignalOrOtherHandlers) {
    std::vector<int> order;
    // Declared ahead of the first handler, which captures it by reference, and filled in once the
    // third handler is connected.
    Connection third;
    em->poke.connect({}, [&] {
        order.push_back(1);
        // The third handler was connected when the emit began, but is disconnected before its turn
        // and must be skipped.
        third.disconnect();
    });
    em->poke.connect({}, [&] { order.push_back(2); });
    third = em->poke.connect({}, [&] { order.push_back(3); });
    em->poke.emit();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // a handler that destroys the emitting node (and with it the signal) stops the emit
    order.clear();
    em->poke.disconnect_all();
    em->poke.connect({}, [&] {
        order.push_back(1);
        // After this line em dangles, and emit is still running inside the destroyed signal. It
        // must return without touching its members or calling the next handler.
        tree.root()->remove_child(em);
    });
    em->poke.connect({}, [&] { order.push_back(2); });
    em->poke.emit();
    EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST_F(SignalTest, ThrowingHandlerIsReportedAndOthersStillRun) {
    int before = error_count();
    bool second = false;
    em->poke.connect({}, [] { throw std::runtime_error("boom"); });
    em->poke.connect({}, [&] { second = true; });
    EXPECT_NO_THROW(em->poke.emit());
    EXPECT_TRUE(second);
    // One error for the one exception, which is reported and does not reach the caller of emit.
    EXPECT_EQ(error_count(), before + 1);
}

TEST_F(SignalTest, OneShotAndDeferredConnections) {
    std::vector<std::string> got;
    Connection once = em->fired.connect(
        {}, [&](int n, std::string) { got.push_back("once" + std::to_string(n)); }, ConnectFlags::OneShot);
    em->fired.connect(
        listener->handle(), [&](int n, std::string s) { got.push_back("late" + s + std::to_string(n)); },
        ConnectFlags::Deferred);
    // Spent by the first emit like any one-shot, yet its queued call must still run at the end of
    // the frame.
    Connection both = em->fired.connect(
        listener->handle(), [&](int n, std::string) { got.push_back("both" + std::to_string(n)); },
        ConnectFlags::OneShot | ConnectFlags::Deferred);
    {
        std::string temp = "x";
        em->fired.emit(1, temp); // the deferred call keeps its own copy
    }
    EXPECT_FALSE(once.connected());
    EXPECT_FALSE(both.connected());
    EXPECT_EQ(got, (std::vector<std::string>{"once1"}));
    em->fired.emit(2, "y");
    tree.end_of_frame();
    // Queued calls run in the order they were emitted, each with its own arguments. The second
    // emit adds just "latey2", as both one-shots are used up.
    EXPECT_EQ(got, (std::vector<std::string>{"once1", "latex1", "both1", "latey2"}));

    // a receiver freed before the end of the frame gets no deferred call
    got.clear();
    em->fired.emit(3, "z");
    // The call is queued before the node is marked for freeing, and both fall due in the same
    // end_of_frame.
    listener->queue_free();
    tree.end_of_frame();
    EXPECT_TRUE(got.empty());
}

TEST_F(SignalTest, DisconnectCancelsAQueuedDeferredCall) {
    // With OneShot the emit has already used up the connection, but an explicit disconnect must
    // still reach the call waiting in the queue.
    for (ConnectFlags flags : {ConnectFlags::Deferred, ConnectFlags::Deferred | ConnectFlags::OneShot}) {
        int calls = 0;
        Connection c = em->poke.connect(
            listener->handle(), [&] { ++calls; }, flags);
        em->poke.emit();
        c.disconnect();
        tree.end_of_frame();
        EXPECT_EQ(calls, 0) << unsigned(flags);
    }
}

TEST_F(SignalTest, WaitersThatDestroyEachOtherDuringEmit) {
    std::vector<int> resumed;
    uint64_t ids[3] = {};
    // A coroutine lambda without captures: its parameters are copied into the frame and stay valid
    // after a suspension, whereas captures would live in the closure object.
    auto waiter = [](Signal<int, std::string>* s, std::vector<int>* out, int me,
                     std::function<void()> after) -> Task {
        auto [n, text] = co_await *s;
        out->push_back(me * 10 + n);
        if (after) after();
    };
    // the first waiter cancels the second one, which was also waiting
    ids[0] = listener->start(waiter(&em->fired, &resumed, 1, [&] { listener->cancel_task(ids[1]); }));
    ids[1] = listener->start(waiter(&em->fired, &resumed, 2, nullptr));
    ids[2] = listener->start(waiter(&em->fired, &resumed, 3, nullptr));
    EXPECT_EQ(em->fired.waiter_count(), 3u);
    em->fired.emit(5, "go");
    // The value 5 gives 1 * 10 + 5 = 15 and 3 * 10 + 5 = 35. The second waiter is cancelled before
    // its turn, and the walk has to go on past the gap to the third.
    EXPECT_EQ(resumed, (std::vector<int>{15, 35}));
    EXPECT_EQ(listener->task_count(), 0u);
    EXPECT_EQ(em->fired.waiter_count(), 0u);
}

TEST_F(SignalTest, WaiterThatFreesTheSignalDuringEmit) {
    std::vector<int> resumed;
    auto waiter = [](Signal<>* s, std::vector<int>* out, int me, std::function<void()> after) -> Task {
        co_await *s;
        out->push_back(me);
        if (after) after();
    };
    listener->start(waiter(&em->poke, &resumed, 1, [&] { tree.root()->remove_child(em); }));
    listener->start(waiter(&em->poke, &resumed, 2, nullptr));
    em->poke.emit();
    EXPECT_EQ(resumed, (std::vector<int>{1}));
    // the second waiter is left suspended and goes with its node
    EXPECT_EQ(listener->task_count(), 1u);
    // Destroys the suspended frame after the signal it waited on has gone, so the waiter must no
    // longer point into that signal's list.
    tree.root()->remove_child(listener);
}

TEST(SignalWaitList, HolesAreSqueezedOutEvenWithoutAWalk) {
    // The list stores its own address and the slot number in each waiter, so a waiter can remove
    // itself without a search. Squeezing out holes has to update wait_index in the waiters that
    // move.
    struct W {
        void* wait_list = nullptr;
        size_t wait_index = 0;
    };
    // Sized once and never grown, because the list holds pointers to the elements.
    std::vector<W> ws(300);
    WaitList<W> list;
    for (W& w : ws)
        list.add(&w);
    for (size_t i = 0; i + 1 < ws.size(); ++i)
        list.remove(&ws[i]);
    EXPECT_EQ(list.live(), 1u);
    // size counts slots including holes, live just the waiters. Without squeezing, 299 removals
    // would leave 300 slots for one waiter.
    EXPECT_LT(list.size(), 40u);
    // the survivor keeps a valid place and can still leave
    list.remove(&ws.back());
    EXPECT_EQ(list.live(), 0u);
    EXPECT_EQ(ws.back().wait_list, nullptr);

    // during a walk nothing moves under the walker
    for (W& w : ws)
        list.add(&w);
    // From here to end_walk a removal leaves a hole, so a position held by the walker stays
    // meaningful. The holes are dropped when the walk ends.
    list.begin_walk();
    size_t n = list.size();
    for (size_t i = 0; i < ws.size(); ++i)
        list.remove(&ws[i]);
    EXPECT_EQ(list.size(), n);
    list.end_walk();
    EXPECT_EQ(list.size(), 0u);
}
