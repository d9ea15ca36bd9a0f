#pragma once
// Shared pieces of the game-scene benchmarks: a scene built from the state the way the game builds it,
// one timed physics step, and the median and p99 step times as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "core/game_manager.h"
#include "core/input_manager.h"
#include "engine/input.h"
#include "engine/tree.h"
#include "game/game.h"
#include "ui/ui_manager.h"

namespace pexo::bench {

constexpr float DT = 1.0f / 60.0f;

struct BenchScene {
    Input input;
    InputManager actions{input};
    Tree tree;
    Game* game = nullptr;

    // The area's level file with the given party (the first kind controlled), settled on the floor.
    BenchScene(const std::string& area, const Json& party, std::string level_override = {}) {
        auto g = std::make_unique<Game>();
        g->make_hud = UIManager::attach;
        g->level_override = std::move(level_override);
        Json s = GameManager::new_state();
        s["area"] = area;
        s["unlocked"] = party;
        s["active"] = party.empty() ? "orig" : party[0];
        g->state() = s;
        game = g.get();
        tree.set_root(std::move(g));
    }
    void settle(int ticks = 30) {
        for (int i = 0; i < ticks; ++i)
            tree.physics_tick(DT);
    }
    // One physics step as the loop runs it, timed alone.
    void timed_step(std::vector<double>& us) {
        input.begin_physics_tick();
        auto t0 = std::chrono::steady_clock::now();
        tree.physics_tick(DT);
        auto t1 = std::chrono::steady_clock::now();
        input.end_physics_tick();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        tree.end_of_frame();
    }
};

inline void report_steps(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    if (us.empty()) return;
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

} // namespace pexo::bench
