#pragma once
// A game scene on a fixture grid with its own input, stepped at 60 Hz the way the main loop steps it,
// for the party's movement, damage and pickup tests.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/input_manager.h"
#include "engine/input.h"
#include "engine/tree.h"
#include "game/game.h"
#include "game/pexo.h"
#include "ui/ui_manager.h"

namespace pexo::test {

constexpr float DT = 1.0f / 60.0f;

inline Json spawn_at(float x, float y) {
    return {{"kind", "spawn"}, {"id", "start"}, {"pos", {x, y}}};
}

struct PartyScene {
    Input input;
    InputManager actions{input, &tree}; // the back request reaches the scene's handlers
    Tree tree;
    Game* game = nullptr;
    // The real HUD, bound the way the scene registry binds it.
    UIManager* hud = nullptr;

    // `before_enter` adds to the scene what must be there when the area is built (a fixture's node).
    PartyScene(const std::vector<std::string>& rows, Json entities, Json state = Json::object(),
               const std::function<void(Game&)>& before_enter = {}) {
        auto g = std::make_unique<Game>();
        g->make_hud = UIManager::attach;
        Json level = {{"w", rows[0].size()},
                      {"h", rows.size()},
                      {"rows", rows},
                      {"theme", "factory"},
                      {"entities", std::move(entities)}};
        g->level_override = level.dump();
        Json s = GameManager::new_state();
        // A fixture plays after the opening in the workshop: no montage holds the world. A test of the
        // opening passes its own flags.
        s["flags"] = {{"ch2_montage", true}, {"ch2_trail", true}};
        for (auto& [k, v] : state.items())
            s[k] = v;
        g->state() = s;
        if (before_enter) before_enter(*g);
        game = g.get();
        tree.set_root(std::move(g));
        hud = dynamic_cast<UIManager*>(game->hud);
    }
    void step(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            input.begin_physics_tick();
            tree.physics_tick(DT * tree.time_scale);
            input.end_physics_tick();
            tree.advance_real(DT);
            input.begin_frame();
            tree.frame(DT * tree.time_scale);
            input.end_frame();
            tree.end_of_frame();
        }
    }
    void press(const char* action) { input.action_press(action); }
    void release(const char* action) { input.action_release(action); }
    Pexo* member(const std::string& kind) {
        for (auto& [k, h] : game->pexos)
            if (k == kind) return h.get();
        return nullptr;
    }
    Pexo* active() { return game->active_pexo(); }
};

} // namespace pexo::test
