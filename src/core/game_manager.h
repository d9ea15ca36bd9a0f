#pragma once
// The game state, the one record that is the whole save game: builds fresh states, adopts loaded
// ones (checking every value, since a save file is outside input) and saves with the achievement
// bookkeeping.

#include "core/json_read.h"
#include "core/save_manager.h"
#include "engine/signal.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pexo {

class GameManager {
public:
    static constexpr int STORY_REV = 2;
    // The playable areas: an area id names a level file, so only these are accepted from a save.
    static constexpr std::array<std::string_view, 17> AREAS{
        "workshop", "factory", "boss",    "city",  "harbor", "park", "roof",   "wohn",   "night",
        "strand",   "labor",   "aufgang", "falls", "snow",   "palace", "plaza", "control",
    };

    explicit GameManager(SaveManager& saves);

    // Empty until a game is started, continued or a screen loads the save.
    Json state = Json::object();
    // Ids newly recorded by save().
    Signal<const std::vector<std::string>&> achievements_unlocked;

    // A fresh state with every key at its default.
    static Json new_state();
    // Makes a loaded record the game state: only known keys of the default's type survive, ids are
    // checked against the fixed tables, older story revisions are brought up to date.
    void adopt(const Json& d);
    // Records newly reached achievements, writes the state and announces the new ones.
    bool save();

    static bool is_area(std::string_view id);

    // ---- scene flow (game_manager_flow.cpp) ----
    static constexpr const char* MENU_SCENE = "scenes/menu";
    static constexpr const char* INTRO_SCENE = "scenes/intro_film";
    static constexpr const char* LOADING_SCENE = "scenes/loading";
    static constexpr const char* GAME_SCENE = "scenes/game";
    // The scene the loading scene is to load; set by goto_scene, cleared by the loading scene.
    std::string load_target;
    // Where the opening film leads when it ends: "game" or "menu".
    std::string intro_next = "game";
    // Changes to the scene at path through the loading scene, with the loading badge up.
    void goto_scene(const std::string& path);
    // A fresh state, saved at once, then straight to the opening film.
    void start_new();
    // The saved game, or a new one when there is no save.
    void continue_game();
    // The opening film again, back to the menu after it.
    void replay_intro();
    // Back to the main menu (does not save).
    void to_menu();
    // Fast travel: rebuilds the game scene in another area, saved with checkpoint 0.
    void travel(const std::string& area, const std::string& spawn);
    // A plain scene change at the end of the frame, carrying the loading badge over.
    static void change_scene_deferred(const std::string& path);

private:
    void _check_ids();
    void _migrate(const Json& d);

    SaveManager& saves_;
};

}  // namespace pexo
