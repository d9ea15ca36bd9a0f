/*
 * Turns a level's JSON text into a checked grid of cells and builds the scene's backgrounds, tiles
 * and belts from it. parse_level comes first: it repairs the rows to exactly w by h, fills the
 * members the other methods read and drops entities the story does not know. tile_at and belt_runs
 * share out the cells, tiles to one and conveyors to the other, and build_tiles turns both into
 * pictures and collision. The theme decides the atlas, the tile numbers and the backgrounds.
 */
#include "game/level_builder.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "engine/files.h"
#include "engine/gfx/parallax_layer.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/gfx/tile_map_layer.h"
#include "engine/log.h"
#include "engine/physics/world.h"
#include "game/decor.h"
#include "game/entity_marker.h"
#include "game/mid_layer.h"

namespace pexo {

namespace {

// The order counts: late_set returns the position here as the set number, and each set takes three
// tiles of the late atlas, so "labor" at position 3 uses tiles 9 to 11.
constexpr std::array<std::string_view, 7> V4_THEMES = {"wohn",   "night", "strand", "labor",
                                                       "palace", "falls", "snow"};
// An aliased theme borrows another theme's tiles only. "plaza" is not in V4_THEMES, so it gets no
// mid layer.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> TILE_ALIAS = {{{"plaza", "wohn"}}};
// Set 7 follows the seven themes above and takes tiles 21 to 23, the last of the late atlas.
constexpr std::array<std::pair<std::string_view, int>, 1> EXTRA_TILE_SETS = {{{"control", 7}}};
constexpr std::array<std::string_view, 4> OUTDOOR_THEMES = {"city", "harbor", "park", "roof"};
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> FAR_PICTURES = {{
    {"factory", "far.png"},
    {"workshop", "home.png"},
    {"plaza", "plaza.png"},
    {"control", "palace.png"},
    {"city", "city.png"},
    {"harbor", "harbor.png"},
    {"park", "park.png"},
    {"roof", "roof.png"},
    {"wohn", "wohn.png"},
    {"night", "night.png"},
    {"strand", "strand.png"},
    {"labor", "labor.png"},
    {"palace", "palace.png"},
    {"falls", "falls.png"},
    {"snow", "snow.png"},
}};
// The story tells found items and small switches apart by id, so an id it does not know would be taken
// for another object's story beat: such records are refused when the level loads.
struct KnownIds {
    std::string_view kind;
    std::initializer_list<std::string_view> ids;
};
// Kinds not listed here are accepted with any id. A new item or small switch needs its id added,
// or its record is dropped at load.
const std::array<KnownIds, 2> STORY_IDS{{
    {"item", {"bread", "tacklebox", "hat"}},
    {"small_switch", {"duct_switch", "hatch_switch", "laser_switch", "falls_switch", "pal_vent", "ctl_vent"}},
}};

// True when a record of a story-keyed kind carries an id the story knows (or the kind is not one).
bool known_story_id(const Json& e) {
    std::string kind = json_str(e, "kind", "");
    for (const KnownIds& k : STORY_IDS) {
        if (kind != k.kind) continue;
        std::string id = json_str(e, "id", "");
        return std::find(k.ids.begin(), k.ids.end(), id) != k.ids.end();
    }
    return true;
}

constexpr float BELT_SPEED = 130.0f;
constexpr char EMPTY_CELL = '.';
constexpr uint32_t LAYER_WORLD = 1;
constexpr const char* EARLY_ATLAS = "assets/bg/tiles.png";
constexpr const char* LATE_ATLAS = "assets/tiles4/atlas.png";
constexpr const char* FACTORY_MID = "assets/bg/mid.png";
// The mid picture's bottom sits 2.5 cells above the level's.
constexpr float MID_LAYER_RISE = 160.0f;

struct ParallaxRow {
    Vec2 scroll;
    float repeat;
    int z;
};
constexpr ParallaxRow FAR_LAYER{{0.18f, 0.12f}, 0, -20};
constexpr Vec2 FAR_SCROLL_WORKSHOP{0.35f, 0.12f};
constexpr float FAR_MIN_SCALE = 1.5f;
constexpr float FAR_HEIGHT_SHARE = 0.85f;
// The repeat equals MidLayer's default width, so the copies join without a gap or an overlap.
// Change both together.
constexpr ParallaxRow MID_LAYER{{0.5f, 0.35f}, 2560, -15};
constexpr ParallaxRow FACTORY_MID_LAYER{{0.45f, 0.3f}, 2048, -15};
constexpr float FACTORY_MID_SCALE = 1.6f;
constexpr Vec2 FACTORY_MID_AT{0, 40};

template <class List> bool contains(const List& list, std::string_view v) {
    for (std::string_view s : list)
        if (s == v) return true;
    return false;
}

} // namespace

bool LevelBuilder::load_level(const std::string& path) {
    std::optional<std::string> text = Files::read_file(path);
    if (!text) {
        log_error("level: cannot read %s", path.c_str());
        return false;
    }
    return parse_level(*text, path);
}

// The checks that can refuse a text all come before the first member is assigned, so a refused one
// leaves the level loaded before untouched. Rows that do not fit are repaired and logged instead
// of refused.
bool LevelBuilder::parse_level(std::string_view text, std::string_view origin) {
    std::string where(origin);
    std::optional<Json> parsed = parse_json(text);
    if (!parsed || !parsed->is_object()) {
        log_error("level: %s is not a JSON object", where.c_str());
        return false;
    }
    const Json* jw = json_find(*parsed, "w");
    const Json* jh = json_find(*parsed, "h");
    const Json* jrows = json_find(*parsed, "rows");
    if (!jw || !jh || !jw->is_number() || !jh->is_number() || !jrows || !jrows->is_array()) {
        log_error("level: %s lacks w, h or rows", where.c_str());
        return false;
    }
    double fw = jw->get<double>();
    double fh = jh->get<double>();
    // The negated test also refuses NaN, and it stands before the casts because converting an
    // out-of-range double to int is undefined. Fractions are cut off: 12.7 becomes 12.
    if (!(fw >= 1 && fw <= MAX_CELLS_PER_SIDE && fh >= 1 && fh <= MAX_CELLS_PER_SIDE)) {
        log_error("level: %s has an unusable size %gx%g", where.c_str(), fw, fh);
        return false;
    }
    int nw = static_cast<int>(fw);
    int nh = static_cast<int>(fh);

    // Rows are repaired to exactly h strings of w ASCII cells so lookups never leave them.
    std::vector<std::string> fixed;
    fixed.reserve(nh);
    bool repaired = jrows->size() != static_cast<size_t>(nh);
    for (int y = 0; y < nh; ++y) {
        std::string row;
        // A missing row, or one that is not a string, starts out empty and is filled with empty
        // cells below. Rows beyond nh are ignored.
        if (static_cast<size_t>(y) < jrows->size() && (*jrows)[y].is_string()) {
            row = (*jrows)[y].get<std::string>();
        } else {
            repaired = true;
        }
        if (row.size() != static_cast<size_t>(nw)) repaired = true;
        // Cuts long rows and pads short ones: with nw 5, "##" becomes "##...".
        row.resize(nw, EMPTY_CELL);
        for (char& c : row) {
            // A UTF-8 character outside ASCII takes several chars, and each of its bytes becomes
            // an empty cell of its own.
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) {
                c = EMPTY_CELL;
                repaired = true;
            }
        }
        fixed.push_back(std::move(row));
    }
    if (repaired) log_error("level: %s rows do not match %dx%d ASCII cells; repaired", where.c_str(), nw, nh);

