#pragma once
// The 21 achievements with their progress rules. No state of its own: progress is computed from a
// game state, and reached achievements are recorded in the state's `achievements` (id -> Unix time).

#include "core/json_read.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pexo {

struct AchievementRow {
    std::string_view id;
    std::string_view group;
    std::string_view title;       // German source text
    std::string_view description; // German source text
    std::string_view icon;
    int target = 0;
    int (*rule)(const Json& state) = nullptr;
};

struct Progress {
    int value = 0;
    int target = 0;
    bool operator==(const Progress&) const = default;
};

class Achievements {
public:
    static constexpr std::array<std::string_view, 6> GROUPS{"Kapitel", "Bosse",      "Team",
                                                            "Outfits", "Minispiele", "Sammeln"};
    static constexpr std::string_view IC = "assets/icons7/%s.png";
    // The rows in display order.
    static const std::array<AchievementRow, 21>& LIST();

    // The row of the id; an empty row (target 0, no rule) for an unknown id.
    static const AchievementRow& entry(std::string_view id);
    // The rule's value clamped to 0..target.
    static Progress progress(const Json& state, std::string_view id);
    // The state's `achievements`, or {} when missing or not an object.
    static Json stored(const Json& state);
    static bool is_unlocked(const Json& state, std::string_view id);
    // Records every newly reached achievement with the time and returns their ids in table order.
    static std::vector<std::string> sync(Json& state);
    static std::vector<std::string> sync(Json& state, int64_t now);
    static int count_unlocked(const Json& state);
};

} // namespace pexo
