/*
 * Keeps the seen tutorial kinds as a list of strings under one key of the saved settings, with no
 * state of its own. A missing setting, or one that is not a list, reads as nothing seen.
 */
#include "core/tutorials.h"

#include "core/json_read.h"
#include "core/save_manager.h"

namespace pexo {

namespace {
constexpr const char* KEY = "tutorials_seen";
}

bool Tutorials::seen(const SaveManager& saves, std::string_view kind) {
    const Json* list = json_find(saves.settings, KEY);
    return list && list->is_array() && json_list_has(*list, kind);
}

void Tutorials::mark_seen(SaveManager& saves, std::string_view kind) {
    // Keeps the list free of duplicates and spares a settings write.
    if (seen(saves, kind)) return;
    // The default list is shared: store a new one, never append in place.
    const Json* list = json_find(saves.settings, KEY);
    Json copy = list && list->is_array() ? *list : Json::array();
    copy.push_back(std::string(kind));
    saves.set_setting(KEY, std::move(copy));
}

void Tutorials::mark_all(SaveManager& saves) {
    saves.set_setting(KEY, all_seen());
}

Json Tutorials::all_seen() {
    Json all = Json::array();
    for (std::string_view k : KINDS)
        all.push_back(std::string(k));
    return all;
}

} // namespace pexo
