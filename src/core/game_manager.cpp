#include "core/game_manager.h"

#include "core/achievements.h"
#include "core/outfits_data.h"
#include "core/party_kinds.h"
#include "core/quest_data.h"

#include <algorithm>
#include <cctype>

namespace pexo {

namespace {

// Keys holding lists of ids; their entries must be texts.
constexpr std::array<const char*, 8> ID_LISTS{"secrets", "coins",  "gears",    "visited",
                                              "qitems",  "talked", "upgrades", "viewpoints"};

// Story flags set for a save from before each story revision, by the step it had reached.
struct RevFlag {
    int min_step;
    const char* flag;
};
constexpr std::array<RevFlag, 8> REV2_FLAGS{{
    {2, "ch2_montage"},
    {18, "ch3_race_intro"},
    {18, "ch3_race"},
    {24, "ch3_fight1"},
    {26, "ch3_mini"},
    {26, "ch3_crane"},
    {29, "ch3_fight2"},
    {29, "ch3_campfire"},
}};

// Counters a hand-edited save may hold at any size, each kept inside what play can reach, so the
// sums built from them (the wallets) stay far inside the int range.
constexpr double MAX_COUNT = 1e9;
struct CounterRange {
    const char* key;
    double lo, hi;
    bool whole;
};
constexpr std::array<CounterRange, 11> COUNTERS{{
    {"checkpoint", 0, 1e6, true},
    {"bonus", -MAX_COUNT, MAX_COUNT, true},
    {"spent", 0, MAX_COUNT, true},
    {"gear_bonus", -MAX_COUNT, MAX_COUNT, true},
    {"gears_spent", 0, MAX_COUNT, true},
    {"raft_hits", -1, 1e6, true},
    {"splitters", 0, 1e6, true},
    {"race_stars", 0, 3, true},
    {"best_sled", 0, 1e6, false},
    {"best_raft", 0, 1e6, false},
    {"race_best", 0, 1e6, false},
}};
// Quest stages are small; achievement times are Unix seconds.
constexpr double MAX_STAGE = 1000;
constexpr double MAX_TIME = 1e12;

Json bounded(const Json& v, double lo, double hi, bool whole) {
    double x = std::clamp(v.get<double>(), lo, hi);
    if (whole) return static_cast<int64_t>(x);
    return x;
}

Json keep_if(const Json& v, auto pred, bool as_object) {
    Json out = as_object ? Json::object() : Json::array();
    if (as_object) {
        for (auto& [k, x] : v.items())
            if (pred(x)) out[k] = x;
    } else {
        for (const auto& x : v)
            if (pred(x)) out.push_back(x);
    }
    return out;
}

// Known ids only, each once, in the stored order.
Json known_ids(const Json& list, bool (*known)(std::string_view)) {
    Json out = Json::array();
    for (const auto& v : list)
        if (v.is_string() && known(v.get_ref<const std::string&>()) &&
            !json_list_has(out, v.get<std::string>()))
            out.push_back(v);
    return out;
}

bool is_kind(std::string_view id) {
    return PartyKinds::is_kind(id);
}
bool is_outfit(std::string_view id) {
    return OutfitsData::is_outfit(id);
}

bool is_safe_id(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

} // namespace

GameManager::GameManager(SaveManager& saves) : saves_(saves) {}

bool GameManager::is_area(std::string_view id) {
    for (auto a : AREAS)
        if (a == id) return true;
    return false;
}

Json GameManager::new_state() {
    Json side = Json::object();
    for (const auto& row : QuestData::SIDE)
        side[std::string(row.id)] = 0;
    return Json{
        {"area", "workshop"},
        {"spawn", "start"},
        {"checkpoint", 0},
        {"story", 1},
        {"flags", Json::object()},
        {"side", side},
        {"secrets", Json::array()},
        {"viewpoints", Json::array()},
        {"qitems", Json::array()},
        {"ch3_done", false},
        {"talked", Json::array()},
        {"unlocked", {"orig", "tech"}},
        {"outfits", {"klassisch"}},
        {"outfit", "klassisch"},
        {"coins", Json::array()},
        {"gears", Json::array()},
        {"spent", 0},
        {"visited", Json::array()},
        {"intro_done", true},
        {"completed", false},
        {"active", "orig"},
        {"bonus", 0},
        {"ch2_done", false},
        {"migrated_from", 0},
        {"ch4_done", false},
        {"ch5_done", false},
        {"cq", Json::object()},
        {"gear_bonus", 0},
        {"gears_spent", 0},
        {"upgrades", Json::array()},
        {"ice_shield", false},
        {"best_sled", 0.0},
        {"best_raft", 0.0},
        {"raft_hits", -1},
        {"splitters", 0},
        {"race_best", 0.0},
        {"race_stars", 0},
        {"achievements", Json::object()},
        {"story_rev", STORY_REV},
    };
}

void GameManager::adopt(const Json& d) {
    // Adopting the state itself: taking the defaults first would wipe the record before reading it.
    if (&d == &state) {
        const Json copy = d;
        adopt(copy);
        return;
    }
    // Known keys only, and only with the default's type.
    state = new_state();
    for (auto& [key, fallback] : state.items()) {
        const Json* v = json_find(d, key);
        if (v && json_same_type(*v, fallback)) fallback = *v;
    }
    _check_ids();
    // The story revision's migrations.
    _migrate(d);
    // (The type check above already turned a wrong `achievements` into {}.)
    // Achievements the loaded state already reached are recorded without an announcement.
    Achievements::sync(state);
    // Story step 0 is retired: the intro film now plays it.
    if (json_int(state, "story", 1) == 0) {
        state["story"] = 1;
        state["intro_done"] = true;
        if (!json_list_has(state["unlocked"], "tech")) state["unlocked"].push_back("tech");
    }
}

void GameManager::_check_ids() {
    Json& s = state;
    for (const char* key : ID_LISTS)
        s[key] = keep_if(
            s[key], [](const Json& v) { return v.is_string(); }, false);
    s["flags"] = keep_if(
        s["flags"], [](const Json& v) { return v.is_boolean(); }, true);
    for (const char* key : {"side", "cq", "achievements"})
        s[key] = keep_if(
            s[key], [](const Json& v) { return v.is_number(); }, true);
    for (const auto& c : COUNTERS)
        s[c.key] = bounded(s[c.key], c.lo, c.hi, c.whole);
    for (const char* key : {"side", "cq"})
        for (auto& [id, stage] : s[key].items())
            stage = bounded(stage, 0, MAX_STAGE, true);
    for (auto& [id, when] : s["achievements"].items())
        when = bounded(when, 0, MAX_TIME, true);

    // The step indexes the story tables; a whole number inside them, whatever the file held.
    s["story"] = std::clamp(json_int(s, "story", 1), 0, static_cast<int>(QuestData::STEPS.size()) - 1);

    if (!is_area(s["area"].get<std::string>())) {
        s["area"] = "workshop";
        s["spawn"] = "start";
    }
    if (!is_safe_id(s["spawn"].get<std::string>())) s["spawn"] = "start";

    s["unlocked"] = known_ids(s["unlocked"], is_kind);
    if (s["unlocked"].empty()) s["unlocked"].push_back("orig");
    if (!is_kind(s["active"].get<std::string>())) s["active"] = "orig";
    if (!json_list_has(s["unlocked"], s["active"].get<std::string>())) s["active"] = s["unlocked"][0];

    s["outfits"] = known_ids(s["outfits"], is_outfit);
    if (s["outfits"].empty()) s["outfits"].push_back("klassisch");
    if (!is_outfit(s["outfit"].get<std::string>())) s["outfit"] = "klassisch";
}

void GameManager::_migrate(const Json& d) {
    const int rev = json_int(d, "story_rev", 0);
    const int s = json_int(state, "story", 1);
    Json& flags = state["flags"];
    if (rev < 1 && (s >= 2 || json_list_has(state["visited"], "factory"))) {
        flags["ch2_montage"] = true;
        flags["ch2_trail"] = true;
    }
    if (rev < 2) {
        for (const auto& f : REV2_FLAGS)
            if (s >= f.min_step) flags[f.flag] = true;
        if (s >= 16 && json_bool(flags, "city_intro", false)) flags["ch3_intro"] = true;
        if (s >= 29) flags["ch3_gallery_hint"] = true;
    }
    state["story_rev"] = STORY_REV;
}

bool GameManager::save() {
    // No game started or loaded yet: writing would replace the player's save with nothing.
    if (!state.is_object() || state.empty()) return false;
    std::vector<std::string> fresh = Achievements::sync(state);
    bool ok = saves_.save_game(state);
    if (!fresh.empty()) achievements_unlocked.emit(fresh);
    return ok;
}

} // namespace pexo
