// The scene flow half of GameManager: every scene change after the first one goes through here.

#include "core/game_manager.h"
#include "core/input_manager.h"
#include "core/load_indicator.h"
#include "engine/app.h"

namespace pexo {

namespace {

constexpr const char* INTRO_TO_GAME = "game";
constexpr const char* INTRO_TO_MENU = "menu";

void release_inputs() {
    if (InputManager* im = InputManager::get()) im->release_all();
}

void unpause() {
    if (App* app = App::current()) app->tree().paused = false;
}

} // namespace

void GameManager::change_scene_deferred(const std::string& path) {
    App* app = App::current();
    if (!app) return;
    Tree& tree = app->tree();
    tree.call_deferred([app, &tree, path] {
        LoadIndicator::carry_over(tree);
        app->scenes().change_scene(path);
    });
}

void GameManager::goto_scene(const std::string& path) {
    load_target = path;
    LoadIndicator& badge = LoadIndicator::get();
    if (!badge.active) badge.begin();
    change_scene_deferred(LOADING_SCENE);
}

void GameManager::start_new() {
    state = new_state();
    saves_.save_game(state);
    intro_next = INTRO_TO_GAME;
    change_scene_deferred(INTRO_SCENE);
}

void GameManager::replay_intro() {
    intro_next = INTRO_TO_MENU;
    change_scene_deferred(INTRO_SCENE);
}

void GameManager::continue_game() {
    std::optional<Json> d = saves_.load_game();
    if (!d) {
        start_new();
        return;
    }
    adopt(*d);
    goto_scene(GAME_SCENE);
}

void GameManager::to_menu() {
    unpause();
    release_inputs();
    goto_scene(MENU_SCENE);
}

void GameManager::travel(const std::string& area, const std::string& spawn) {
    // An area id names a level file: an unknown one would leave a state no area can load.
    if (!is_area(area)) return;
    unpause();
    state["area"] = area;
    state["spawn"] = spawn;
    state["checkpoint"] = 0;
    save();
    release_inputs();
    goto_scene(GAME_SCENE);
}

} // namespace pexo
