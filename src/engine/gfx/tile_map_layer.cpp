/*
 * Keeps a sparse tile grid in a hash map and draws the part the canvas shows. Each entry stores
 * its grid cell beside its atlas cell, so listing and drawing never have to unpack a key. draw
 * turns the view into a range of cells through local_to_map, then places each tile with
 * map_to_local.
 */
#include "engine/gfx/tile_map_layer.h"

#include <cmath>

#include "engine/gfx/canvas.h"

namespace pexo {

TileMapLayer::TileMapLayer(std::shared_ptr<Texture> a, std::string name)
    : Node(std::move(name)), atlas(std::move(a)) {}

void TileMapLayer::set_cell(Cell at, Cell atlas_coords) {
    // A negative coordinate means no tile, so the {NO_TILE, NO_TILE} that get_cell returns for an
    // empty cell can be passed back in to copy emptiness.
    if (atlas_coords.x < 0 || atlas_coords.y < 0) {
        erase_cell(at);
        return;
    }
    _cells[_key(at)] = {at, atlas_coords};
}

void TileMapLayer::erase_cell(Cell at) {
    _cells.erase(_key(at));
}

void TileMapLayer::clear() {
    _cells.clear();
}

Cell TileMapLayer::get_cell(Cell at) const {
    auto it = _cells.find(_key(at));
    return it == _cells.end() ? Cell{NO_TILE, NO_TILE} : it->second.second;
}

std::vector<Cell> TileMapLayer::used_cells() const {
    std::vector<Cell> out;
    out.reserve(_cells.size());
    for (const auto& [k, v] : _cells)
        out.push_back(v.first);
    return out;
}

Cell TileMapLayer::local_to_map(Vec2 p) const {
    float s = float(std::max(tile_size, 1));
    // floor keeps cells left of and above the origin distinct: with 64-unit tiles, x = -1 gives
    // cell -1, where a plain cast would give 0.
    return {int(std::floor(p.x / s)), int(std::floor(p.y / s))};
}

Vec2 TileMapLayer::map_to_local(Cell c) const {
    return {float(c.x * tile_size), float(c.y * tile_size)};
}

void TileMapLayer::draw(Canvas& canvas) {
    if (!atlas || _cells.empty() || tile_size <= 0) return;
    // The screen in local units: invert the canvas transform at the four corners.
    Transform2D inv = canvas.transform().affine_inverse();
    Vec2 v = canvas.view_size();
    Vec2 corners[4] = {inv.xform({0, 0}), inv.xform({v.x, 0}), inv.xform(v), inv.xform({0, v.y})};
    Vec2 lo = corners[0], hi = corners[0];
    // Under rotation any corner can be the extreme one, so the box spans all four.
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    Cell a = local_to_map(lo), b = local_to_map(hi);
    float s = float(tile_size);
    auto draw_one = [&](Cell at, Cell tile) {
        // Half a texel in from the tile's edge, so filtering between cells never picks up the neighbour
        // in the atlas (seams when the camera sits between pixels).
        canvas.draw_texture_region(
            atlas, Rect2(map_to_local(at), {s, s}),
            Rect2(float(tile.x) * s + 0.5f, float(tile.y) * s + 0.5f, s - 1.0f, s - 1.0f));
    };
    // Walks the smaller set: a 20 by 12 view looks up 240 keys when 1000 cells are stored, but
    // with 100 stored the last loop filters those instead.
    int64_t span = int64_t(b.x - a.x + 1) * int64_t(b.y - a.y + 1);
    if (span > 0 && span < int64_t(_cells.size())) {
        for (int y = a.y; y <= b.y; ++y)
            for (int x = a.x; x <= b.x; ++x) {
                auto it = _cells.find(_key({x, y}));
                if (it != _cells.end()) draw_one(it->second.first, it->second.second);
            }
        return;
    }
    for (const auto& [k, cell] : _cells) {
        Cell at = cell.first;
        if (at.x < a.x || at.x > b.x || at.y < a.y || at.y > b.y) continue;
        draw_one(at, cell.second);
    }
}

} // namespace pexo
