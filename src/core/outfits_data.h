#pragma once
// The party's fixed look tables that the core services need: the party kinds with their display
// names and sprite scales, and the outfit ids in menu order. Names are German source texts.

#include <array>
#include <string_view>

namespace pexo {

struct KindName {
    std::string_view kind;
    std::string_view name;
};

struct KindScale {
    std::string_view kind;
    float scale;
};

struct OutfitsData {
    // Party kinds in party order, with their display names.
    static constexpr std::array<KindName, 6> NAMES{{
        {"orig", "Pexo"},
        {"tech", "Technik-Pexo"},
        {"sport", "Sport-Pexo"},
        {"power", "Power-Pexo"},
        {"mini", "Mini-Pexo"},
        {"chaos", "Chaos-Pexo"},
    }};
    static constexpr float SCALE = 0.6f;
    static constexpr std::array<KindScale, 2> KIND_SCALE{{{"mini", 0.55f}, {"power", 1.0f}}};

    // The 15 outfit ids in the order of the outfit menu.
    static constexpr std::array<std::string_view, 15> ORDER{
        "klassisch",  "mitternacht",  "baeckerin",     "matrosin",     "corgi",
        "goldglanz",  "hafenmuetze",  "barista",       "korbjaegerin", "neon",
        "strandkind", "mechanikerin", "eisprinzessin", "stadtheldin",  "festkleid",
    };

    static constexpr bool is_kind(std::string_view kind) {
        for (const auto& row : NAMES)
            if (row.kind == kind) return true;
        return false;
    }
    // "Pexo" for a kind outside the table.
    static constexpr std::string_view display_name(std::string_view kind) {
        for (const auto& row : NAMES)
            if (row.kind == kind) return row.name;
        return "Pexo";
    }
    static constexpr float kind_scale(std::string_view kind) {
        for (const auto& row : KIND_SCALE)
            if (row.kind == kind) return row.scale;
        return 1.0f;
    }
    static constexpr bool is_outfit(std::string_view id) {
        for (auto o : ORDER)
            if (o == id) return true;
        return false;
    }
};

} // namespace pexo
