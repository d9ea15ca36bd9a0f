// One physics step of the whole game scene on the factory level with all six party members: the
// members' own steps, the companion brains, the scene's rules and the world's tick. The leader runs
// back and forth and jumps now and then; the others wait, or follow (then every brain asks its
// terrain questions each step).
#include <benchmark/benchmark.h>

#include "game/companion_ai.h"
#include "game/pexo.h"
#include "scene_bench.h"

namespace {

using namespace pexo;
using namespace pexo::bench;

const Json SIX = Json::array({"orig", "tech", "sport", "power", "mini", "chaos"});

void run_factory(benchmark::State& state, const char* mode, int run_ticks, int jump_every, int jump_hold) {
    BenchScene s("factory", SIX);
    for (auto& [k, h] : s.game->pexos)
        if (Pexo* p = h.get(); p && !p->controlled && p->ai) p->ai->mode = mode;
    s.settle();
    std::vector<double> us;
    int tick = 0;
    for (auto _ : state) {
        if (tick % run_ticks == 0) {
            bool right = (tick / run_ticks) % 2 == 0;
            s.input.action_release(right ? "move_left" : "move_right");
            s.input.action_press(right ? "move_right" : "move_left");
        }
        if (tick % jump_every == 0) s.input.action_press("jump");
        if (tick % jump_every == jump_hold) s.input.action_release("jump");
        s.timed_step(us);
        ++tick;
    }
    report_steps(state, us);
    state.counters["members"] = static_cast<double>(s.game->pexos.size());
}

void BM_GameStepFactorySixMembers(benchmark::State& state) {
    run_factory(state, "wait", 120, 50, 20);
}
BENCHMARK(BM_GameStepFactorySixMembers)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The leader runs 4 s each way, so the others walk, stop at edges, jump and catch up.
void BM_GameStepFactorySixFollowing(benchmark::State& state) {
    run_factory(state, "follow", 240, 45, 25);
}
BENCHMARK(BM_GameStepFactorySixFollowing)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
