// One frame of each minigame at 1280 x 720: the panel's own step plus drawing its field, with a round
// kept busy (balls in the air, guests at the counter, jumps and lane changes); median and p99 frame
// times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

#include "engine/gfx/canvas.h"
#include "engine/gfx/offscreen_context.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/renderer.h"
#include "engine/tree.h"
#include "engine/ui/control.h"
#include "minigame_play.h"
#include "scene_bench.h"

namespace {

using namespace pexo;

// Runs a minigame panel alone in a tree and measures its frame step and drawing together. The
// shared template takes two callbacks: one starts a round, the other feeds it input each frame.
// Only the tree's frame and the draw into an offscreen target are inside the timed span, and
// report_steps turns the collected durations into counters.
constexpr int W = 1280, H = 720;

template <class T>
void run_frames(benchmark::State& state, const std::function<void(T&)>& start,
                const std::function<void(T&, int)>& play) {
    // Each panel type has its own instantiation, so this context is made once per type and
    // survives when the library calls the benchmark again with more iterations.
    static OffscreenContext gl;
    if (!gl.ok()) return state.SkipWithError("no GL context");
    Control::set_viewport_size({W, H});
    Tree tree;
    T* panel = tree.root()->add<T>();
    tree.frame(bench::DT);
    start(*panel);
    RenderTarget target(W, H);
    Canvas canvas;
    Renderer r;
    std::vector<double> us;
    int frame = 0;
    for (auto _ : state) {
        // A finished round restarts before play and outside the timed span. The frame count runs
        // on, so play keeps its rhythm across rounds.
        if (!panel->running()) start(*panel);
        play(*panel, frame++);
        auto t0 = std::chrono::steady_clock::now();
        tree.frame(bench::DT);
        canvas.begin(target);
        canvas.clear({0, 0, 0, 1});
        r.draw_root(tree.root(), canvas, Transform2D());
        canvas.end();
        (void)canvas.read_pixels(0, 0, 1, 1);
        // The clock stops after the one-pixel read-back, which needs the drawn image, so waiting
        // for the drawing is counted too.
        auto t1 = std::chrono::steady_clock::now();
        tree.end_of_frame();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    bench::report_steps(state, us);
}

void BM_BasketFrame(benchmark::State& state) {
    run_frames<BasketGame>(
        state, [](BasketGame& b) { b.start(20); }, [](BasketGame& b, int frame) { bench::play(b, frame); });
}
BENCHMARK(BM_BasketFrame)->Unit(benchmark::kMicrosecond);

void BM_CafeFrame(benchmark::State& state) {
    run_frames<CafeGame>(
        state, [](CafeGame& c) { c.start(1000, 7); }, [](CafeGame& c, int frame) { bench::play(c, frame); });
}
BENCHMARK(BM_CafeFrame)->Unit(benchmark::kMicrosecond);

void BM_SledFrame(benchmark::State& state) {
    run_frames<SledGame>(
        state, [](SledGame& s) { s.start(SledGame::DEFAULT_SEED); },
        [](SledGame& s, int frame) { bench::play(s, frame); });
}
BENCHMARK(BM_SledFrame)->Unit(benchmark::kMicrosecond);

void BM_RaftFrame(benchmark::State& state) {
    run_frames<RaftGame>(
        state, [](RaftGame& r) { r.start(RaftGame::DEFAULT_SEED); },
        [](RaftGame& r, int frame) { bench::play(r, frame); });
}
BENCHMARK(BM_RaftFrame)->Unit(benchmark::kMicrosecond);

} // namespace
