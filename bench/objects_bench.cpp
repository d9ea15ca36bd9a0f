// One physics step of the factory with every carry, push, smash, chain and enemy object at work and
// all six members: robots patrol and charge, the drone swoops, a crab scuttles, the turret fires,
// a crate slides, a block is pushed and a confetti bomb flies and pops now and then.
#include <benchmark/benchmark.h>

#include "engine/files.h"
#include "game/carry_crate.h"
#include "game/companion_ai.h"
#include "game/heavy_block.h"
#include "game/pexo.h"
#include "scene_bench.h"

namespace {

using namespace pexo;
using namespace pexo::bench;

const Json SIX = Json::array({"orig", "tech", "sport", "power", "mini", "chaos"});
constexpr float FLOOR = 768.0f;

// The factory's own level with the other object kinds added on its flat stretch at x 6912..8064.
std::string factory_with_everything() {
    std::optional<std::string> text = Files::read_file(Files::content_path("data/factory.json"));
    Json level = text ? Json::parse(*text, nullptr, false) : Json::object();
    if (!level.is_object()) return {};
    Json& ents = level["entities"];
    ents.push_back({{"kind", "carry_crate"}, {"id", "cc"}, {"pos", {7000, FLOOR}}});
    ents.push_back({{"kind", "heavy_block"}, {"pos", {7150, FLOOR}}});
    ents.push_back({{"kind", "heavy_plate"}, {"id", "hpb"}, {"pos", {7600, FLOOR}}});
    for (int i = 0; i < 4; ++i)
        ents.push_back(
            {{"kind", "barrel"}, {"id", "b" + std::to_string(i)}, {"pos", {7300 + i * 70, FLOOR}}});
    ents.push_back(
        {{"kind", "crab"}, {"id", "crab1"}, {"pos", {7700, FLOOR}}, {"left", 118}, {"right", 124}});
    ents.push_back({{"kind", "robot"}, {"id", "rb"}, {"pos", {7800, FLOOR}}, {"left", 115}, {"right", 125}});
    ents.push_back({{"kind", "turret"}, {"pos", {8000, FLOOR}}, {"left", 100}});
    return level.dump();
}

void BM_GameStepFactoryAllObjects(benchmark::State& state) {
    BenchScene s("factory", SIX, factory_with_everything());
    Game& g = *s.game;
    Pexo* lead = g.active_pexo();
    Pexo* chaos = nullptr;
    for (auto& [k, h] : g.pexos)
        if (Pexo* p = h.get()) {
            if (k == "chaos") chaos = p;
            if (p != lead && p->ai) p->ai->mode = "wait";
            p->teleport({7250 + 30.0f * (p == lead ? 0 : 1), FLOOR});
        }
    s.settle();
    auto* crate = g.objects.find<CarryCrate>("carry_crate");
    auto* block = g.objects.find<HeavyBlock>("heavy_block");
    std::vector<double> us;
    int tick = 0;
    for (auto _ : state) {
        // Keep everything moving: the crate kicked along, the block pushed, a bomb every 1.5 s.
        if (crate && tick % 90 == 0) crate->velocity = {tick % 180 ? -300.0f : 300.0f, -500.0f};
        if (block) block->push_v = (tick / 240) % 2 ? -120.0f : 120.0f;
        if (chaos && tick % 90 == 45) {
            chaos->bomb_cd = 0;
            g.throw_bomb(*chaos);
        }
        s.timed_step(us);
        ++tick;
    }
    report_steps(state, us);
    state.counters["enemies"] = static_cast<double>(s.tree.nodes_in_group("enemy").size());
}
BENCHMARK(BM_GameStepFactoryAllObjects)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
