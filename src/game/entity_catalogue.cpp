// The entity catalogue's rows: each builder reads its own record with its own defaults, places its
// objects under the world layer and enters them where the scene and the story look them up.

#include "game/entity_catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>

#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/log.h"
#include "engine/physics/world.h"
#include "game/barrier_door.h"
#include "game/boss_factory.h"
#include "game/boss_lab.h"
#include "game/breakable.h"
#include "game/carry_crate.h"
#include "game/checkpoint.h"
#include "game/collectible.h"
#include "game/corgi.h"
#include "game/crab.h"
#include "game/decor.h"
#include "game/domino_barrel.h"
#include "game/drone.h"
#include "game/enemy_ai.h"
#include "game/entity_bounds.h"
#include "game/game.h"
#include "game/glow.h"
#include "game/hazard.h"
#include "game/heavy_block.h"
#include "game/heavy_plate.h"
#include "game/interactable.h"
#include "game/laser_gate.h"
#include "game/moving_platform.h"
#include "game/pressure_plate.h"
#include "game/shadow_actors.h"
#include "game/shadow_boss.h"
#include "game/ramp.h"
#include "game/shutter.h"
#include "game/trampoline.h"
#include "game/turret.h"

namespace pexo {

namespace {

constexpr float T = LevelBuilder::T;
// The drawn and solid height of a bridge deck.
constexpr float DECK_H = 24.0f;

std::string id_text(const Json& e) {
    if (const Json* id = json_find(e, "id")) {
        if (id->is_string()) return id->get<std::string>();
        if (std::optional<int> n = json_exact_int(*id)) return std::to_string(*n);
    }
    return {};
}

std::optional<Vec2> read_pos(const Json& e) {
    const Json* p = json_find(e, "pos");
    if (!p || !p->is_array() || p->size() != 2 || !(*p)[0].is_number() || !(*p)[1].is_number())
        return std::nullopt;
    float x = static_cast<float>((*p)[0].get<double>());
    float y = static_cast<float>((*p)[1].get<double>());
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return Vec2{x, y};
}

float in_tiles(const Json& e, std::string_view key, float fallback) {
    return static_cast<float>(json_real(e, key, fallback)) * T;
}

float real(const Json& e, std::string_view key, float fallback) {
    return static_cast<float>(json_real(e, key, fallback));
}

// Picture paths from a level file stay below the assets folder.
bool safe_picture(const std::string& rel) {
    return !rel.empty() && rel[0] != '/' && rel.find("..") == std::string::npos &&
           rel.find('\\') == std::string::npos;
}

template <class N> N* placed(Game& g, const EntityRecord& e, N* node) {
    g.objects.add(e.kind, e.id, node);
    return node;
}

// ---- interactables ----

// Every interactable kind makes one Interactable with the record as its data; Z is its drawing depth.
template <int Z> void interactable(Game& g, const EntityRecord& e) {
    auto* it = g.world->add<Interactable>();
    it->position = e.pos;
    it->setup(e.kind, e.data, &g);
    it->z_index = Z;
    g.inters.put(it->id, it);
    placed(g, e, it);
}

// ---- places ----

void spawn(Game& g, const EntityRecord& e) {
    for (auto& [k, p] : g.spawns)
        if (k == e.id) {
            p = e.pos;
            return;
        }
    g.spawns.emplace_back(e.id, e.pos);
}

void nowall(Game& g, const EntityRecord& e) {
    // The zone runs from the record's cell to the cell (x1, y1), both included.
    float left = e.pos.x - T / 2;
    float right = (real(e.data, "x1", 0) + 1) * T;
    float bottom = in_tiles(e.data, "y1", 0);
    g.nowall_rects.push_back({left, e.pos.y, right - left, bottom - e.pos.y});
}

void gap_goal(Game& g, const EntityRecord& e) {
    g.gap_goal = e.pos;
}

// ---- checkpoints and pickups ----

constexpr int CHECKPOINT_MIN_STEP = 0;

void checkpoint(Game& g, const EntityRecord& e) {
    std::optional<int> cid = json_find(e.data, "id") ? json_exact_int(e.data["id"]) : std::nullopt;
    if (!cid || *cid <= 0) {
        log_error("game: checkpoint without a positive integer id skipped");
        return;
    }
    auto* c = g.world->add<Checkpoint>();
    c->position = e.pos;
    c->game = g.handle_as<Game>();
    c->min_step = json_int(e.data, "min_step", CHECKPOINT_MIN_STEP);
    c->setup(*cid);
    g.checkpoints[*cid] = c->handle_as<Checkpoint>();
    placed(g, e, c);
}

// How far below (or above) its foot point a pickup hangs.
template <int DY> void pickup(Game& g, const EntityRecord& e) {
    auto* c = g.world->add<Collectible>();
    c->position = e.pos + Vec2{0, static_cast<float>(DY)};
    c->game = g.handle_as<Game>();
    c->setup(e.kind, e.id);
    g.collectibles.push_back(c->handle_as<Collectible>());
    placed(g, e, c);
}

// ---- hazards ----

struct HazardDefaults {
    float w_tiles = 1;
    float phase = 0;
};
constexpr HazardDefaults VENT;

// Steam and sparks: a vent that blows on its own rhythm.
void vent(Game& g, const EntityRecord& e) {
    auto* h = g.world->add<Hazard>();
    h->position = e.pos;
    h->game = g.handle_as<Game>();
    h->setup(*g.space, e.kind, in_tiles(e.data, "w", VENT.w_tiles), real(e.data, "phase", VENT.phase));
    placed(g, e, h);
}

// A pit or water column over the whole level height; its width is required.
constexpr float PIT_PHASE = 0; // always on
void pit(Game& g, const EntityRecord& e) {
    float w = in_tiles(e.data, "w", 0);
    if (w <= 0) {
        log_error("game: %s without a width skipped", e.kind.c_str());
        return;
    }
    auto* h = g.world->add<Hazard>();
    h->position = e.pos;
    h->game = g.handle_as<Game>();
    h->setup(*g.space, e.kind == "water" ? "water" : "pit", w, PIT_PHASE);
    g.pit_rects.push_back({e.pos.x - w / 2, 0, w, g.builder.h * T});
    placed(g, e, h);
}

struct LaserDefaults {
    float len_tiles = 3;
    float phase = 0;
    // The beam's foot lies half a cell left of the record's point.
    Vec2 offset{-T / 2, 0};
};
constexpr LaserDefaults LASER;

void laser(Game& g, const EntityRecord& e) {
    auto* l = g.world->add<LaserGate>();
    l->position = e.pos + LASER.offset;
    l->game = g.handle_as<Game>();
    l->setup(*g.space, e.id, real(e.data, "len", LASER.len_tiles), real(e.data, "phase", LASER.phase));
    placed(g, e, l);
}

// ---- enemies ----

void robot(Game& g, const EntityRecord& e) {
    auto* r = g.world->add<EnemyAI>();
    r->position = e.pos;
    r->game = g.handle_as<Game>();
    r->armored = json_bool(e.data, "armored", false);
    r->setup(in_tiles(e.data, "left", e.pos.x / T), in_tiles(e.data, "right", e.pos.x / T), e.id);
    placed(g, e, r);
}

void drone(Game& g, const EntityRecord& e) {
    auto* d = g.world->add<Drone>();
    d->position = e.pos;
    d->game = g.handle_as<Game>();
    d->setup(e.id);
    placed(g, e, d);
}

void crab(Game& g, const EntityRecord& e) {
    auto* c = g.world->add<Crab>();
    c->position = e.pos;
    c->game = g.handle_as<Game>();
    c->setup(e.id, in_tiles(e.data, "left", e.pos.x / T), in_tiles(e.data, "right", e.pos.x / T));
    placed(g, e, c);
}

struct TurretDefaults {
    // The gate lies just past the turret, on the side the party comes from.
    float gate_dx = 40;
    const char* flag = "roof_turret";
};
constexpr TurretDefaults TURRET;

void turret(Game& g, const EntityRecord& e) {
    auto* t = g.world->add<Turret>();
    t->position = e.pos;
    t->game = g.handle_as<Game>();
    t->setup(in_tiles(e.data, "left", e.pos.x / T));
    g.inters.put("turret", t->inter);
    g.gates.push_back({e.pos.x + TURRET.gate_dx, TURRET.flag});
    // Smashed on an earlier visit.
    if (g.flag(TURRET.flag)) {
        t->broken = true;
        t->inter->set_used();
    }
    placed(g, e, t);
}

struct BossDefaults {
    // The arena runs from this cell to this many cells before the level's right edge.
    int arena_left_cell = 6;
    int arena_right_margin = 7;
    // A lab or shadow arena without bounds in its record: this many cells to each side.
    float lab_half_cells = 6;
};
constexpr BossDefaults BOSS;

void boss(Game& g, const EntityRecord& e) {
    auto* b = g.world->add<Boss>();
    b->position = e.pos;
    b->game = g.handle_as<Game>();
    b->build(*g.space);
    b->setup(BOSS.arena_left_cell * T, (g.builder.w - BOSS.arena_right_margin) * T);
    placed(g, e, b);
}

void labboss(Game& g, const EntityRecord& e) {
    auto* b = g.world->add<LabBoss>();
    b->position = e.pos;
    b->game = g.handle_as<Game>();
    b->build(*g.space);
    float cell = e.pos.x / T;
    b->setup(in_tiles(e.data, "left", cell - BOSS.lab_half_cells),
             in_tiles(e.data, "right", cell + BOSS.lab_half_cells));
    placed(g, e, b);
}

void shadow(Game& g, const EntityRecord& e) {
    auto* r = g.world->add<ShadowPexo>();
    r->position = e.pos;
    r->game = g.handle_as<Game>();
    // Points are cells; each becomes the foot point in the middle of its cell.
    if (const Json* pts = json_find(e.data, "points"); pts && pts->is_array())
        for (const Json& p : *pts)
            if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                r->points.push_back({static_cast<float>(p[0].get<double>()) * T + T / 2,
                                     static_cast<float>(p[1].get<double>()) * T});
    if (r->points.empty()) r->points.push_back(e.pos);
    r->visible = false;
    placed(g, e, r);
}

void shadow4(Game& g, const EntityRecord& e) {
    auto* s4 = g.world->add<ShadowPexo4>();
    s4->position = e.pos;
    s4->game = g.handle_as<Game>();
    s4->visible = false;
    placed(g, e, s4);
}

void shadowboss(Game& g, const EntityRecord& e) {
    auto* b = g.world->add<ShadowBoss>();
    b->position = e.pos;
    b->game = g.handle_as<Game>();
    // The walls stand in the middle of their cells.
    float cell = e.pos.x / T;
    b->setup(in_tiles(e.data, "left", cell - BOSS.lab_half_cells) + T / 2,
             in_tiles(e.data, "right", cell + BOSS.lab_half_cells) + T / 2);
    placed(g, e, b);
}

// ---- carry, push and smash ----

void crates(Game& g, const EntityRecord& e) {
    auto* b = g.world->add<Breakable>();
    b->position = e.pos;
    b->game = g.handle_as<Game>();
    b->setup(static_cast<int>(bounded(static_cast<float>(json_int(e.data, "n", Breakable::DEFAULT_N)), 1,
                                      MAX_OBJECT_CELLS, "crates n")));
    g.gates.push_back({e.pos.x, "crates"});
    placed(g, e, b);
    // Smashed on an earlier visit.
    if (g.flag("crates")) b->queue_free();
}

// Its marker interactable is found under the entity's id.
void carry_crate(Game& g, const EntityRecord& e) {
    auto* c = g.world->add<CarryCrate>();
    c->position = e.pos;
    c->game = g.handle_as<Game>();
    c->setup();
    if (c->inter) g.inters.put(e.id, c->inter);
    placed(g, e, c);
}

void heavy_block(Game& g, const EntityRecord& e) {
    auto* b = g.world->add<HeavyBlock>();
    b->position = e.pos;
    b->game = g.handle_as<Game>();
    b->setup();
    placed(g, e, b);
}

void barrel(Game& g, const EntityRecord& e) {
    auto* b = g.world->add<DominoBarrel>();
    b->position = e.pos;
    b->game = g.handle_as<Game>();
    b->setup();
    placed(g, e, b);
}

// ---- people ----

// The harbour dog waits at home until found.
void corgi(Game& g, const EntityRecord& e) {
    auto* dog = g.world->add<Corgi>();
    dog->position = e.pos;
    dog->home = e.pos;
    dog->game = g.handle_as<Game>();
    placed(g, e, dog);
}

// ---- plates, gates and platforms ----

constexpr std::string_view PLATE_ID = "p";

void plate(Game& g, const EntityRecord& e) {
    auto* p = g.world->add<PressurePlate>();
    p->position = e.pos;
    p->setup(*g.space);
    g.plates.put(e.id.empty() ? std::string(PLATE_ID) : e.id, p);
    placed(g, e, p);
}

void heavy_plate(Game& g, const EntityRecord& e) {
    auto* p = g.world->add<HeavyPlate>();
    p->position = e.pos;
    p->setup(*g.space, json_find(e.data, "w") ? in_tiles(e.data, "w", 0) : HeavyPlate::DEFAULT_W);
    g.heavy_plates.put(e.id, p);
    placed(g, e, p);
}

void door(Game& g, const EntityRecord& e) {
    auto* d = g.world->add<BarrierDoor>();
    d->position = e.pos;
    d->setup(*g.space);
    g.gates.push_back({e.pos.x, "wall_crossed"});
    placed(g, e, d);
}

struct ShutterDefaults {
    float length_tiles = 1;
    float thickness = T;
    // The gate lies just before the shutter.
    float gate_dx = -40;
};
constexpr ShutterDefaults SHUTTER;

void shutter(Game& g, const EntityRecord& e) {
    auto* s = g.world->add<Shutter>();
    s->position = e.pos;
    bool upright = e.kind == "shutter";
    s->setup(*g.space, upright ? Vec2{SHUTTER.thickness, in_tiles(e.data, "h", SHUTTER.length_tiles)}
                               : Vec2{in_tiles(e.data, "w", SHUTTER.length_tiles), SHUTTER.thickness});
    s->flag = json_str(e.data, "flag", "");
    g.shutters.put(e.id, s);
    g.gates.push_back({e.pos.x + SHUTTER.gate_dx, s->flag});
    placed(g, e, s);
}

struct PlatformDefaults {
    float w_tiles;
    Vec2 size; // when the width is not read from the record
    float speed;
    float pause;
};
constexpr PlatformDefaults LIFT{2, {0, T}, 170, 1.3f};
constexpr PlatformDefaults RISER{0, {2 * T, 24}, 220, 0};
constexpr PlatformDefaults CART{0, {2 * T, 26}, 150, 1.0f};
// The cart stands half a cell right of its record.
constexpr Vec2 CART_OFFSET{T / 2, 0};

// A lift between its foot point and its top cell; it runs from the start only without a flag.
void lift(Game& g, const EntityRecord& e) {
    auto* m = g.world->add<MovingPlatform>();
    m->setup(*g.space, e.pos, {e.pos.x, in_tiles(e.data, "top", e.pos.y / T)},
             {in_tiles(e.data, "w", LIFT.w_tiles), LIFT.size.y}, "lift");
    m->speed = LIFT.speed;
    m->pause = LIFT.pause;
    m->active = json_str(e.data, "flag", "").empty();
    g.lifts.put(e.id, m);
    placed(g, e, m);
}

// Rises while held down.
void riser(Game& g, const EntityRecord& e) {
    auto* m = g.world->add<MovingPlatform>();
    m->setup(*g.space, e.pos, {e.pos.x, in_tiles(e.data, "top", e.pos.y / T)}, RISER.size, "lift");
    m->hold_mode = true;
    m->speed = RISER.speed;
    placed(g, e, m);
}

// Parked until the story starts it.
void cart(Game& g, const EntityRecord& e) {
    auto* m = g.world->add<MovingPlatform>();
    Vec2 from = e.pos + CART_OFFSET;
    m->setup(*g.space, from, {in_tiles(e.data, "right", from.x / T), e.pos.y}, CART.size, "cart");
    m->speed = CART.speed;
    m->pause = CART.pause;
    placed(g, e, m);
}

void trampoline(Game& g, const EntityRecord& e) {
    auto* tr = g.world->add<Trampoline>();
    tr->look = json_str(e.data, "look", "");
    tr->position = e.pos;
    tr->setup(*g.space);
    placed(g, e, tr);
}

struct RampDefaults {
    int w = 1;
    int h = 1;
    int dir = 1;
};
constexpr RampDefaults RAMP;

void ramp(Game& g, const EntityRecord& e) {
    auto* r = g.world->add<Ramp>();
    r->setup(*g.space, e.pos.x - T / 2, e.pos.y, json_int(e.data, "w", RAMP.w), json_int(e.data, "h", RAMP.h),
             json_int(e.data, "dir", RAMP.dir), g.builder.theme);
    placed(g, e, r);
}

// ---- bridges ----

// A deck w wide hanging from its point, with collision off, and its hidden look.
struct Deck {
    physics::BodyId body;
    Decor* look;
};
Deck make_deck(Game& g, Vec2 point, float w) {
    physics::BodyId body = g.space->add_static_body(point, LAYER_WORLD);
    g.space->add_shape(body, physics::Shape::make_rect({-w / 2, 0, w, DECK_H}).disabled());
    auto* look = g.world->add<Decor>("bridge", Vec2{w, DECK_H});
    look->position = point + Vec2{0, DECK_H / 2}; // centred on the deck
    look->visible = false;
    return {body, look};
}

// A story bridge: solid and shown only once the story calls show_bridge.
void make_bridge(Game& g, Vec2 point, int w_tiles, const std::string& flag_name, const std::string& id) {
    float w = w_tiles * T;
    auto [b, look] = make_deck(g, point, w);
    bool replaced = false;
    for (auto& [k, v] : g.bridges)
        if (k == id) {
            v = b;
            replaced = true;
        }
    if (!replaced) g.bridges.emplace_back(id, b);
    g.bridge_looks[id] = look->handle_as<Decor>();
    g.gates.push_back({point.x - w / 2, flag_name});
}

// With an id: one of the story's bridges. Without: the factory bridge, found as the kind "bridge".
void bridge(Game& g, const EntityRecord& e) {
    if (!e.id.empty()) {
        make_bridge(g, e.pos, json_int(e.data, "w", 0), json_str(e.data, "flag", e.id), e.id);
        return;
    }
    Deck deck = make_deck(g, e.pos, in_tiles(e.data, "w", 0));
    g.objects.add(e.kind, e.id, deck.look, deck.body);
    g.gates.push_back({e.pos.x, "bridge"});
}

// A girder that falls over to the right onto the span it becomes, pivoting on the span's left end.
void beam(Game& g, const EntityRecord& e) {
    float tx = in_tiles(e.data, "target_x", 0);
    make_bridge(g, {tx, e.pos.y}, json_int(e.data, "w", 0), e.id, e.id);
    float w = in_tiles(e.data, "w", 0);
    auto* vis = g.world->add<Decor>("beam", Vec2{w, DECK_H});
    vis->position = {tx - w / 2, e.pos.y};
    placed(g, e, vis);
}

// ---- looks ----

void seagull(Game& g, const EntityRecord& e) {
    auto* d = g.world->add<Decor>("seagull");
    d->position = e.pos;
    placed(g, e, d);
}

struct GlowDefaults {
    const char* colour = "warm";
    float radius = 230;
    Vec2 offset{0, -32};
};
constexpr GlowDefaults GLOW;

void glow(Game& g, const EntityRecord& e) {
    auto* gl = g.world->add<Glow>();
    gl->setup(json_str(e.data, "c", GLOW.colour), real(e.data, "r", GLOW.radius));
    gl->position = e.pos + GLOW.offset;
    placed(g, e, gl);
}

// Pictures stand on their foot point, sunk a little into the floor, behind the party.
constexpr float PICTURE_SINK = 4;
constexpr int PICTURE_Z = -2;

struct TankDefaults {
    float scale = 0.8f;
    const char* glow = "violet";
    float glow_radius = 150;
    Vec2 glow_offset{0, -110};
};
constexpr TankDefaults TANK;

void tank(Game& g, const EntityRecord& e) {
    auto* pic = g.world->add<Sprite>(Texture::load("assets/props4/tank.png"));
    pic->scale = {TANK.scale, TANK.scale};
    pic->z_index = PICTURE_Z;
    if (pic->texture) pic->offset = {0, -pic->texture->height() * 0.5f};
    pic->position = e.pos + Vec2{0, PICTURE_SINK};
    auto* gl = g.world->add<Glow>();
    gl->setup(TANK.glow, TANK.glow_radius);
    gl->position = e.pos + TANK.glow_offset;
    placed(g, e, pic);
}

struct PictureDefaults {
    const char* folder;
    float scale;
};
constexpr PictureDefaults DECOR{"assets/props/", 0.55f};
constexpr float DECOR_LAMP_SCALE = 0.75f;
constexpr PictureDefaults DECOR4{"assets/props4/", 0.7f};

struct PropDefaults {
    const char* folder = "assets/";
    float h = 128;
    float dy = 0;
    int z = -4;
    bool flip = false;
};
constexpr PropDefaults PROP;

// decor, decor4 and prop: a picture below the assets folder named by the record's "img".
void picture(Game& g, const EntityRecord& e) {
    std::string img = json_str(e.data, "img", "");
    if (!safe_picture(img)) {
        log_error("game: %s picture \"%s\" refused", e.kind.c_str(), img.c_str());
        return;
    }
    bool is_prop = e.kind == "prop";
    const char* folder = e.kind == "decor" ? DECOR.folder : e.kind == "decor4" ? DECOR4.folder : PROP.folder;
    auto tex = Texture::load(folder + img + ".png");
    if (!tex) return;
    auto* s = g.world->add<Sprite>(tex);
    float sc = e.kind == "decor" ? (img == "lamp" ? DECOR_LAMP_SCALE : DECOR.scale) : DECOR4.scale;
    float dy = PICTURE_SINK;
    int z = PICTURE_Z;
    if (is_prop) {
        sc = bounded(real(e.data, "h", PROP.h), 1, MAX_OBJECT_LEN, "prop h") / std::max(1, tex->height());
        dy = real(e.data, "dy", PROP.dy);
        z = json_int(e.data, "z", PROP.z);
        s->flip_h = json_bool(e.data, "flip", PROP.flip);
    }
    s->scale = {sc, sc};
    s->offset = {0, -tex->height() / 2.0f};
    s->position = e.pos + Vec2{0, dy};
    s->z_index = z;
    placed(g, e, s);
}

// ---- the table ----

constexpr EntityKind KINDS[] = {
    // Interactables, with their drawing depth (people in front, buildings behind).
    {"machine", interactable<0>},
    {"clone_machine", interactable<0>},
    {"terminal", interactable<0>},
    {"lever", interactable<0>},
    {"warp", interactable<-1>},
    {"shop", interactable<-1>},
    {"npc", interactable<1>},
    {"item", interactable<0>},
    {"signpost", interactable<0>},
    {"coupling", interactable<0>},
    {"coolant", interactable<0>},
    {"broken_gate", interactable<0>},
    {"recruit", interactable<0>},
    {"cracked_wall", interactable<0>},
    {"small_switch", interactable<0>},
    {"crane", interactable<0>},
    {"minigame", interactable<0>},
    {"villager", interactable<1>},
    {"mailbox", interactable<0>},
    {"qitem", interactable<0>},
    {"viewpoint", interactable<0>},
    {"garage", interactable<-3>},
    {"labdoor", interactable<0>},
    {"fix_terminal", interactable<0>},
    {"core", interactable<0>},
    {"palace_gate", interactable<0>},
    {"resident", interactable<1>},
    {"board", interactable<-2>},
    {"shop7", interactable<-2>},
    {"portal", interactable<-2>},
    {"lantern", interactable<0>},
    {"garland", interactable<0>},
    {"home", interactable<0>},
    // Places.
    {"spawn", spawn},
    {"nowall", nowall},
    {"gap_goal", gap_goal},
    // Checkpoints and pickups, each pickup with its offset from the foot point.
    {"checkpoint", checkpoint},
    {"coin", pickup<32>},
    {"gear", pickup<30>},
    {"secret", pickup<-34>},
    // Hazards.
    {"steam", vent},
    {"sparks", vent},
    {"pit_hazard", pit},
    {"water", pit},
    {"laser", laser},
    // Enemies; the bosses and actors are markers until their objects land.
    {"robot", robot},
    {"drone", drone},
    {"crab", crab},
    {"turret", turret},
    {"boss", boss},
    {"labboss", labboss},
    {"shadowboss", shadowboss},
    {"shadow", shadow},
    {"shadow4", shadow4},
    {"corgi", corgi},
    // Carry, push, smash and the domino chain.
    {"crates", crates},
    {"carry_crate", carry_crate},
    {"heavy_block", heavy_block},
    {"barrel", barrel},
    // Plates, gates and platforms.
    {"plate", plate},
    {"heavy_plate", heavy_plate},
    {"door", door},
    {"shutter", shutter},
    {"shutter_h", shutter},
    {"lift", lift},
    {"riser", riser},
    {"cart", cart},
    {"trampoline", trampoline},
    {"ramp", ramp},
    {"bridge", bridge},
    {"beam", beam},
    // Looks.
    {"seagull_decor", seagull},
    {"glow", glow},
    {"tank", tank},
    {"decor", picture},
    {"decor4", picture},
    {"prop", picture},
};

// The area's own teleport gates past its lifts and ladders.
struct AreaGate {
    std::string_view area;
    int cell;
    const char* flag;
};
// The story target the last barrel of the chain reports.
constexpr const char* BARREL_TARGET = "br2";

constexpr AreaGate AREA_GATES[] = {
    {"factory", 149, "shaft_lift"},
    {"roof", 111, "roof_ladder"},
};

} // namespace

std::span<const EntityKind> entity_kinds() {
    return KINDS;
}

const EntityKind* find_entity_kind(std::string_view kind) {
    for (const EntityKind& k : KINDS)
        if (k.kind == kind) return &k;
    return nullptr;
}

namespace {

void build_entity(Game& g, const Json& e, std::set<std::string>& unknown) {
    if (!e.is_object()) return;
    std::string kind = json_str(e, "kind", "");
    std::optional<Vec2> at = read_pos(e);
    if (!at) {
        if (!kind.empty()) log_error("game: %s entity without a usable pos skipped", kind.c_str());
        return;
    }
    const EntityKind* row = find_entity_kind(kind);
    if (!row) {
        // Once per area, so a level full of one unknown kind does not flood the log.
        if (unknown.insert(kind).second)
            log_warning("game: entity kind \"%s\" unknown; skipped", kind.c_str());
        return;
    }
    row->build(g, {e, kind, *at, id_text(e)});
}

} // namespace

void build_entities(Game& g) {
    const Json* list = json_find(g.builder.data, "entities");
    if (!list || !list->is_array()) return;
    std::set<std::string> unknown;
    for (const Json& e : *list)
        build_entity(g, e, unknown);
    // Each barrel topples the next; the last one aims at the beam. Once the beam has fallen they all
    // lie flat and never fall again.
    std::vector<DominoBarrel*> barrels = g.objects.group<DominoBarrel>("barrel");
    bool fallen = g.flag(BARREL_TARGET);
    for (size_t i = 0; i < barrels.size(); ++i) {
        if (i + 1 < barrels.size())
            barrels[i]->next = barrels[i + 1]->handle_as<DominoBarrel>();
        else
            barrels[i]->target = BARREL_TARGET;
        if (fallen) {
            barrels[i]->down = true;
            barrels[i]->ang = PI / 2;
        }
    }
    for (const AreaGate& a : AREA_GATES)
        if (g.area == a.area) g.gates.push_back({a.cell * T, a.flag});
}

} // namespace pexo
