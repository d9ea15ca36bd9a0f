#pragma once
// The party kinds: one row each, in party order (the order members are made in and the saves list
// them in). Every list of kinds reads this table: the member's numbers and look, the game scene's
// party build, developer mode, the loading badge and the HUD's names. Names are German source texts.

#include <array>
#include <string_view>

#include "engine/math.h"

namespace pexo {

struct PartyKind {
    std::string_view kind;
    std::string_view name;       // the member's display name
    std::string_view short_name; // the team slot's label
    float run_speed;             // px/s
    float jump_mul;
    Vec2 box;          // body box, width and height, bottom on the feet
    float dash_time;   // s; 0 for a kind without a dash of its own
    float dash_speed;  // px/s
    float dash_sink;   // px/s: the most a dash sinks
    bool one_air_dash; // only one dash per airtime; else the cooldown alone limits it
    float scale;       // sprite scale on top of the shared one
    float stride;      // px of ground one walk frame covers in the picture, for the walk speed
    int frame_col;     // column of the kind in the member's frame-set table
};

struct PartyKinds {
    // kind, name, short name, run speed, jump, box, dash time, speed, sink, one air dash, scale,
    // stride, frame column
    static constexpr std::array<PartyKind, 6> ROWS{{
        {"orig", "Pexo", "Original", 310, 1.0f, {38, 96}, 0.2f, 680, 60, false, 1.0f, 17.5f, 0},
        {"tech", "Technik-Pexo", "Technik", 310, 1.0f, {38, 96}, 0, 0, 60, false, 1.0f, 17.0f, 1},
        {"sport", "Sport-Pexo", "Sport", 380, 1.0f, {38, 96}, 0.22f, 760, 0, true, 1.0f, 13.0f, 2},
        {"power", "Power-Pexo", "Power", 250, 0.97f, {44, 98}, 0, 0, 60, false, 1.0f, 13.8f, 4},
        {"mini", "Mini-Pexo", "Mini", 300, 0.8f, {22, 50}, 0, 0, 60, false, 0.55f, 15.5f, 3},
        {"chaos", "Chaos-Pexo", "Chaos", 310, 1.0f, {38, 96}, 0, 0, 60, false, 1.0f, 18.0f, 5},
    }};
    // The kinds alone, in party order.
    static constexpr std::array<std::string_view, ROWS.size()> KINDS = [] {
        std::array<std::string_view, ROWS.size()> out{};
        for (size_t i = 0; i < ROWS.size(); ++i)
            out[i] = ROWS[i].kind;
        return out;
    }();
    // The sprite scale of every member, times its kind's own.
    static constexpr float SCALE = 0.6f;
    // What a kind outside the table gets.
    static constexpr PartyKind OTHER{"", "Pexo", "Pexo", 310,  1.0f,  {38, 96}, 0,
                                     0,  60,     false,  1.0f, 17.5f, -1};

    static constexpr const PartyKind* find(std::string_view kind) {
        for (const PartyKind& row : ROWS)
            if (row.kind == kind) return &row;
        return nullptr;
    }
    static constexpr const PartyKind& row(std::string_view kind) {
        const PartyKind* r = find(kind);
        return r ? *r : OTHER;
    }
    static constexpr bool is_kind(std::string_view kind) { return find(kind) != nullptr; }
    static constexpr std::string_view display_name(std::string_view kind) { return row(kind).name; }
    static constexpr float kind_scale(std::string_view kind) { return row(kind).scale; }
    // The short label of a display name; a name outside the table stays as it is.
    static constexpr std::string_view short_name(std::string_view display_name) {
        for (const PartyKind& r : ROWS)
            if (r.name == display_name) return r.short_name;
        return display_name;
    }
};

} // namespace pexo
