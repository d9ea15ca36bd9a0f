/*
 * Judges achievements by running a table of small rule functions over a game-state Json. A rule
 * turns the state into a count, progress() clamps that count to the row's target, and the row is
 * reached once both are equal. sync() writes reached ids into the state, and is_unlocked() looks
 * at that record before it asks the rule, so a recorded achievement stays unlocked even if the
 * values behind it drop back later. Run sync() after the state has changed; the other methods read
 * the state without changing it.
 */
#include "core/achievements.h"

#include "core/outfits_data.h"
#include "core/party_kinds.h"
#include "core/quest_data.h"
#include "engine/os.h"

#include <algorithm>

namespace pexo {

namespace {

// Keys of the wrong type count as empty.
bool flag(const Json& s, std::string_view name) {
    return json_bool(json_find(s, "flags"), name, false);
}
int story(const Json& s) {
    return json_int(s, "story", 0);
}
bool is_true(const Json& s, std::string_view key) {
    return json_bool(s, key, false);
}
int side_stage(const Json& s, std::string_view id) {
    return json_int(json_find(s, "side"), id, 0);
}
// The fallback is static because a reference is returned and must outlive the call. Otherwise the
// result points into s itself and is good only as long as that value stays in place.
const Json& list(const Json& s, std::string_view key) {
    static const Json empty = Json::array();
    const Json* v = json_find(s, key);
    return v && v->is_array() ? *v : empty;
}
bool owns(const Json& s, std::string_view key, std::string_view id) {
    return json_list_has(list(s, key), id);
}
// Walks the known ids, not the saved list, so an entry saved twice counts once and an id the game
// does not know adds nothing.
int count_of(const Json& s, std::string_view key, const auto& ids) {
    int n = 0;
    for (const auto& id : ids)
        if (owns(s, key, id)) ++n;
    return n;
}
int outfit_count(const Json& s) {
    return count_of(s, "outfits", OutfitsData::ORDER);
}
int b(bool v) {
    return v ? 1 : 0;
}

int team_count(const Json& s) {
    int n = 0;
    for (const auto& row : PartyKinds::ROWS)
        if (owns(s, "unlocked", row.kind)) ++n;
    return n;
}

// A side quest counts at stage 3 exactly, while the basket and cafe rules below already accept
// stage 2.
int helper_count(const Json& s) {
    int n = 0;
    for (const auto& row : QuestData::SIDE)
        if (side_stage(s, row.id) == 3) ++n;
    return n;
}

// Counts raw entries, unlike count_of(): a duplicate in the list would count twice, so code that
// adds to it has to keep the entries unique.
int list_size(const Json& s, std::string_view key) {
    return static_cast<int>(list(s, key).size());
}

// The ids double as keys of the saved record, so renaming one cuts it off from what players have
// already reached. Rules must be captureless to fit the plain function pointer. Several accept
// more than one sign of the same event: ch1 is met by its flag or by any story step from 18 on.
// The raft rule reads missing hits as -1, so a ride not yet made differs from one with 0 hits.
const std::array<AchievementRow, 21> ROWS{{
    {"ch1", "Kapitel", "Raus aus der Fabrik", "Schließe Kapitel 1 ab.", "assets/icons7/scroll.png", 1,
     [](const Json& s) { return b(flag(s, "ch1_done") || story(s) >= 18); }},
    {"campfire", "Kapitel", "Sechs Freundinnen", "Erlebe den Lagerfeuer-Abend in Kapitel 3.",
     "assets/icons7/scroll.png", 1, [](const Json& s) { return b(flag(s, "ch3_campfire")); }},
    {"crane", "Kapitel", "Der Kran läuft wieder", "Bring den Kranchip zurück zum Hafenkran.",
     "assets/icons7/scroll.png", 1, [](const Json& s) { return b(is_true(s, "ch2_done")); }},
    {"lab", "Kapitel", "Das Untergrund-Labor geschafft!", "Folge Schatten-Pexo bis zum Datenkern.",
     "assets/icons7/scroll.png", 1, [](const Json& s) { return b(is_true(s, "ch3_done")); }},
    {"palace", "Kapitel", "Der Zentralpalast geschafft!", "Erreiche die Kontrollzentrale im Zentralpalast.",
     "assets/icons7/scroll.png", 1, [](const Json& s) { return b(is_true(s, "ch4_done")); }},
    {"finale", "Kapitel", "Die Kontrollzentrale befreit!", "Starte den Systemkern neu und befreie Pexo City.",
     "assets/icons7/star.png", 1, [](const Json& s) { return b(is_true(s, "ch5_done")); }},
    {"boss1", "Bosse", "Schrottbrummer besiegt", "Triff den Kern des Schrottbrummers in der Fabrik.",
     "assets/ui/p116_boss.png", 1,
     [](const Json& s) { return b(flag(s, "boss_down") || flag(s, "ch1_done") || story(s) >= 18); }},
    {"boss2", "Bosse", "Laborwächter besiegt", "Besiege den Laborwächter im Untergrund-Labor.",
     "assets/boss2/idle.png", 1,
     [](const Json& s) { return b(flag(s, "lab_boss_down") || is_true(s, "ch3_done")); }},
    {"boss3", "Bosse", "Schatten im Sturm", "Besiege die gesteuerte Schatten-Pexo am Palastaufgang.",
     "assets/ui/p116_shadow_angry.png", 1,
     [](const Json& s) { return b(flag(s, "shadow_boss_down") || is_true(s, "ch4_done")); }},
    {"team", "Team", "Das ganze Team", "Finde alle sechs Pexos.", "assets/ui/p116_pexo_happy.png", 6,
     team_count},
    {"outfit1", "Outfits", "Neuer Look", "Schalte ein neues Outfit frei.", "assets/menu/icon_outfits.png", 2,
     outfit_count},
    {"outfit8", "Outfits", "Modebewusst", "Sammle 8 Outfits.", "assets/menu/icon_outfits.png", 8,
     outfit_count},
    {"outfit_all", "Outfits", "Volle Garderobe", "Sammle alle 15 Outfits.", "assets/menu/icon_outfits.png",
     15, outfit_count},
    {"basket", "Minispiele", "Korbjägerin", "Wirf im Basketball 30 Punkte.", "assets/icons7/medal_bronze.png",
     30,
     [](const Json& s) { return side_stage(s, "korb") >= 2 || owns(s, "outfits", "korbjaegerin") ? 30 : 0; }},
    {"cafe", "Minispiele", "Café-Ansturm gemeistert", "Gewinn das Minispiel im Café Wolke.",
     "assets/icons7/coin.png", 1,
     [](const Json& s) { return b(side_stage(s, "cafe") >= 2 || owns(s, "outfits", "barista")); }},
    {"race", "Minispiele", "Drei Sterne im Wettrennen", "Hol im Wettrennen gegen Sport-Pexo 3 Sterne.",
     "assets/icons7/star.png", 3, [](const Json& s) { return json_int(s, "race_stars", 0); }},
    {"sled", "Minispiele", "Schlitten-Gold", "Gewinn Gold im Schlittenrennen.",
     "assets/icons7/medal_gold.png", 1,
     [](const Json& s) {
         double t = json_real(s, "best_sled", 0.0);
         // A missing time reads as 0.0, and the first test keeps that from passing as a very fast
         // run. 14.0 still wins gold, 14.1 does not.
         return b(t > 0.0 && t <= 14.0);
     }},
    {"raft", "Minispiele", "Floß ohne Kratzer", "Schaff die Floßfahrt ohne Treffer.",
     "assets/icons7/medal_silver.png", 1,
     [](const Json& s) { return b(json_real(s, "raft_hits", -1.0) == 0.0); }},
    {"helper", "Sammeln", "Immer hilfsbereit", "Erledige alle 14 Nebenaufträge.", "assets/icons7/check.png",
     14, helper_count},
    {"secrets", "Sammeln", "Geheimnisjägerin", "Finde 6 Geheimnisse.", "assets/icons7/gear.png", 6,
     [](const Json& s) { return list_size(s, "secrets"); }},
    {"views", "Sammeln", "Aussichtsreich", "Besuche 4 Aussichtspunkte.", "assets/icons7/gate_open.png", 4,
     [](const Json& s) { return list_size(s, "viewpoints"); }},
}};

// Static, so entry() can return a reference to it. Its null rule is the mark of an unknown id.
const AchievementRow EMPTY_ROW{};

} // namespace

const std::array<AchievementRow, 21>& Achievements::LIST() {
    return ROWS;
}

const AchievementRow& Achievements::entry(std::string_view id) {
    for (const auto& row : ROWS)
        if (row.id == id) return row;
    return EMPTY_ROW;
}

Progress Achievements::progress(const Json& state, std::string_view id) {
    const AchievementRow& row = entry(id);
    // Must come before the call below, since an unknown id has no function to call. The result is
    // then {0, 0}.
    if (!row.rule) return {0, row.target};
    // With nine outfits, outfit1 gives clamp(9, 0, 2) and so reports 2 of 2, while outfit8 reports
    // 8 of 8.
    return {std::clamp(row.rule(state), 0, row.target), row.target};
}

// Returns a copy, so sync() can add to it without touching the state until it is done.
Json Achievements::stored(const Json& state) {
    const Json* a = json_find(state, "achievements");
    return a && a->is_object() ? *a : Json::object();
}

bool Achievements::is_unlocked(const Json& state, std::string_view id) {
    if (stored(state).contains(id)) return true;
    const AchievementRow& row = entry(id);
    // The rule is tested as well because an unknown id has value 0 and target 0, and 0 >= 0 alone
    // would call it unlocked.
    return row.rule && progress(state, id).value >= row.target;
}

std::vector<std::string> Achievements::sync(Json& state) {
    return sync(state, Os::unix_time());
}

std::vector<std::string> Achievements::sync(Json& state, int64_t now) {
    std::vector<std::string> fresh;
    // The write at the end needs an object to hold the key; anything else is left as it is and
    // reports nothing new.
    if (!state.is_object()) return fresh;
    Json recorded = stored(state);
    for (const auto& row : ROWS) {
        // Keeps the time of the first unlock, and makes sure an id is reported as fresh just once.
        if (recorded.contains(row.id)) continue;
        if (progress(state, row.id).value >= row.target) {
            recorded[std::string(row.id)] = now;
            fresh.emplace_back(row.id);
        }
    }
    // Written even when nothing is fresh, so a missing or wrongly typed record becomes a proper
    // object here.
    state["achievements"] = std::move(recorded);
    return fresh;
}

// Counts table rows, not saved entries: a reached row counts before sync() has recorded it, and a
// saved id without a row does not.
int Achievements::count_unlocked(const Json& state) {
    int n = 0;
    for (const auto& row : ROWS)
        if (is_unlocked(state, row.id)) ++n;
    return n;
}

} // namespace pexo