    // jrows points into parsed, so the move has to wait until the rows are copied. data keeps the
    // rows as the file wrote them; the repaired ones are in the member rows.
    data = std::move(*parsed);
    rows = std::move(fixed);
    w = nw;
    h = nh;
    theme = json_str(data, "theme", "factory");
    // From here on data holds an "entities" array in every case, so the loop below and later
    // readers need not check for it.
    if (const Json* e = json_find(data, "entities"); !e || !e->is_array()) data["entities"] = Json::array();
    Json& ents = data["entities"];
    for (size_t i = 0; i < ents.size();) {
        if (known_story_id(ents[i])) {
            ++i;
            continue;
        }
        log_error("level: %s refuses %s \"%s\" that no story owns", where.c_str(),
                  json_str(ents[i], "kind", "").c_str(), json_str(ents[i], "id", "").c_str());
        // erase moves the next record into place i, so i stays where it is; only a kept record
        // advances it.
        ents.erase(ents.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return true;
}

// Everything outside the grid reads as '#', so questions about neighbours need no range check of
// their own. Before a level is loaded w and h are 0, and every cell reads as '#'.
char LevelBuilder::cell(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return '#';
    return rows[y][x];
}

// The belt cells 'C' and 'K' count as solid although their collision comes from separate bodies
// and not from the tile grid. The platform '=' does not count; is_standable adds it.
bool LevelBuilder::is_solid(int x, int y) const {
    char c = cell(x, y);
    return c == '#' || c == '%' || c == 'C' || c == 'K';
}

bool LevelBuilder::is_standable(int x, int y) const {
    return is_solid(x, y) || cell(x, y) == '=';
}

// The alias is resolved first, so "plaza" turns into "wohn" and yields set 0. A theme in none of
// the tables, such as "factory" or "city", yields nothing.
std::optional<int> LevelBuilder::late_set(std::string_view theme) {
    for (auto [from, to] : TILE_ALIAS)
        if (theme == from) theme = to;
    for (size_t i = 0; i < V4_THEMES.size(); ++i)
        if (V4_THEMES[i] == theme) return static_cast<int>(i);
    for (auto [name, set] : EXTRA_TILE_SETS)
        if (theme == name) return set;
    return std::nullopt;
}

// A cell with nothing solid above it gets the surface tile. Row 0 has the solid outside above it,
// so a '#' there is drawn as an inner tile. A belt above covers a cell too, a '=' does not.
std::optional<LevelBuilder::Tile> LevelBuilder::tile_at(int x, int y) const {
    char code = cell(x, y);
    if (code != '#' && code != '%' && code != '=') return std::nullopt;
    // Outside the grid counts as solid, and no row lies above INT_MIN.
    bool surface = y > std::numeric_limits<int>::min() && !is_solid(x, y - 1);
    if (std::optional<int> set = late_set(theme)) {
        int k = surface ? 0 : 1;
        // The third tile of a set is its one-way platform. '=' in "night", set 1, gives 3 * 1 + 2
        // = 5; '%' joins it only in "strand" and otherwise looks like '#'.
        if (code == '=' || (code == '%' && theme == "strand")) k = 2;
        return Tile{true, 3 * *set + k, k == 2};
    }
    int index = 0;
    if (code == '#') {
        index = surface ? 0 : 1;
        // The workshop shows tile 6 only on surfaces from row 8 down; every other '#' there takes
        // tile 3.
        if (theme == "workshop") index = surface && y >= 8 ? 6 : 3;
        if (contains(OUTDOOR_THEMES, theme)) index = surface ? 4 : 5;
    } else if (code == '%') {
        index = 6;
    } else {
        index = theme == "factory" ? 2 : 7;
    }
    // Only '=' can lead to index 2 or 7 above, so the index alone tells a platform. A new tile
    // choice has to keep that true.
    return Tile{false, index, index == 2 || index == 7};
}

// A change of letter ends a run: the row "..CCCK" gives a belt at x0 2 with n 3 and speed 130,
// then one at x0 5 with n 1 and speed -130.
std::vector<LevelBuilder::Belt> LevelBuilder::belt_runs() const {
    std::vector<Belt> out;
    for (int y = 0; y < h; ++y) {
        int x = 0;
        while (x < w) {
            char c = rows[y][x];
            if (c != 'C' && c != 'K') {
                ++x;
                continue;
            }
            int x0 = x;
            while (x < w && rows[y][x] == c)
                ++x;
            out.push_back({x0, y, x - x0, c == 'C' ? BELT_SPEED : -BELT_SPEED});
        }
    }
    return out;
}

// A theme without an entry keeps the default "far.png".
std::string LevelBuilder::far_picture(std::string_view theme) {
    std::string_view pic = "far.png";
    for (auto [name, file] : FAR_PICTURES)
        if (theme == name) pic = file;
    return "assets/bg/" + std::string(pic);
}

// The conditions repeat those of build_parallax and build_tiles. Change them together, or a
// picture is left out of the early reading or read for nothing.
std::vector<std::string> LevelBuilder::layer_pictures(std::string_view theme, int quality) {
    std::vector<std::string> out{far_picture(theme), late_set(theme) ? LATE_ATLAS : EARLY_ATLAS};
    if (quality >= 1 && contains(V4_THEMES, theme)) out.push_back(MidLayer::look_for(theme).picture);
    if (quality >= 1 && theme == "factory") out.push_back(FACTORY_MID);
    return out;
}

void LevelBuilder::build_parallax(Node* parent, int quality) const {
    float level_h = static_cast<float>(h * T);
    // The far layer, always
    auto far_tex = Texture::load(far_picture(theme));
    float pic_h = far_tex ? static_cast<float>(far_tex->height()) : 512.0f;
    float pic_w = far_tex ? static_cast<float>(far_tex->width()) : 1024.0f;
    // The picture covers at least 85 percent of the level's height but is never scaled below 1.5.
    // With a picture 512 high, 20 rows (1280 px) give 2.125, while 10 rows would give 1.06 and so
    // take 1.5.
    float sc = std::max(FAR_MIN_SCALE, FAR_HEIGHT_SHARE * level_h / pic_h);
    auto* far = parent->add<ParallaxLayer>("Far");
    far->scroll_scale = theme == "workshop" ? FAR_SCROLL_WORKSHOP : FAR_LAYER.scroll;
    // The repeat must use the scaled width, or the copies would overlap or leave gaps. That is why
    // FAR_LAYER's own repeat of 0 is not used.
    far->mirroring = {pic_w * sc, 0};
    far->z_index = FAR_LAYER.z;
    auto* pic = far->add<Sprite>(far_tex);
    pic->centered = false;
    pic->scale = {sc, sc};
    pic->position = {0, theme == "factory" ? -60.0f : -40.0f};

    // The mid layer of the late themes (its picture comes with the area mood), from quality 1 up
    if (contains(V4_THEMES, theme) && quality >= 1) {
        auto* mid = parent->add<ParallaxLayer>("Mid");
        mid->scroll_scale = MID_LAYER.scroll;
        mid->mirroring = {MID_LAYER.repeat, 0};
        mid->z_index = MID_LAYER.z;
        auto* m = new MidLayer();
        // Set before add_child, because MidLayer::ready chooses its picture and tint from the
        // theme.
        m->theme = theme;
        m->base = level_h - MID_LAYER_RISE;
        mid->add_child(std::unique_ptr<Node>(m));
    }

    // The factory's mid layer, from quality 1 up
    if (theme == "factory" && quality >= 1) {
        auto* mid = parent->add<ParallaxLayer>("Mid");
        mid->scroll_scale = FACTORY_MID_LAYER.scroll;
        mid->mirroring = {FACTORY_MID_LAYER.repeat, 0};
        mid->z_index = FACTORY_MID_LAYER.z;
        auto* m = mid->add<Sprite>(Texture::load(FACTORY_MID));
        m->centered = false;
        m->scale = {FACTORY_MID_SCALE, FACTORY_MID_SCALE};
        m->position = FACTORY_MID_AT;
    }
}

Node* LevelBuilder::build_tiles(Node* parent, physics::World& world) const {
    bool late = late_set(theme).has_value();
    // tile_at asks late_set as well, so the tile numbers set below belong to the atlas loaded
    // here.
    auto* layer = parent->add<TileMapLayer>(Texture::load(late ? LATE_ATLAS : EARLY_ATLAS), "Tiles");
    layer->tile_size = T;
    // Stored row by row, cell x, y at y * w + x. Cells without a tile stay EMPTY, belts included,
    // so a belt's collision comes only from its own body below.
    std::vector<physics::TileCell> cells(static_cast<size_t>(w) * h, physics::TileCell::EMPTY);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::optional<Tile> t = tile_at(x, y);
            if (!t) continue;
            layer->set_cell({x, y}, {t->index, 0});
            cells[static_cast<size_t>(y) * w + x] =
                t->one_way ? physics::TileCell::ONE_WAY : physics::TileCell::SOLID;
        }
    }
    world.add_tile_grid(physics::TileGrid(w, h, static_cast<float>(T), cells), LAYER_WORLD);

    for (const Belt& b : belt_runs()) {
        float len = static_cast<float>(b.n * T);
        Vec2 at{static_cast<float>(b.x0 * T), static_cast<float>(b.y * T)};
        // Each run becomes one body with its origin at the run's top left corner, so a single
        // surface velocity covers its whole length.
        physics::BodyId body = world.add_static_body(at, LAYER_WORLD);
        world.add_shape(body, physics::Shape::make_rect({0, 0, len, static_cast<float>(T)}));
        world.set_surface_velocity(body, {b.speed, 0});
        // The look is handed half the belt's speed with its sign kept: 65 for 'C', -65 for 'K'.
        auto* look = parent->add<Decor>("conveyor", Vec2{len, static_cast<float>(T)}, b.speed / 2);
        look->position = at;
    }
    return layer;
}

} // namespace pexo
