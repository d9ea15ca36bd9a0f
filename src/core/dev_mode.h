#pragma once
// Developer mode: on with the build feature "dev" or the user argument "--dev". It keeps its own
// save and settings in the "dev" subfolder of the data folder, holds the cheat switches that the
// game scene and the party read, and rewrites the game state to start at any mission.
//
// The operations on a running game scene take it as a template parameter and use its members by
// name (pexos, active_pexo, make_pexo, wallet, state, hud, persist, robots, drones, crabs, turret,
// space, story2, story3), so this service needs nothing from the game's own headers. Members that a
// scene may not have yet (an enemy's `body`, the turret's `bolts`, the chapter controllers) are
// used only where they exist.

#include "core/json_read.h"
#include "core/outfits_data.h"
#include "core/party_kinds.h"
#include "engine/math.h"
#include "engine/node.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pexo {

class GameManager;
class SaveManager;
class Tree;

class Dev {
public:
    struct Jump {
        std::string_view label;
        int step = 0;
        std::string_view area;
        std::string_view spawn;
        std::vector<std::string_view> party; // the first one is controlled
        std::vector<std::string_view> flags;
    };

    static constexpr const auto& ALL_KINDS = PartyKinds::KINDS;
    static constexpr std::array<std::string_view, 12> CH1_FLAGS{
        "terminal",   "wall_crossed", "lever_cart", "crates",    "shaft_lift", "bridge",
        "boss_intro", "cpl_l",        "cpl_r",      "boss_down", "city_intro", "ch1_done",
    };
    static constexpr std::array<std::string_view, 5> M6_FLAGS{"hp1", "cwall", "hp2", "duct_switch",
                                                              "chip_stolen"};
    static constexpr std::array<std::string_view, 6> M8_FLAGS{"roof_lever1", "br2",          "roof_turret",
                                                              "roof_ladder", "hatch_switch", "chip"};
    static constexpr std::array<std::string_view, 4> CH3_A{"scooter", "night_lever", "night_bridge",
                                                           "lab_entry"};
    static constexpr std::array<std::string_view, 7> CH4_ALL{
        "lab_sec",       "lab_boss_down",  "lab_exit",     "shadow_boss_down",
        "falls_turbine", "snow_generator", "pal_terminal",
    };
    struct Visit {
        std::string_view area;
        int step;
    };
    // An area counts as visited after a jump to this step or later.
    static constexpr std::array<Visit, 10> VISITED{{
        {"wohn", 39},
        {"night", 41},
        {"labor", 44},
        {"aufgang", 51},
        {"falls", 54},
        {"snow", 56},
        {"palace", 58},
        {"plaza", 60},
        {"control", 64},
        {"strand", 60},
    }};
    static constexpr int CH1_DONE_STEP = 18;
    static constexpr int CH2_DONE_STEP = 38;
    static constexpr int KEYCARD_STEP = 45;
    static constexpr int CH3_DONE_STEP = 50;
    static constexpr int CH4_DONE_STEP = 59;
    static constexpr int UNLOCK_COINS = 999;
    // Where unlock_all puts the members it creates, from the controlled one.
    static constexpr Vec2 JOIN_OFFSET{-50.0f, 0.0f};

    // The story jump rows, in the order the developer menu lists them.
    static const std::vector<Jump>& JUMPS();

    // saves: its data folder moves in developer mode; game: the state jumps rewrite; tree: the
    // global time scale (may be null). Switches developer mode on when wanted().
    Dev(SaveManager& saves, GameManager& game, Tree* tree);
    ~Dev();
    Dev(const Dev&) = delete;
    Dev& operator=(const Dev&) = delete;

    static Dev* get();
    // The build feature "dev" or the user argument "--dev".
    static bool wanted();

    // Every switch below acts only while this is on.
    bool enabled = false;
    bool god = true;
    bool noclip = false;
    bool enemies = true;
    bool hitboxes = false;
    bool fps = false;
    float speed = 1.0f;
    // A chapter end to replay after the next game scene load: "ch2_end", "ch3_end" or empty.
    std::string pending;

