/*
 * Checks the life of nodes in a tree: hook order, adding and freeing in the middle of a step,
 * deferred work, handles, pause modes, groups and inherited drawing state. Probe nodes write each
 * hook to a shared log, and the tests compare that log, or one kind of entry from it, with the
 * expected order. A step is a physics tick, a frame and the end of the frame; queued frees, root
 * changes and deferred calls take effect only in that last part, so several tests call the parts
 * separately to look in between.
 */
#include "engine/tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/node.h"

using namespace pexo;

namespace {

using Log = std::vector<std::string>;

// Records its hooks into a shared log; on_process runs extra code inside the frame step.
struct Probe : Node {
    Log* log;
    // Left empty by default; tests set it to change the tree while the walk over the nodes is
    // still under way.
    std::function<void(Probe&)> on_process;
    Probe(std::string name, Log* l) : Node(std::move(name)), log(l) {}
    void enter_tree() override { log->push_back("enter " + name()); }
    void ready() override { log->push_back("ready " + name()); }
    void exit_tree() override { log->push_back("exit " + name()); }
    void physics_process(float) override { log->push_back("phys " + name()); }
    void process(float) override {
        log->push_back("proc " + name());
        if (on_process) on_process(*this);
    }
};

struct TreeTest : ::testing::Test {
    Log log; // outlives the tree: exit hooks write to it
    Tree tree;

    Probe* probe(Node* parent, const std::string& name) { return parent->add<Probe>(name, &log); }
    void step() {
        tree.physics_tick(1.0f / 60);
        tree.frame(1.0f / 60);
        tree.end_of_frame();
    }
    // Keeps the entries that start with prefix and strips it, so with the prefix "proc " a log of
    // "phys a", "proc a" gives just "a". The prefixes carry their trailing space so that bare node
    // names remain.
    Log only(const std::string& prefix) const {
        Log out;
        for (const auto& l : log)
            if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
        return out;
    }
};

} // namespace

