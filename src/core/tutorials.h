#pragma once
// Which party kinds' tutorial cards the player has seen: a setting, so cards once seen stay seen
// across new games. The game asks before it opens a card; the card records itself when it closes.

#include <array>
#include <string_view>

#include "core/json_read.h"

namespace pexo {

class SaveManager;

struct Tutorials {
    // The cards' order.
    static constexpr std::array<std::string_view, 6> KINDS{"orig", "tech", "sport", "mini", "power", "chaos"};

    static bool seen(const SaveManager& saves, std::string_view kind);
    // Each writes the settings at once.
    static void mark_seen(SaveManager& saves, std::string_view kind);
    static void mark_all(SaveManager& saves);
    // The setting's value with every card seen.
    static Json all_seen();
};

} // namespace pexo
