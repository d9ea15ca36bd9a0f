#pragma once
// A grid of tiles cut from one atlas picture: cell (x, y) shows atlas tile (ax, ay), both in cells of
// `tile_size` units (64 by default). Only the cells on screen are drawn.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gfx/texture.h"
#include "engine/node.h"

namespace pexo {

class Canvas;

struct Cell {
    int x = 0, y = 0;
    constexpr bool operator==(const Cell&) const = default;
};

class TileMapLayer : public Node {
public:
    static constexpr int NO_TILE = -1;

    explicit TileMapLayer(std::shared_ptr<Texture> atlas = nullptr, std::string name = "TileMapLayer");

    std::shared_ptr<Texture> atlas;
    int tile_size = 64;

    void set_cell(Cell at, Cell atlas_coords);
    void erase_cell(Cell at);
    void clear();
    // Atlas coordinates of a cell, or {NO_TILE, NO_TILE} when empty.
    Cell get_cell(Cell at) const;
    std::vector<Cell> used_cells() const;
    // Cell under a local point, and the local top-left of a cell.
    Cell local_to_map(Vec2 local) const;
    Vec2 map_to_local(Cell c) const;

    void draw(Canvas& canvas) override;

private:
    static int64_t _key(Cell c) { return (int64_t(c.x) << 32) ^ int64_t(uint32_t(c.y)); }
    std::unordered_map<int64_t, std::pair<Cell, Cell>> _cells;
};

} // namespace pexo
