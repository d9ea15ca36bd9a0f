#pragma once
// The outfit ids in menu order, for the core services (the game's outfit table has the rest).

#include <array>
#include <string_view>

namespace pexo {

struct OutfitsData {
    // The 15 outfit ids in the order of the outfit menu.
    static constexpr std::array<std::string_view, 15> ORDER{
        "klassisch",  "mitternacht",  "baeckerin",     "matrosin",     "corgi",
        "goldglanz",  "hafenmuetze",  "barista",       "korbjaegerin", "neon",
        "strandkind", "mechanikerin", "eisprinzessin", "stadtheldin",  "festkleid",
    };

    static constexpr bool is_outfit(std::string_view id) {
        for (auto o : ORDER)
            if (o == id) return true;
        return false;
    }
};

} // namespace pexo
