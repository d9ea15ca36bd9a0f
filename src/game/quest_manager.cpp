/*
 * Answers which mission, objective text and header belong to a story step by looking them up in
 * the fixed quest tables. The instance methods hand the current step and the game state to static
 * versions, so both give the same answers. Each change stores the step before emitting, so a
 * handler already reads the new value.
 */
#include "game/quest_manager.h"

#include <algorithm>

#include "core/loc.h"
#include "core/text_format.h"

namespace pexo {

namespace {
constexpr const char* TRAIL_TEXT = "Finde mit Technik-Pexo heraus, wohin das Helfer-Gerät verschwunden ist";
constexpr const char* HEADER_FORMAT = "M%d · %s";
// Without a state the flags read as unset, so step 1 gives the trail text. The object is static
// because callers keep a reference to it.
const Json& no_state() {
    static const Json empty = Json::object();
    return empty;
}
} // namespace

void QuestManager::set_step(int s) {
    if (s <= step) return;
    step = s;
    changed.emit(step, text());
}

void QuestManager::force(int s) {
    step = s;
    changed.emit(step, text());
}

int QuestManager::mission() const {
    return mission_at(step);
}

std::string QuestManager::text() const {
    return text_at(step, state ? *state : no_state());
}

std::string QuestManager::header() const {
    return header_at(step);
}

int QuestManager::mission_at(int s) {
    return QuestData::step(s).mission;
}

std::string QuestManager::text_at(int s, const Json& st) {
    // Until the trail is found the first step asks where the device went.
    if (s == 1 && !json_bool(json_find(st, "flags"), "ch2_trail", false)) return TRAIL_TEXT;
    if (std::string_view t = QuestData::ch3_text(s); !t.empty()) return std::string(t);
    return std::string(QuestData::step(s).text);
}

std::string QuestManager::header_at(int s) {
    // Clamped so the index stays inside the table; missions count from 0, so mission 0 shows as
    // M1.
    int m = std::clamp(mission_at(s), 0, static_cast<int>(MISSIONS.size()) - 1);
    return TextFormat::fill(Loc::t(HEADER_FORMAT),
                            {m + 1, Loc::t(std::string(MISSIONS[static_cast<size_t>(m)]))});
}

std::string QuestManager::side_text(std::string_view id, int stage) {
    const SideRow* row = QuestData::side(id);
    if (!row) return "";
    return std::string(row->stages[static_cast<size_t>(std::clamp(stage, 0, 3))]);
}

} // namespace pexo
