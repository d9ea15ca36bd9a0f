// One physics step of the whole game scene on the factory level with all six party members, the
// companions told to wait: the members' own steps, the scene's rules and the world's tick.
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

void BM_GameStepFactorySixMembers(benchmark::State& state) {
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
        if (Pexo* p = h.get(); p && !p->controlled && p->ai) p->ai->mode = "wait";
    // Settle on the floor first.
    for (int i = 0; i < 30; ++i)
        tree.physics_tick(DT);

    std::vector<double> us;
    int tick = 0;
    for (auto _ : state) {
        // The controlled member runs back and forth and jumps now and then.
        if (tick % 120 == 0) {
            bool right = (tick / 120) % 2 == 0;
            input.action_release(right ? "move_left" : "move_right");
            input.action_press(right ? "move_right" : "move_left");
        }
        if (tick % 50 == 0) input.action_press("jump");
        if (tick % 50 == 20) input.action_release("jump");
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
    state.counters["members"] = static_cast<double>(game->pexos.size());
}
BENCHMARK(BM_GameStepFactorySixMembers)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
