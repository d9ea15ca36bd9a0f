#pragma once
// The staged scenes in which the party meets the other clones: the harbour town, the warehouses and
// the park. Each scene is built from its name onto a given stage; the scene gallery lists them by
// their unlock flags.

#include <array>
#include <string_view>
#include <vector>

#include "game/cutscene_player.h"
#include "game/dialogue_system.h"

namespace pexo {

class StoryStage;

class Ch3Scenes {
public:
    struct Entry {
        std::string_view flag;
        std::string_view title;
        std::string_view name;
    };
    static constexpr std::array<Entry, 7> GALLERY{{
        {"ch3_intro", "Aufbruch: Wer sind die anderen?", "intro"},
        {"ch3_race_intro", "Sport-Pexos Herausforderung", "race_intro"},
        {"ch3_fight1", "Streit in der Lagerhalle", "fight1"},
        {"ch3_mini", "Mini-Pexos großer Auftritt", "mini"},
        {"ch3_crane", "Die Drohne am Hafenkran", "crane"},
        {"ch3_fight2", "Konfetti-Streit im Park", "fight2"},
        {"ch3_campfire", "Lagerfeuer am Hafen", "campfire"},
    }};

    struct Scale {
        std::string_view kind;
        float scale;
    };
    static constexpr std::array<Scale, 6> SC{{{"orig", 1.0f},
                                              {"tech", 1.0f},
                                              {"sport", 0.95f},
                                              {"power", 1.0f},
                                              {"mini", 0.55f},
                                              {"chaos", 0.95f}}};
    // Where the harbour picture's ground lies, as a fraction of its height.
    static constexpr float HARBOR_F = 0.735f;
    static constexpr float SIT_PAD = 4.0f;
    // The campfire circle: each kind's seat, half the circle's width and the share of the stage kept
    // free at the left.
    struct Seat {
        std::string_view kind;
        float x;
    };
    static constexpr std::array<Seat, 6> FIRE_SEATS{
        {{"orig", -440}, {"tech", -315}, {"sport", -190}, {"power", 190}, {"mini", 315}, {"chaos", 440}}};
    static constexpr float FIRE_HALF = 510.0f;
    static constexpr float FIRE_FREE_L = 0.24f;
    static constexpr float NIGHT_FLOOR_F = 0.8f;
    static constexpr float LOG_DY = 16.0f;

    static float sc(std::string_view kind);
    // How far a seated picture is lowered.
    static float sit_dy(std::string_view kind);
    // The campfire's fitting into the stage width, and its camera kept inside the circle.
    static float fire_k(const StoryStage& stage);
    static void fire_cam(StoryStage& stage, float focus, float zoom, float seconds);

    // The lines of one scene, whose actions drive the given stage; empty for an unknown name.
    static std::vector<CsLine> build(StoryStage& stage, std::string_view name);
    // The recruiting of the tiny clone in the warehouse.
    static std::vector<DlgLine> mini_recruit_lines();
};

} // namespace pexo
