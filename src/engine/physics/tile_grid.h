#pragma once
// The level's tile collision: full cells and one-way strips, merged into horizontal runs and indexed by
// the grid, so a query touches only the cells under its box.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/physics/convex.h"

namespace pexo::physics {

enum class TileCell : uint8_t { EMPTY, SOLID, ONE_WAY };

class TileGrid {
public:
    struct Run {
        Rect2 rect;
        bool one_way = false;
        Convex geo; // the rectangle, ready for the narrow phase
    };

    TileGrid() = default;
    // `cells` is row-major, width * height entries; a short vector leaves the rest empty.
    TileGrid(int width, int height, float cell_size, const std::vector<TileCell>& cells);

    int width() const { return width_; }
    int height() const { return height_; }
    float cell_size() const { return cell_; }
    const std::vector<Run>& runs() const { return runs_; }

    // Calls fn(run index) once for every run whose cells meet `box`.
    template <class Fn> void query(const Rect2& box, Fn&& fn) const {
        if (width_ <= 0 || height_ <= 0) return;
        int x0 = std::max(0, static_cast<int>(std::floor(box.pos.x / cell_)));
        int y0 = std::max(0, static_cast<int>(std::floor(box.pos.y / cell_)));
        int x1 = std::min(width_ - 1, static_cast<int>(std::floor(box.end().x / cell_)));
        int y1 = std::min(height_ - 1, static_cast<int>(std::floor(box.end().y / cell_)));
        for (int y = y0; y <= y1; ++y) {
            int32_t last = -1;
            for (int x = x0; x <= x1; ++x) {
                int32_t r = cell_run_[static_cast<size_t>(y) * width_ + x];
                if (r >= 0 && r != last) fn(static_cast<size_t>(r));
                last = r;
            }
        }
    }

private:
    int width_ = 0;
    int height_ = 0;
    float cell_ = 64.0f;
    std::vector<Run> runs_;
    std::vector<int32_t> cell_run_; // run index per cell, -1 for none
};

} // namespace pexo::physics
