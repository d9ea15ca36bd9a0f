#pragma once
// Developer mode: on with the build feature "dev" or the user argument "--dev". It keeps its own
// save and settings in the "dev" subfolder of the data folder, holds the cheat switches that the
// game scene and the party read, and rewrites the game state to start at any mission. What edits a
// running game scene (unlock all, enemies on or off, the after-load work) is in game/dev_cheats.h.

#include "core/json_read.h"
#include "core/party_kinds.h"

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
    // A chapter end to replay after the next game scene load: CH2_END, CH3_END or empty.
    std::string pending;
    static constexpr std::string_view CH2_END = "ch2_end";
    static constexpr std::string_view CH3_END = "ch3_end";

    bool god_on() const { return enabled && god; }
    bool noclip_on() const { return enabled && noclip; }

    // On: the data folder becomes its "dev" subfolder (created) and the settings are read again
    // from there, without settings_changed. Off: back to the data folder it started with.
    void enable(bool v);
    void set_speed(float v);
    // False for a row that does not exist.
    bool prepare_jump(int i);
    bool story_jump(int i);

private:
    SaveManager& saves_;
    GameManager& game_;
    Tree* tree_;
    // The data folder before developer mode moved it.
    std::string root_dir_;
    Dev* previous_ = nullptr;
};

} // namespace pexo
