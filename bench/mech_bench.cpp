// One physics step of a game scene crowded with mechanisms: plates, heavy plates, shutters, running
// lifts, trampolines and ramps along a long floor, six members standing on plates and pads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/input_manager.h"
#include "engine/input.h"
#include "engine/tree.h"
#include "game/companion_ai.h"
#include "game/game.h"
#include "game/pexo.h"
#include "ui/ui_manager.h"

namespace {

using namespace pexo;

// Builds a synthetic level as JSON text, hands it to a Game as its level override, and times
// single physics ticks of the resulting scene. The party is spread over the mechanisms and thirty
// ticks run before measuring starts. Each measured tick sits between the input's begin and end
// calls, which stay outside the timed span, and the durations are sorted at the end for the median
// and p99 counters.
constexpr float DT = 1.0f / 60.0f;
constexpr int COLS = 400;
constexpr float FLOOR = 384.0f;

// Six empty rows of 64-unit cells put the floor at y 384, which FLOOR must match. Groups are 768
// units apart: group 0 has its plate at x 288 and its shutter at 928, and group 29 ends at 23200,
// inside the 25600-wide level.
Json crowded_level() {
    std::vector<std::string> rows(6, std::string(COLS, '.'));
    rows.push_back(std::string(COLS, '#'));
    rows.push_back(std::string(COLS, '#'));
    Json ents = Json::array({{{"kind", "spawn"}, {"id", "start"}, {"pos", {160, FLOOR}}}});
    // One group of each kind every 12 cells.
    for (int i = 0; i < 30; ++i) {
        float x = 64.0f * (4 + 12 * i) + 32;
        std::string n = std::to_string(i);
        ents.push_back({{"kind", "plate"}, {"id", "p" + n}, {"pos", {x, FLOOR}}});
        ents.push_back({{"kind", "heavy_plate"}, {"id", "h" + n}, {"pos", {x + 128, FLOOR}}});
        ents.push_back(
            {{"kind", "lift"}, {"id", "l" + n}, {"top", 2}, {"flag", ""}, {"pos", {x + 256, FLOOR}}});
        ents.push_back({{"kind", "trampoline"}, {"pos", {x + 384, FLOOR}}});
        ents.push_back({{"kind", "ramp"}, {"w", 2}, {"h", 1}, {"dir", 1}, {"pos", {x + 480, FLOOR}}});
        ents.push_back(
            {{"kind", "shutter"}, {"id", "s" + n}, {"h", 2}, {"flag", "f" + n}, {"pos", {x + 640, FLOOR}}});
    }
    return {{"w", COLS}, {"h", rows.size()}, {"rows", rows}, {"theme", "factory"}, {"entities", ents}};
}

void BM_GameStepCrowdedMechanisms(benchmark::State& state) {
    Input input;
    InputManager actions(input);
    Tree tree;
    auto g = std::make_unique<Game>();
    g->make_hud = UIManager::attach;
    g->level_override = crowded_level().dump();
    Json s = GameManager::new_state();
    s["unlocked"] = Json::array({"orig", "tech", "sport", "power", "mini", "chaos"});
    s["active"] = "orig";
    g->state() = s;
    // Taken before the move below, which leaves g empty; the tree owns the game from then on.
    Game* game = g.get();
    tree.set_root(std::move(g));
    int i = 0;
    for (auto& [k, h] : game->pexos) {
        Pexo* p = h.get();
        // Empty handles are skipped without raising i, so placed members stay evenly spread: i 0
        // stands on plate p0, i 1 on the trampoline of group 4.
        if (!p) continue;
        if (!p->controlled && p->ai) p->ai->mode = "wait";
        // Half on plates, half bouncing on pads.
        float x = 64.0f * (4 + 12 * (i * 4)) + 32 + (i % 2 ? 384.0f : 0.0f);
        p->teleport({x, FLOOR});
        ++i;
    }
    for (int t = 0; t < 30; ++t)
        tree.physics_tick(DT);

    std::vector<double> us;
    for (auto _ : state) {
        input.begin_physics_tick();
        auto t0 = std::chrono::steady_clock::now();
        tree.physics_tick(DT);
        auto t1 = std::chrono::steady_clock::now();
        input.end_physics_tick();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        tree.end_of_frame();
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        // For 3000 samples the median is element 1500 and p99 is element 2970 of the sorted list.
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    }
}
BENCHMARK(BM_GameStepCrowdedMechanisms)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