TEST_F(TreeTest, HooksRunInPreOrderAndReadyAfterChildren) {
    auto sub = std::make_unique<Probe>("a", &log);
    // Builds a with children b and d, and c under b, while a is still detached.
    probe(probe(sub.get(), "b"), "c");
    probe(sub.get(), "d");
    EXPECT_TRUE(log.empty()); // nothing happens outside a tree
    tree.root()->add_child(std::move(sub));
    probe(tree.root(), "e");
    // Entering goes parent first, so a hook can count on its ancestors being in the tree. Ready
    // goes children first: c before b, then d, and a once its whole subtree is done. The node e
    // comes last in both because it is added afterwards.
    EXPECT_EQ(only("enter "), (Log{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(only("ready "), (Log{"c", "b", "d", "a", "e"}));
    log.clear();
    step();
    EXPECT_EQ(only("phys "), (Log{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(only("proc "), (Log{"a", "b", "c", "d", "e"}));
}

TEST_F(TreeTest, ReadyRunsOnceAcrossReentry) {
    Probe* a = probe(tree.root(), "a");
    // remove_child hands ownership back, and keeping it in held is what keeps a alive for the
    // second entry.
    std::unique_ptr<Node> held = tree.root()->remove_child(a);
    ASSERT_EQ(held.get(), a);
    EXPECT_FALSE(a->is_inside_tree());
    tree.root()->add_child(std::move(held));
    // The second entry logs "enter a" but no second "ready a".
    EXPECT_EQ(log, (Log{"enter a", "ready a", "exit a", "enter a"}));
    EXPECT_EQ(tree.root()->add_child(nullptr), nullptr);
}

TEST_F(TreeTest, NodesAddedOrFreedDuringAStep) {
    Probe* a = probe(tree.root(), "a");
    Probe* b = probe(tree.root(), "b");
    Probe* c = probe(tree.root(), "c");
    Handle<Node> hc = c->handle();
    bool done = false;
    a->on_process = [&](Probe&) {
        // Lets the changes happen in the first frame only; without it the second step would use b
        // and c after they are gone.
        if (std::exchange(done, true)) return;
        probe(tree.root(), "late");   // joins from the next frame
        b->queue_free();              // skipped already in this frame
        tree.root()->remove_child(c); // destroyed at once: the walk must not touch it
    };
    log.clear();
    step();
    EXPECT_FALSE(hc.is_valid());
    // The walk had b, c and the new node still ahead of it when a changed the tree, and none of
    // them may run in this frame.
    EXPECT_EQ(only("proc "), (Log{"a"}));
    log.clear();
    step();
    EXPECT_EQ(only("proc "), (Log{"a", "late"}));
    // The root, a and late remain; b went at the end of the first step.
    EXPECT_EQ(tree.node_count(), 3u);
}

TEST_F(TreeTest, QueueFreeWaitsForTheEndOfTheFrame) {
    Probe* a = probe(tree.root(), "a");
    probe(a, "b");
    Handle<Node> ha = a->handle();
    a->queue_free();
    // Queuing twice must be harmless: the node is still freed once, with one exit entry.
    a->queue_free();
    EXPECT_TRUE(a->is_queued_for_deletion());
    EXPECT_TRUE(ha.is_valid());
    log.clear();
    tree.frame(0.1f);
    EXPECT_EQ(only("proc "), (Log{"b"})); // only the queued node itself stops
    tree.end_of_frame();
    EXPECT_FALSE(ha.is_valid());
    // Leaving runs children first, the reverse of entering, so b can still rely on its parent in
    // its exit hook.
    EXPECT_EQ(only("exit "), (Log{"b", "a"}));
    // The count includes the root, so 1 means an otherwise empty tree.
    EXPECT_EQ(tree.node_count(), 1u);

    // a node queued before it enters the tree is freed at the end of its first frame there
    auto loose = std::make_unique<Probe>("loose", &log);
    loose->queue_free();
    Handle<Node> hl = tree.root()->add_child(std::move(loose))->handle();
    tree.end_of_frame();
    EXPECT_FALSE(hl.is_valid());
}

TEST_F(TreeTest, ChildAddedByAnExitHookLeavesWithItsParent) {
    struct Spawner : Node {
        Node* spawned = nullptr;
        using Node::Node;
        // Adds a child while its own subtree is leaving, when the walk over the children may
        // already be past. The new node must not stay behind marked as inside the tree or counted
        // by it.
        void exit_tree() override { spawned = add<Node>("late"); }
    };
    auto* s = tree.root()->add<Spawner>("s");
    // Keeping the owner is needed here, since s is read after the removal.
    std::unique_ptr<Node> held = tree.root()->remove_child(s);
    ASSERT_NE(s->spawned, nullptr);
    EXPECT_FALSE(s->spawned->is_inside_tree());
    EXPECT_EQ(tree.node_count(), 1u);
}

TEST_F(TreeTest, FreeingTheRootLeavesAnEmptyRoot) {
    probe(tree.root(), "a");
    // The tree keeps a usable root at any time: freeing it drops its children, but root() must not
    // become null.
    tree.root()->queue_free();
    tree.end_of_frame();
    ASSERT_NE(tree.root(), nullptr);
    EXPECT_EQ(tree.root()->child_count(), 0u);
    EXPECT_EQ(tree.node_count(), 1u);
}

TEST_F(TreeTest, SetRootInsideAStepWaitsForTheEndOfTheFrame) {
    Probe* a = probe(tree.root(), "a");
    Node* old_root = tree.root();
    // This lambda is stored in a, which sits under the old root, so an immediate swap would pull
    // down the node whose code is running. Inside the step root() therefore still gives the old
    // one.
    a->on_process = [&](Probe&) {
        auto next = std::make_unique<Node>("next");
        tree.set_root(std::move(next));
        EXPECT_EQ(tree.root(), old_root);
    };
    step();
    EXPECT_EQ(tree.root()->name(), "next");
    // The old subtree gets its exit hooks when it is replaced.
    EXPECT_NE(std::find(log.begin(), log.end(), "exit a"), log.end());
}

TEST_F(TreeTest, DeferredCallsRunAtTheEndOfTheFrameInOrder) {
    Log calls;
    Probe* a = probe(tree.root(), "a");
    tree.call_deferred([&] {
        calls.push_back("1");
        // A call queued while the queue is being run waits for the next end of frame, so a call
        // that requeues itself cannot keep one frame from ending.
        tree.call_deferred([&] { calls.push_back("later"); });
    });
    // A call tied to a handle runs only if that object is still alive when its turn comes; an
    // empty handle, as in the call that pushes "3", means no such condition.
    tree.call_deferred(a->handle(), [&] { calls.push_back("owned"); });
    tree.call_deferred(a->handle(), [&] { calls.push_back("2"); });
    a->queue_free(); // frees go first, so the owned calls are dropped
    tree.call_deferred({}, [&] { calls.push_back("3"); });
    tree.frame(0.1f);
    EXPECT_TRUE(calls.empty());
    tree.end_of_frame();
    EXPECT_EQ(calls, (Log{"1", "3"}));
    tree.end_of_frame();
    EXPECT_EQ(calls, (Log{"1", "3", "later"}));
}

TEST_F(TreeTest, HandlesNeverRevive) {
    Handle<Node> old;
    {
        Node gone("gone");
        old = gone.handle();
        EXPECT_EQ(old.get(), &gone);
    }
    EXPECT_FALSE(old.is_valid());
    // Null and invalid differ: a null handle holds no object, while this one did and outlived it.
    EXPECT_FALSE(old.is_null());
    // the freed slot is reused by the next object, the old handle still reads null
    Node next("next");
    // The same slot index with a different outcome shows that a handle needs more than the index
    // to match its object.
    EXPECT_EQ(next.slot_index(), old.raw_index());
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(next.handle().get(), &next);
    // The object is a plain Node, so asking for a Probe handle gives null and not a wrongly typed
    // one.
    Handle<Probe> typed = next.handle_as<Probe>();
    EXPECT_TRUE(typed.is_null());
    EXPECT_FALSE(Handle<Node>().is_valid());
}

TEST_F(TreeTest, ProcessModesUnderPause) {
    struct Row {
        ProcessMode parent, child;
        bool paused, runs;
    };
    using P = ProcessMode;
    // A child's own mode decides unless it is Inherit, in which case the parent's does. That is
    // why an Always child runs under a Disabled parent even when paused, while an Inherit child
    // there does not run even unpaused. Inherit all the way up acts like Pausable.
    const Row rows[] = {
        {P::Inherit, P::Inherit, false, true},  {P::Inherit, P::Inherit, true, false},
        {P::Always, P::Inherit, true, true},    {P::Always, P::Pausable, true, false},
        {P::Pausable, P::Always, true, true},   {P::Disabled, P::Inherit, false, false},
        {P::Disabled, P::Always, true, true},   {P::Inherit, P::Disabled, false, false},
        {P::Pausable, P::Inherit, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.parent) << "/" << int(r.child) << " paused " << r.paused);
        Log l;
        Tree t;
        Node* parent = t.root()->add<Node>("p");
        parent->process_mode = r.parent;
        Probe* child = parent->add<Probe>("c", &l);
        child->process_mode = r.child;
        t.paused = r.paused;
        t.physics_tick(0.1f);
        t.frame(0.1f);
        EXPECT_EQ(child->can_process(), r.runs);
        EXPECT_EQ(l.size(), r.runs ? 4u : 2u); // enter, ready, then phys and proc or nothing
    }
}

TEST_F(TreeTest, GroupsFollowTheTreeAndGroupCallsSurviveFrees) {
    Node* a = tree.root()->add<Node>("a");
    Node* b = tree.root()->add<Node>("b");
    Node* c = tree.root()->add<Node>("c");
    for (Node* n : {a, b, c})
        n->add_to_group("foes");
    // Joining twice must not list the node twice, or the group call would visit a two times.
    a->add_to_group("foes");
    Log called;
    tree.call_group("foes", [&](Node& n) {
        called.push_back(n.name());
        // Destroys b after the call over the group has begun, so the loop has to notice that the
        // node is gone before it reaches it.
        if (&n == a) tree.root()->remove_child(b); // dropped at once
    });
    EXPECT_EQ(called, (Log{"a", "c"}));
    EXPECT_EQ(tree.nodes_in_group("foes"), (std::vector<Node*>{a, c}));

    std::unique_ptr<Node> held = tree.root()->remove_child(c);
    EXPECT_EQ(tree.nodes_in_group("foes"), (std::vector<Node*>{a}));
    EXPECT_TRUE(c->is_in_group("foes")); // membership travels with the node
    tree.root()->add_child(std::move(held));
    a->remove_from_group("foes");
    EXPECT_EQ(tree.nodes_in_group("foes"), (std::vector<Node*>{c}));
    // An unknown group is simply empty, so the callback is not run.
    tree.call_group("nobody", [&](Node&) { FAIL(); });
}

TEST_F(TreeTest, GlobalTransformsColoursZAndVisibility) {
    Node* p = tree.root()->add<Node>("p");
    p->position = {100, 0};
    p->rotation = PI / 2;
    p->scale = {2, 2};
    Node* c = p->add<Node>("c");
    c->position = {10, 0};
    // The local (10, 0) is scaled to (20, 0), turned by 90 degrees to (0, 20) and moved by (100,
    // 0), giving (100, 20).
    Vec2 g = c->global_position();
    EXPECT_NEAR(g.x, 100.0f, 1e-4f);
    EXPECT_NEAR(g.y, 20.0f, 1e-4f);
    Vec2 back = c->to_local(c->to_global({3, -7}));
    EXPECT_NEAR(back.x, 3.0f, 1e-4f);
    EXPECT_NEAR(back.y, -7.0f, 1e-4f);
    // Solves for the local position under the parent's transform: the offset (-50, 50) turned back
    // is (50, 50), and halved it is (25, 25).
    c->set_global_position({50, 50});
    EXPECT_NEAR(c->global_position().x, 50.0f, 1e-4f);
    EXPECT_NEAR(c->global_position().y, 50.0f, 1e-4f);

    p->modulate = Color(0.5f, 1, 1, 0.5f);
    p->self_modulate = Color(0, 0, 0, 0); // p only
    c->modulate = Color(1, 0.5f, 1, 1);
    c->self_modulate = Color(1, 1, 0.5f, 1);
    // modulate multiplies down the tree, so red is 0.5 * 1 and green 1 * 0.5. The parent's
    // all-zero self_modulate must not reach the child; only the child's own enters its draw
    // colour.
    EXPECT_EQ(c->global_modulate(), Color(0.5f, 0.5f, 1, 0.5f));
    EXPECT_EQ(c->draw_modulate(), Color(0.5f, 0.5f, 0.5f, 0.5f));

    p->z_index = 3;
    c->z_index = -1;
    // Relative z adds up, 3 + -1 = 2; with z_as_relative off, the node's own -1 stands alone.
    EXPECT_EQ(c->global_z_index(), 2);
    c->z_as_relative = false;
    EXPECT_EQ(c->global_z_index(), -1);
    Node* d = p->add<Node>("d");
    Node* e = p->add<Node>("e");
    e->z_index = -1;
    // Sorted by z from low to high. c and e tie at -1 and keep the order in which they were added;
    // d follows with 0.
    EXPECT_EQ(p->children_by_z(), (std::vector<Node*>{c, e, d}));

    p->visible = false;
    // Hiding a parent leaves the child's own flag alone, so showing the parent again restores what
    // the child had.
    EXPECT_TRUE(c->visible);
    EXPECT_FALSE(c->is_visible_in_tree());
    EXPECT_EQ(tree.root()->get_node("p/d"), d);
    EXPECT_EQ(d->get_node("../e"), e);
    EXPECT_EQ(tree.root()->get_node("p/zz"), nullptr);
}
