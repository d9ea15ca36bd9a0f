#pragma once
// One area's level file: the grid of one-character cells with its questions, the tile choice per theme,
// the belt runs, and (in the scene) the tile layer, the belts and the parallax backgrounds.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_read.h"

namespace pexo {

class Node;
namespace physics {
class World;
}

class LevelBuilder {
public:
    static constexpr int T = 64;
    // Larger grids are refused: no area comes near it, and a hostile file must not allocate gigabytes.
    static constexpr int MAX_CELLS_PER_SIDE = 10000;

    struct Tile {
        bool late = false; // late atlas (24 tiles) or early atlas (8 tiles)
        int index = 0;
        bool one_way = false;
    };
    struct Belt {
        int x0 = 0;
        int y = 0;
        int n = 0;
        float speed = 0.0f; // px/s, positive carries right
    };

    Json data = Json::object();
    std::vector<std::string> rows;
    int w = 0;
    int h = 0;
    std::string theme = "factory";

    // Reads the level file at `path`; false (with a logged error) when it is missing or unusable.
    bool load_level(const std::string& path);
    // The same from text; `origin` names it in log lines.
    bool parse_level(std::string_view text, std::string_view origin);

    char cell(int x, int y) const;
    bool is_solid(int x, int y) const;
    bool is_standable(int x, int y) const;

    // The late tile set of the theme, or nothing for the early atlas.
    static std::optional<int> late_set(std::string_view theme);
    // The tile drawn at a cell, or nothing for belts and empty cells.
    std::optional<Tile> tile_at(int x, int y) const;
    // Every maximal run of "C" or "K" cells, row by row from the top, left to right.
    std::vector<Belt> belt_runs() const;

    // The background picture of the far layer.
    static std::string far_picture(std::string_view theme);

    // The pictures the background and tile layers of a theme load, so they can be read in advance.
    static std::vector<std::string> layer_pictures(std::string_view theme, int quality);

    // Adds the background layers to `parent`; `quality` is the quality setting.
    void build_parallax(Node* parent, int quality) const;
    // Adds the tile layer "Tiles" and then the belts to `parent` and returns the tile layer.
    Node* build_tiles(Node* parent, physics::World& world) const;
};

} // namespace pexo
