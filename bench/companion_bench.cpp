// One physics step of the game scene on the factory level with all six party members following the
// controlled one: every companion brain asks its terrain questions each step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/game_manager.h"
#include "core/input_manager.h"
#include "engine/input.h"
#include "engine/tree.h"
#include "game/companion_ai.h"
#include "game/game.h"
#include "game/pexo.h"

namespace {

using namespace pexo;

constexpr float DT = 1.0f / 60.0f;

void BM_GameStepFactorySixFollowing(benchmark::State& state) {
    Input input;
    InputManager actions(input);
    Tree tree;
    auto g = std::make_unique<Game>();
    Json s = GameManager::new_state();
    s["area"] = "factory";
    s["unlocked"] = Json::array({"orig", "tech", "sport", "power", "mini", "chaos"});
    s["active"] = "orig";
    g->state() = s;
    Game* game = g.get();
    tree.set_root(std::move(g));
    for (auto& [k, h] : game->pexos)
        if (Pexo* p = h.get(); p && p->ai) p->ai->mode = "follow";
    for (int i = 0; i < 30; ++i)
        tree.physics_tick(DT);

    std::vector<double> us;
    int tick = 0;
    for (auto _ : state) {
        // The leader runs 4 s each way, so the others walk, stop at edges, jump and catch up.
        if (tick % 240 == 0) {
            bool right = (tick / 240) % 2 == 0;
            input.action_release(right ? "move_left" : "move_right");
            input.action_press(right ? "move_right" : "move_left");
        }
        if (tick % 45 == 0) input.action_press("jump");
        if (tick % 45 == 25) input.action_release("jump");
        input.begin_physics_tick();
        auto t0 = std::chrono::steady_clock::now();
        tree.physics_tick(DT);
        auto t1 = std::chrono::steady_clock::now();
        input.end_physics_tick();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        ++tick;
        tree.end_of_frame();
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    }
}
BENCHMARK(BM_GameStepFactorySixFollowing)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
