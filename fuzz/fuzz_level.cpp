// The level parser and its cell lookups, inside and far outside the grid.

#include "engine/log.h"
#include "game/level_builder.h"

#include <climits>
#include <cstdint>
#include <string_view>

using namespace pexo;

// Feeds arbitrary bytes to the level parser and, if they parse, probes the lookups at the grid's
// edges, its middle and the integer extremes.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    set_log_quiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LevelBuilder b;
    // Rejected input is a normal outcome, not a finding.
    if (!b.parse_level(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz")) return 0;
    const int xs[] = {INT_MIN, -1, 0, b.w / 2, b.w - 1, b.w, INT_MAX};
    const int ys[] = {INT_MIN, -1, 0, b.h / 2, b.h - 1, b.h, INT_MAX};
    int n = 0;
    for (int x : xs)
        for (int y : ys) {
            n += b.cell(x, y) + b.is_solid(x, y) + b.is_standable(x, y);
            if (auto t = b.tile_at(x, y)) n += t->index;
        }
    // The 64-cell cap keeps huge declared sizes from slowing each input.
    for (int y = 0; y < b.h && y < 64; ++y)
        for (int x = 0; x < b.w && x < 64; ++x)
            n += b.is_solid(x, y);
    n += static_cast<int>(b.belt_runs().size());
    n += static_cast<int>(LevelBuilder::far_picture(b.theme).size());
    return n == -1;
}
