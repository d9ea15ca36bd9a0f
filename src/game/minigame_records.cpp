#include "game/minigame_records.h"

#include <cmath>

namespace pexo {

namespace {

// A record read back from a state that may hold anything: what is not a finite number counts as none.
double stored(const Json& state, const char* key, double none) {
    double v = json_real(state, key, none);
    return std::isfinite(v) ? v : none;
}

} // namespace

bool book_minigame_records(Json& state, std::string_view id, const Json& result) {
    const char* best_key = id == "sled" ? "best_sled" : id == "raft" ? "best_raft" : nullptr;
    if (!best_key || !state.is_object() || !json_bool(result, "won", false)) return false;
    double time = json_real(result, "time", 0.0);
    if (!std::isfinite(time) || time <= 0) return false;
    bool changed = false;
    double best = stored(state, best_key, 0.0);
    if (best <= 0 || time < best) {
        state[best_key] = time;
        changed = true;
    }
    if (id == "raft") {
        int hits = json_int(result, "hits", -1);
        double fewest = stored(state, "raft_hits", -1);
        if (hits >= 0 && (fewest < 0 || hits < fewest)) {
            state["raft_hits"] = hits;
            changed = true;
        }
    }
    return changed;
}

} // namespace pexo
