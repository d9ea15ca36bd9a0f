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

    // The lines of one scene, whose actions drive the given stage; empty for an unknown name.
    static std::vector<CsLine> build(StoryStage& stage, std::string_view name);
    // The recruiting of the tiny clone in the warehouse.
    static std::vector<DlgLine> mini_recruit_lines();
};

} // namespace pexo
