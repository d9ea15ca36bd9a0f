#pragma once
// What a party kind can do: a list of ability ids from a fixed table, asked by every rule that
// depends on the kind.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"

namespace pexo {

struct AbilityRow {
    std::string_view kind;
    std::array<std::string_view, 4> ids; // unused slots empty
};

class AbilitySystem : public Node {
public:
    static constexpr std::array<AbilityRow, 6> INFO{{
        {"orig", {"dash", "attack", "break"}},
        {"tech", {"repair"}},
        {"sport", {"dash", "double_jump", "wall_jump", "fast"}},
        {"mini", {"small", "vent", "secret"}},
        {"power", {"carry", "push", "break_wall", "shield"}},
        {"chaos", {"confetti"}},
    }};

    AbilitySystem() : Node("Abilities") {}

    std::vector<std::string> list;

    // Any kind outside the table gets no abilities.
    void setup(std::string_view kind);
    bool has(std::string_view id) const;
};

} // namespace pexo
