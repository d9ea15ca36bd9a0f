// The in-game HUD on the factory level with all six members: one full refresh (hearts, mission,
// portraits, wallet) and one frame of the HUD (its own step plus the layout of its controls).
#include <benchmark/benchmark.h>

#include "core/game_manager.h"
#include "engine/gfx/offscreen_context.h"
#include "engine/tree.h"
#include "engine/ui/control.h"
#include "game/game.h"
#include "ui/ui_manager.h"

namespace {

using namespace pexo;

struct HudScene {
    OffscreenContext gl;
    Tree tree;
    Game* game = nullptr;
    HudScene() {
        Control::set_viewport_size({1280, 720});
        auto g = std::make_unique<Game>();
        g->make_hud = UIManager::attach;
        Json s = GameManager::new_state();
        s["area"] = "factory";
        s["unlocked"] = Json::array({"orig", "tech", "sport", "power", "mini", "chaos"});
        g->state() = s;
        game = g.get();
        tree.set_root(std::move(g));
        tree.frame(1.0f / 60.0f);
    }
};

void BM_HudRefreshSixMembers(benchmark::State& state) {
    HudScene s;
    auto* hud = dynamic_cast<UIManager*>(s.game->hud);
    for (auto _ : state)
        hud->refresh_all();
}
BENCHMARK(BM_HudRefreshSixMembers)->Unit(benchmark::kMicrosecond);

void BM_HudFrameWithToastAndHint(benchmark::State& state) {
    HudScene s;
    auto* hud = dynamic_cast<UIManager*>(s.game->hud);
    int i = 0;
    for (auto _ : state) {
        if (i++ % 120 == 0) {
            hud->toast("Checkpoint! Spiel gespeichert.");
            hud->flash_hint("Wechsle mit dem Knopf oben");
        }
        hud->process(1.0f / 60.0f);
        hud->root->update_layout({{}, Control::viewport_size()});
    }
}
BENCHMARK(BM_HudFrameWithToastAndHint)->Unit(benchmark::kMicrosecond);

} // namespace