    bool god_on() const { return enabled && god; }
    bool noclip_on() const { return enabled && noclip; }

    // On: the data folder becomes its "dev" subfolder (created) and the settings are read again
    // from there, without settings_changed. Off: back to the data folder it started with.
    void enable(bool v);
    void set_speed(float v);
    // False for a row that does not exist.
    bool prepare_jump(int i);
    bool story_jump(int i);

    // Every party kind, every outfit and exactly 999 coins for the running game.
    template <class G> void unlock_all(G& game);
    // Shows and runs every enemy of the running area, or hides and stops them.
    template <class G> void set_enemies(G& game, bool on);
    // The game scene calls this at the end of its start-up.
    template <class G> void after_load(G& game);

private:
    template <class G> static bool _has_member(const G& game, std::string_view kind);

    SaveManager& saves_;
    GameManager& game_;
    Tree* tree_;
    // The data folder before developer mode moved it.
    std::string root_dir_;
    Dev* previous_ = nullptr;
};

template <class G> bool Dev::_has_member(const G& game, std::string_view kind) {
    for (const auto& [k, h] : game.pexos)
        if (k == kind && h.get()) return true;
    return false;
}

template <class G> void Dev::unlock_all(G& game) {
    // 1.
    Vec2 point;
    if (auto* lead = game.active_pexo()) point = lead->position;
    // 2.
    for (std::string_view kind : ALL_KINDS)
        if (!_has_member(game, kind)) game.make_pexo(std::string(kind), point + JOIN_OFFSET);
    // 3.
    Json& s = game.state();
    Json unlocked = Json::array();
    for (std::string_view kind : ALL_KINDS)
        if (_has_member(game, kind)) unlocked.push_back(kind);
    s["unlocked"] = std::move(unlocked);
    Json outfits = Json::array();
    for (std::string_view id : OutfitsData::ORDER)
        outfits.push_back(id);
    s["outfits"] = std::move(outfits);
    // 4: in 64 bits, so a hand-edited bonus near the int limit cannot wrap.
    long long bonus = static_cast<long long>(json_int(s, "bonus", 0)) + UNLOCK_COINS - game.wallet();
    s["bonus"] = bonus;
    // 5.
    if (game.hud) game.hud->refresh_all();
    game.persist();
}

template <class G> void Dev::set_enemies(G& game, bool on) {
    // 1.
    enemies = on;
    // 2.
    auto apply = [&](auto& list) {
        for (auto& h : list) {
            auto* e = h.get();
            if (!e) continue;
            e->visible = on;
            e->process_mode = on ? ProcessMode::Inherit : ProcessMode::Disabled;
            // The world defers the change to the end of its tick when asked inside one.
            if constexpr (requires { game.space->set_shapes_enabled(e->body, on); })
                game.space->set_shapes_enabled(e->body, on);
        }
    };
    apply(game.robots);
    apply(game.drones);
    apply(game.crabs);
    // 3: the turret stays in sight, silent.
    if (auto* t = game.turret.get()) {
        t->process_mode = on ? ProcessMode::Inherit : ProcessMode::Disabled;
        if constexpr (requires { t->bolts.clear(); })
            if (!on) t->bolts.clear();
    }
}

template <class G> void Dev::after_load(G& game) {
    if (!enabled) return;
    // 1.
    if (!enemies) set_enemies(game, false);
    // 2: the developer overlay joins here once it exists.
    // 3: cleared first, so a replay that loads another area does not run again.
    if (pending == "ch2_end") {
        pending.clear();
        if constexpr (requires { game.story2->_crane(); })
            if (game.story2) game.story2->_crane();
    } else if (pending == "ch3_end") {
        pending.clear();
        if constexpr (requires { game.story3->_core(); })
            if (game.story3) game.story3->_core();
    }
}

} // namespace pexo
