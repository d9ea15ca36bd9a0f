/*
 * Copies a kind's ids from the fixed table into a list that has() searches.
 */
#include "game/ability_system.h"

#include <algorithm>

namespace pexo {

void AbilitySystem::setup(std::string_view kind) {
    // Without this, a second setup() would add to the earlier ids.
    list.clear();
    for (const AbilityRow& row : INFO) {
        if (row.kind != kind) continue;
        for (std::string_view id : row.ids)
            if (!id.empty()) list.emplace_back(id);
    }
}

bool AbilitySystem::has(std::string_view id) const {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace pexo
