/*
 * Puts the game at a chosen story point by writing a matching state into the GameManager. A table
 * of jumps, built once, holds step, area, spawn, party and flags; prepare_jump() copies a row into
 * the state and story_jump() then travels there. enable() moves the SaveManager between its
 * starting folder and a subfolder for development, reloading the settings when the folder changes.
 * The constructor enables this by itself when the build feature or the command line asks for it.
 * Dev keeps references to both managers, so they must outlive it.
 */
#include "core/dev_mode.h"

#include "core/game_manager.h"
#include "core/save_manager.h"
#include "engine/files.h"
#include "engine/os.h"
#include "engine/tree.h"

#include <initializer_list>
#include <span>

namespace pexo {

namespace {

Dev* g_current = nullptr;

constexpr std::string_view DEV_FOLDER = "dev";
constexpr std::string_view PENDING_CH2 = Dev::CH2_END;
constexpr std::string_view PENDING_CH3 = Dev::CH3_END;
// Used in the table and again in prepare_jump(), which recognises a chapter end by its label. Keep
// both uses on this constant, or the replay is no longer set.
constexpr std::string_view CH2_END_LABEL = "Kapitel 2 Ende";
constexpr std::string_view CH3_END_LABEL = "Kapitel 3 Ende";
constexpr std::string_view KEYCARD = "keycard";

using Names = std::vector<std::string_view>;

// Lists joined in order, then the extra names.
Names join(std::initializer_list<std::span<const std::string_view>> lists, Names extra = {}) {
    // Duplicates are kept. For flags that does no harm, since they end up as keys of one object.
    Names out;
    for (auto list : lists)
        out.insert(out.end(), list.begin(), list.end());
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

// The first n names of a list.
Names first(std::span<const std::string_view> list, size_t n) {
    // There is no range check: n must not be larger than the list.
    return Names(list.begin(), list.begin() + static_cast<long>(n));
}

// The flag sets build on one another, so a flag added to an early set also reaches the later rows
// made from it. The first name of a party becomes the active Pexo, so no party may be empty. Jumps
// are chosen by position, which means that inserting a row shifts the index of those after it.
std::vector<Dev::Jump> make_jumps() {
    const Names ch1(Dev::CH1_FLAGS.begin(), Dev::CH1_FLAGS.end());
    const Names ch1_m6 = join({Dev::CH1_FLAGS, Dev::M6_FLAGS});
    const Names base = join({Dev::CH1_FLAGS, Dev::M6_FLAGS, Dev::M8_FLAGS});
    const Names ch3a = join({base, Dev::CH3_A});
    const Names lab_sec = join({ch3a}, {"lab_sec"});
    const Names ch3_end = join({ch3a}, {"lab_sec", "lab_boss_down", "lab_exit"});
    const Names falls = join({ch3_end}, {"shadow_boss_down"});
    const Names snow = join({falls}, {"falls_turbine"});
    const Names palace = join({snow}, {"snow_generator"});
    // Starts again from ch3a, not from palace, so the flags gained since then must come from
    // CH4_ALL.
    const Names city = join({ch3a, Dev::CH4_ALL});
    const Names three{"orig", "tech", "sport"};
    const Names all(Dev::ALL_KINDS.begin(), Dev::ALL_KINDS.end());
    return {
        {"M1 Start (Werkstatt)", 0, "workshop", "start", {"orig"}, {}},
        {"M2 Fabrik", 2, "factory", "from_workshop", {"orig", "tech"}, {}},
        {"M3 Fabrik-Rätsel", 5, "factory", "from_workshop", three, {}},
        {"M4 Boss Phase 1", 13, "boss", "start", three, first(Dev::CH1_FLAGS, 6)},
        {"M4 Boss Phase 2", 14, "boss", "start", three, first(Dev::CH1_FLAGS, 9)},
        {"M4 Boss Phase 3", 15, "boss", "start", three, first(Dev::CH1_FLAGS, 9)},
        {"M5 Stadt", 16, "city", "start", three, first(Dev::CH1_FLAGS, 10)},
        {"M6 Lagerhallen", 18, "harbor", "start", three, ch1},
        {"M7 Pexo Park", 26, "park", "start", {"orig", "tech", "sport", "power", "mini"}, ch1_m6},
        {"M8 Dächer", 29, "roof", "start", all, ch1_m6},
        {"M9 Kranchip", 36, "harbor", "crane", all, base},
        {CH2_END_LABEL, 36, "harbor", "crane", all, base},
        {"M10 Wohnviertel", 38, "city", "from_wohn", all, base},
        {"M10 Roller holen", 39, "wohn", "start", all, base},
        {"M11 Night District", 41, "night", "start", all, join({base}, {"scooter"})},
        {"M11 Labortür", 42, "night", "after_gap", all, join({base}, {"scooter"})},
        {"M12 Labor: Schlüsselkarte", 44, "labor", "start", all, ch3a},
        {"M12 Schatten-Pexo", 46, "labor", "arena", all, lab_sec},
        {"M13 Laborwächter", 47, "labor", "arena", all, lab_sec},
        {CH3_END_LABEL, 48, "labor", "core", all, ch3_end},
        {"M14 Palastaufgang", 50, "roof", "start", all, ch3_end},
        {"M15 Schatten-Pexo Boss", 52, "aufgang", "start", all, ch3_end},
        {"M16 Wasserfälle", 54, "falls", "start", all, falls},
        {"M17 Schneegipfel", 56, "snow", "start", all, snow},
        {"M18 Zentralpalast", 58, "palace", "start", all, palace},
        {"M19 Pexo City", 60, "plaza", "start", all, city},
        {"M20 Codesplitter", 62, "plaza", "start", all, city},
        {"M21 Kontrollzentrale", 64, "control", "start", all, city},
    };
}

Json names_json(const Names& names) {
    Json out = Json::array();
    for (std::string_view n : names)
        out.push_back(n);
    return out;
}

// The list under key, made a list first when it is missing or something else.
Json& list_at(Json& s, const char* key) {
    // Indexing creates a missing key with a null value, which the next line turns into an empty
    // list. A value of another type is replaced and lost.
    Json& l = s[key];
    if (!l.is_array()) l = Json::array();
    return l;
}

void add_once(Json& list, std::string_view id) {
    // Keeps repeated jumps from piling up the same entry.
    if (!json_list_has(list, id)) list.push_back(id);
}

} // namespace

const std::vector<Dev::Jump>& Dev::JUMPS() {
    // Built on the first call and kept for the whole run, so references to rows stay valid.
    static const std::vector<Jump> rows = make_jumps();
    return rows;
}

Dev::Dev(SaveManager& saves, GameManager& game, Tree* tree)
    : saves_(saves), game_(game), tree_(tree), root_dir_(saves.base_dir), previous_(g_current) {
    g_current = this;
    // root_dir_ was copied from the SaveManager before this point. That order matters, as enable()
    // changes base_dir and needs the starting folder to find its way back.
    if (wanted()) enable(true);
}

Dev::~Dev() {
    if (g_current == this) g_current = previous_;
}

Dev* Dev::get() {
    return g_current;
}

bool Dev::wanted() {
    return Os::has_feature("dev") || Os::has_user_arg("--dev");
}

void Dev::enable(bool v) {
    enabled = v;
    // Built from root_dir_ each time, not from the current folder, so enabling twice does not nest
    // one subfolder in another. The root has to end in a slash: "saves/" becomes "saves/dev/".
    std::string dir = root_dir_;
    if (v) {
        dir += std::string(DEV_FOLDER) + "/";
        // A folder that cannot be made shows up as failed saves, like any unwritable folder.
        Files::make_dirs(dir);
    }
    // Already in the right folder, so the settings in memory are not read again.
    if (dir == saves_.base_dir) return;
    saves_.base_dir = dir;
    saves_.load_settings();
}

void Dev::set_speed(float v) {
    // Remembered even without a tree, where nothing is there to be sped up.
    speed = v;
    if (tree_) tree_->time_scale = v;
}

// Index 4, "M4 Boss Phase 2", gives story 14, the party orig, tech and sport with orig active, the
// first nine chapter 1 flags, and the area boss at spawn start.
bool Dev::prepare_jump(int i) {
    const std::vector<Jump>& rows = JUMPS();
    // Checked before anything is written, so a bad index leaves the state and pending unchanged.
    if (i < 0 || i >= static_cast<int>(rows.size())) return false;
    const Jump& row = rows[static_cast<size_t>(i)];
    // A reference, so the edits below change the running game's state directly.
    Json& s = game_.state;
    // Jumping before any game exists gives a whole state, not a handful of keys.
    if (!s.is_object() || s.empty()) s = GameManager::new_state();
    // The row's step and party.
    s["story"] = row.step;
    s["unlocked"] = names_json(row.party);
    s["active"] = row.party.front();
    // Exactly the row's flags.
    Json flags = Json::object();
    for (std::string_view f : row.flags)
        flags[std::string(f)] = true;
    // Past the opening, at no checkpoint.
    s["intro_done"] = true;
    s["completed"] = false;
    s["checkpoint"] = 0;
    // Chapter marks, the keycard and the visits the step has passed; never cleared.
    if (row.step >= CH1_DONE_STEP) flags["ch1_done"] = true;
    // Replaces the whole object, so flags from earlier play are gone, ch1_done included if neither
    // the step nor the row brings it. Marks such as ch2_done sit outside it and survive a jump
    // back.
    s["flags"] = std::move(flags);
    if (row.step >= CH2_DONE_STEP) s["ch2_done"] = true;
    if (row.step >= KEYCARD_STEP) add_once(list_at(s, "qitems"), KEYCARD);
    if (row.step >= CH3_DONE_STEP) s["ch3_done"] = true;
    Json& visited = list_at(s, "visited");
    // Adds every listed area whose step has been reached and leaves earlier visits in the list.
    for (const Visit& v : VISITED)
        if (row.step >= v.step) add_once(visited, v.area);
    if (row.step >= CH4_DONE_STEP) s["ch4_done"] = true;
    // A chapter end to replay after the load.
    pending = row.label == CH2_END_LABEL   ? std::string(PENDING_CH2)
              : row.label == CH3_END_LABEL ? std::string(PENDING_CH3)
                                           : std::string();
    // Where the row starts.
    s["area"] = row.area;
    // Stored in the state as well as passed to travel(), so prepare_jump() is complete without the
    // journey.
    s["spawn"] = row.spawn;
    return true;
}

bool Dev::story_jump(int i) {
    // The state and pending must be ready before travel() starts. Success also proves the index
    // valid for the lookup below.
    if (!prepare_jump(i)) return false;
    const Jump& row = JUMPS()[static_cast<size_t>(i)];
    game_.travel(std::string(row.area), std::string(row.spawn));
    return true;
}

} // namespace pexo
