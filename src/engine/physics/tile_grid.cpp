/*
 * Scans each row of cells from left to right, merges equal neighbours into one rectangle with its
 * convex shape, and records the run's index for each cell it covers so that a query can go from
 * cells to runs.
 */
#include "engine/physics/tile_grid.h"

namespace pexo::physics {

namespace {

// A one-way tile collides over its top strip only.
constexpr float STRIP_HEIGHT = 14.0f;

} // namespace

TileGrid::TileGrid(int width, int height, float cell_size, const std::vector<TileCell>& cells)
    : width_(std::max(0, width)), height_(std::max(0, height)), cell_(cell_size > 0 ? cell_size : 64.0f) {
    cell_run_.assign(static_cast<size_t>(width_) * height_, -1);
    auto at = [&](int x, int y) {
        size_t i = static_cast<size_t>(y) * width_ + x;
        return i < cells.size() ? cells[i] : TileCell::EMPTY;
    };
    for (int y = 0; y < height_; ++y) {
        int x = 0;
        while (x < width_) {
            TileCell c = at(x, y);
            if (c == TileCell::EMPTY) {
                ++x;
                continue;
            }
            int x0 = x;
            while (x < width_ && at(x, y) == c)
                ++x;
            Run run;
            run.one_way = c == TileCell::ONE_WAY;
            // With 64 px cells, solid cells 2 to 4 give x0 = 2 and x = 5, so the run starts at 128
            // and is 192 wide.
            run.rect = Rect2(x0 * cell_, y * cell_, (x - x0) * cell_, run.one_way ? STRIP_HEIGHT : cell_);
            run.geo = Convex::from_rect(run.rect);
            auto index = static_cast<int32_t>(runs_.size());
            runs_.push_back(run);
            // A run stays within its row, so query() need only compare with the previous cell.
            for (int i = x0; i < x; ++i)
                cell_run_[static_cast<size_t>(y) * width_ + i] = index;
        }
    }
}

} // namespace pexo::physics
