#pragma once
// The records the sled race and the raft ride leave in the game state: the best winning times
// "best_sled" and "best_raft" (0.0 = none yet) and the fewest hits of a won ride "raft_hits"
// (-1 = none yet). Only a win counts, and only a better one replaces a record.

#include <string_view>

#include "core/json_read.h"

namespace pexo {

// Books a result of the minigame id ("sled" or "raft") into the state; true when a record changed.
// A loss, another id or a result without a usable time books nothing.
bool book_minigame_records(Json& state, std::string_view id, const Json& result);

} // namespace pexo
