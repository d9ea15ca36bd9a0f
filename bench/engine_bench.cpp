// Per-frame costs of the object tree, signals, task waits and tweens.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/signal.h"
#include "engine/task.h"
#include "engine/tree.h"
#include "engine/tween.h"

namespace {

using namespace pexo;

// Sets up a load outside the timed loop and then times one repeated step over it: whole tree
// frames with spinning nodes, signal emits, waiting tasks or running tweens. The loads keep their
// size while they run, since the tasks never return and the tweens loop without end. The
// benchmarks that run tree frames call end_of_frame last in each iteration. Items are reported as
// iterations times the argument, so runs of different sizes compare per node, listener, task or
// tween.
struct Spinner : Node {
    float angle = 0.0f;
    void process(float dt) override { angle += dt; }
    void physics_process(float dt) override { position.x += dt; }
};

// A level-like shape: groups of 10 under 4 layers.
void build_tree(Tree& tree, int count) {
    Node* layers[4];
    for (Node*& l : layers)
        l = tree.root()->add<Node>("layer");
    // Set before its first use, because i = 0 takes the branch that makes a group. The Spinner
    // heading a group counts as one of its ten: a count of 2000 gives 200 groups, 50 under each
    // layer, and i = 25 lands in the group made at i = 20, under layers[2].
    Node* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0)
            group = layers[(i / 10) % 4]->add<Spinner>();
        else
            group->add<Spinner>();
    }
}

void BM_TreeFrame(benchmark::State& state) {
    set_log_quiet(true);
    Tree tree;
    build_tree(tree, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tree.physics_tick(1.0f / 60);
        tree.frame(1.0f / 60);
        tree.end_of_frame();
    }
    state.counters["nodes"] = static_cast<double>(tree.node_count());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TreeFrame)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_SignalEmit(benchmark::State& state) {
    Tree tree;
    Signal<int> sig;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        Node* n = tree.root()->add<Node>();
        // All listeners add to the same sum, so with 100 of them one emit of 1 raises it by 100.
        sig.connect(n->handle(), [&sum](int v) { sum += v; });
    }
    for (auto _ : state) {
        sig.emit(1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SignalEmit)->Arg(1)->Arg(100);

Task wait_forever_in_frames() {
    for (;;)
        co_await frames(1);
}

// Every task resumes once per frame and waits again.
void BM_WaitingTasks(benchmark::State& state) {
    Tree tree;
    Node* owner = tree.root()->add<Node>();
    for (int i = 0; i < state.range(0); ++i)
        owner->start(wait_forever_in_frames());
    for (auto _ : state) {
        tree.frame(1.0f / 60);
        tree.end_of_frame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WaitingTasks)->Arg(10000)->Unit(benchmark::kMicrosecond);

Task await_signal_forever(Signal<>* s) {
    for (;;)
        co_await *s;
}

void BM_SignalWaiters(benchmark::State& state) {
    Tree tree;
    Signal<> sig;
    Node* owner = tree.root()->add<Node>();
    for (int i = 0; i < state.range(0); ++i)
        owner->start(await_signal_forever(&sig));
    // No tree frame runs in this loop, so the measured time is that of emit alone.
    for (auto _ : state)
        sig.emit();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SignalWaiters)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Tweens that loop forever, so the count stays put.
void BM_RunningTweens(benchmark::State& state) {
    Tree tree;
    for (int i = 0; i < state.range(0); ++i) {
        Node* n = tree.root()->add<Node>();
        auto& tw = n->create_tween().set_loops(0);
        tw.tween_position(n, {100, 50}, 1.0f).set_trans(Trans::Sine);
        tw.parallel().tween_opacity(n, 0.0f, 0.5f);
        tw.tween_scale(n, {2, 2}, 0.5f).set_trans(Trans::Elastic).set_ease(Ease::Out);
    }
    for (auto _ : state) {
        tree.frame(1.0f / 60);
        tree.end_of_frame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
