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

private:
    void _check_ids();
    void _migrate(const Json& d);

    SaveManager& saves_;
};

}  // namespace pexo
