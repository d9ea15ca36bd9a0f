// Putting the game state into the scene, story flags, persisting, and leaving for another area.

#include <algorithm>

#include "core/achievements.h"
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/input_manager.h"
#include "core/load_indicator.h"
#include "core/loc.h"
#include "core/quest_data.h"
#include "core/services.h"
#include "core/text_format.h"
#include "engine/app.h"
#include "engine/log.h"
#include "engine/tree.h"
#include "game/atmosphere.h"
#include "game/character_switcher.h"
#include "game/checkpoint.h"
#include "game/collectible.h"
#include "game/entity_marker.h"
#include "game/game.h"
#include "game/game_hud.h"
#include "game/pexo.h"
#include "game/quest_manager.h"
#include "game/story_director.h"

namespace pexo {

namespace {
constexpr Vec2 CHECKPOINT_STAND{40, -2};
constexpr double LEAVE_WAIT = 0.42;
constexpr float IRIS_CLOSE_TIME = 0.4f;
// Where the party stands in a level without any spawn.
constexpr Vec2 SAFE_SPAWN{3 * 64.0f, 2 * 64.0f};

bool list_has(const Json& state, const char* key, const std::string& id) {
    const Json* l = json_find(state, key);
    return l && json_list_has(*l, id);
}
} // namespace

bool Game::flag(const std::string& name) const {
    const Json* flags = json_find(state(), "flags");
    return flags && json_bool(*flags, name, false);
}

void Game::set_flag(const std::string& name, bool value) {
    Json& s = state();
    if (!s.contains("flags") || !s["flags"].is_object()) s["flags"] = Json::object();
    s["flags"][name] = value;
}

void Game::_load_state() {
    Json& s = state();
    // The area counts as visited.
    if (!s.contains("visited") || !s["visited"].is_array()) s["visited"] = Json::array();
    if (!json_list_has(s["visited"], area)) s["visited"].push_back(area);

    // The party in a line behind the entry, in the fixed kind order whatever order the state lists them in.
    Vec2 p = entry_pos();
    const std::vector<Vec2> line = party_line(p, ALL_KINDS.size());
    size_t i = 0;
    for (std::string_view k : ALL_KINDS) {
        std::string kind(k);
        if (!list_has(s, "unlocked", kind)) continue;
        make_pexo(kind, line[i++]);
    }
    if (pexos.empty()) make_pexo("orig", p);

    // Pickups already taken leave the world.
    std::erase_if(collectibles, [&](Handle<Collectible>& h) {
        Collectible* c = h.get();
        if (!c) return true;
        const std::string& id = c->id;
        if (list_has(s, "coins", id) || list_has(s, "gears", id) || list_has(s, "secrets", id)) {
            c->queue_free();
            return true;
        }
        return false;
    });

    // Checkpoints reached are lit.
    int reached = json_int(s, "checkpoint", 0);
    for (auto& [id, h] : checkpoints)
        if (Checkpoint* c = h.get(); c && id > 0 && id <= reached) c->active = true;

    // The story step, then the story's own state.
    quest->force(json_int(s, "story", 0));
    story->apply_state();

    // The saved member in control, the camera on it.
    switcher->set_active_kind(json_str(s, "active", "orig"));
    _snap_camera();

    // The HUD, then the story's arrival.
    if (hud) hud->refresh_all();
    story->on_area_enter();
}

Vec2 Game::entry_pos() const {
    return checkpoint_pos(json_int(state(), "checkpoint", 0));
}

Vec2 Game::checkpoint_pos(int id) const {
    if (id > 0) {
        auto it = checkpoints.find(id);
        if (it != checkpoints.end())
            if (Checkpoint* c = it->second.get()) return c->position + CHECKPOINT_STAND;
    }
    std::string want = json_str(state(), "spawn", "start");
    for (const auto& [k, p] : spawns)
        if (k == want) return p;
    if (!spawns.empty()) return spawns.front().second;
    return SAFE_SPAWN;
}

Pexo* Game::active_pexo() const {
    return switcher ? switcher->active() : nullptr;
}

void Game::persist() {
    Json& s = state();
    // The kinds present, in creation order.
    Json kinds = Json::array();
    for (auto& [kind, h] : pexos)
        if (h) kinds.push_back(kind);
    s["unlocked"] = kinds;
    // The story step, the area and the controlled kind.
    s["story"] = quest ? quest->step : json_int(s, "story", 0);
    s["area"] = area;
    Pexo* a = active_pexo();
    s["active"] = a ? a->kind : "orig";
    // To disk.
    if (Services* sv = Services::get()) sv->game.save();
}

void Game::go_area(const std::string& to, const std::string& spawn_id) {
    if (leaving) return;
    // The id names a level file and goes into the save: only the areas of the map.
    if (!GameManager::is_area(to)) {
        log_error("game: no area \"%s\" to go to", to.substr(0, 64).c_str());
        return;
    }
    leaving = true;
    persist();
    Json& s = state();
    s["area"] = to;
    s["spawn"] = spawn_id;
    s["checkpoint"] = 0;
    if (Services* sv = Services::get()) sv->game.save();
    if (InputManager* in = InputManager::get()) in->release_all();
    LoadIndicator::get().begin(mission_title());
    if (atmosphere) {
        atmosphere->iris_close(IRIS_CLOSE_TIME);
    } else if (hud) {
        hud->fade_out();
    }
    start(_leave());
}

Task Game::_leave() {
    co_await wait(LEAVE_WAIT);
    if (Services* sv = Services::get()) {
        sv->game.goto_scene(GameManager::GAME_SCENE);
    } else if (App* app = App::current()) {
        app->scenes().change_scene(GameManager::GAME_SCENE);
    }
}

std::string Game::mission_title() const {
    int s = json_int(state(), "story", 0);
    if (s < 0 || s >= static_cast<int>(QuestData::STEPS.size())) return "";
    int m = QuestData::STEPS[s].mission;
    if (m < 0 || m >= static_cast<int>(QuestData::MISSIONS.size())) return "";
    return std::string(QuestData::MISSIONS[m]);
}

void Game::_on_achievements(const std::vector<std::string>& ids) {
    std::vector<std::string> titles;
    for (const std::string& id : ids)
        for (const AchievementRow& row : Achievements::LIST())
            if (row.id == id) titles.push_back(Loc::t(row.title));
    if (titles.empty() || !hud) return;
    std::string joined;
    for (size_t i = 0; i < titles.size(); ++i)
        joined += (i ? ", " : "") + titles[i];
    std::string fmt = Loc::t(titles.size() == 1 ? "Erfolg freigeschaltet: %s" : "Erfolge freigeschaltet: %s");
    toast(TextFormat::fill(fmt, {joined}));
    if (AudioManager* am = AudioManager::get()) am->play("cheer");
}

} // namespace pexo
