// The game scene's start-up: the level, the logic objects, the entity catalogue, the camera and the
// party.

#include "game/game.h"

#include <cmath>

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/load_indicator.h"
#include "core/save_manager.h"
#include "core/services.h"
#include "engine/app.h"
#include "engine/files.h"
#include "engine/gfx/camera_2d.h"
#include "engine/gfx/screen_layer.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/log.h"
#include "engine/os.h"
#include "engine/physics/world.h"
#include "engine/runner.h"
#include "engine/tree.h"
#include "engine/ui/label.h"
#include "game/atmosphere.h"
#include "game/barrier_door.h"
#include "game/character_switcher.h"
#include "game/checkpoint.h"
#include "game/collectible.h"
#include "game/companion_ai.h"
#include "game/corgi.h"
#include "game/decor.h"
#include "game/entity_marker.h"
#include "game/game_hud.h"
#include "game/glow.h"
#include "game/hazard.h"
#include "game/heavy_plate.h"
#include "game/interactable.h"
#include "game/interaction_system.h"
#include "game/laser_gate.h"
#include "game/moving_platform.h"
#include "game/pexo.h"
#include "game/pressure_plate.h"
#include "game/quest_manager.h"
#include "game/ramp.h"
#include "game/shutter.h"
#include "game/story_director.h"
#include "game/trampoline.h"

namespace pexo {

namespace {

constexpr float T = LevelBuilder::T;
constexpr const char* FALLBACK_AREA = "workshop";
constexpr int BROKEN_LAYER = 100;
constexpr int BROKEN_TEXT_SIZE = 36;

// The kinds that make one Interactable each, with their drawing depth.
struct InterKind {
    std::string_view kind;
    int z;
};
constexpr std::array<InterKind, 33> INTER_KINDS{{
    {"machine", 0},     {"clone_machine", 0}, {"terminal", 0}, {"lever", 0},        {"warp", -1},
    {"shop", -1},       {"npc", 1},           {"item", 0},     {"signpost", 0},     {"coupling", 0},
    {"coolant", 0},     {"broken_gate", 0},   {"recruit", 0},  {"cracked_wall", 0}, {"small_switch", 0},
    {"crane", 0},       {"minigame", 0},      {"villager", 1}, {"mailbox", 0},      {"qitem", 0},
    {"viewpoint", 0},   {"garage", -3},       {"labdoor", 0},  {"fix_terminal", 0}, {"core", 0},
    {"palace_gate", 0}, {"resident", 1},      {"board", -2},   {"shop7", -2},       {"portal", -2},
    {"lantern", 0},     {"garland", 0},       {"home", 0},
}};

// Foot-point offsets of the pickups.
constexpr std::array<std::pair<std::string_view, float>, 3> PICKUP_DY{
    {{"coin", 32}, {"gear", 30}, {"secret", -34}}};

// Marker sizes of kinds whose objects come later, so a laid-out level reads right.
struct MarkerKind {
    std::string_view kind;
    Vec2 size;
};
constexpr std::array<MarkerKind, 9> MARKER_SIZES{{
    {"robot", {60, 80}},
    {"drone", {56, 40}},
    {"crab", {60, 40}},
    {"turret", {70, 80}},
    {"crates", {64, 192}},
    {"carry_crate", {56, 56}},
    {"heavy_block", {120, 120}},
    {"barrel", {48, 60}},
    {"boss", {200, 220}},
}};

Vec2 marker_size(std::string_view kind) {
    for (const MarkerKind& m : MARKER_SIZES)
        if (m.kind == kind) return m.size;
    return {40, 40};
}

std::string id_text(const Json& e, std::string_view fallback = "") {
    if (const Json* id = json_find(e, "id")) {
        if (id->is_string()) return id->get<std::string>();
        if (std::optional<int> n = json_exact_int(*id)) return std::to_string(*n);
    }
    return std::string(fallback);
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

// Picture paths from a level file stay below the assets folder.
bool safe_picture(const std::string& rel) {
    return !rel.empty() && rel[0] != '/' && rel.find("..") == std::string::npos &&
           rel.find('\\') == std::string::npos;
}

} // namespace

template <class T_> void Game::Registry<T_>::put(const std::string& key, T_* obj) {
    Handle<T_> h = obj ? obj->template handle_as<T_>() : Handle<T_>{};
    for (auto& [k, v] : items)
        if (k == key) {
            v = h;
            return;
        }
    items.emplace_back(key, h);
}

template <class T_> T_* Game::Registry<T_>::find(const std::string& key) const {
    for (const auto& [k, v] : items)
        if (k == key) return v.get();
    return nullptr;
}

template struct Game::Registry<Interactable>;
template struct Game::Registry<EntityMarker>;
template struct Game::Registry<PressurePlate>;
template struct Game::Registry<HeavyPlate>;
template struct Game::Registry<Shutter>;
template struct Game::Registry<MovingPlatform>;

// Ends the physics tick of the scene's world after every node under the scene ran its step: the
// deferred shape changes, then the area notices.
class PhysicsFlush : public Node {
public:
    explicit PhysicsFlush(Game& g) : Node("PhysicsFlush"), game_(g.handle_as<Game>()) {}
    void physics_process(float) override {
        if (Game* g = game_.get()) g->_physics_flush();
    }

private:
    Handle<Game> game_;
};

Game::Game() : Node("Game"), space(std::make_unique<physics::World>()) {}

Game::~Game() = default;

Json& Game::state() {
    if (Services* sv = Services::get()) return sv->game.state;
    return own_state_;
}

const Json& Game::state() const {
    if (Services* sv = Services::get()) return sv->game.state;
    return own_state_;
}

void Game::ready() {
    build();
}

void Game::build() {
    // 1-2: the state and the level.
    if (!state().is_object() || state().empty()) {
        // Started straight into the game scene: continue the save when there is one.
        Services* sv = Services::get();
        std::optional<Json> saved = sv ? sv->saves.load_game() : std::nullopt;
        if (saved) {
            sv->game.adopt(*saved);
        } else {
            state() = GameManager::new_state();
        }
    }
    area = json_str(state(), "area", FALLBACK_AREA);
    // Only known area ids become file paths.
    if (level_override.empty() && !GameManager::is_area(area)) area = FALLBACK_AREA;
    bool loaded = level_override.empty() ? builder.load_level(Files::content_path("data/" + area + ".json"))
                                         : builder.parse_level(level_override, "level_override");
    if (!loaded) {
        log_error("game: no usable level for area %s; using %s", area.c_str(), FALLBACK_AREA);
        area = FALLBACK_AREA;
        state()["area"] = area;
        if (!builder.load_level(Files::content_path(std::string("data/") + FALLBACK_AREA + ".json"))) {
            _show_broken();
            return;
        }
    }
    level_w = builder.w * T;
    kill_y = builder.h * T + 200.0f;

    // 3-4: the world layer with backgrounds and tiles.
    world = add<Node>("World");
    int quality = 2;
    if (Services* sv = Services::get()) quality = json_int(sv->saves.settings, "quality", quality);
    builder.build_parallax(world, quality);
    tiles = builder.build_tiles(world, *space);

    // 5: the logic objects.
    switcher = add<CharacterSwitcher>();
    quest = add<QuestManager>();
    interaction = add<InteractionSystem>();
    story = add<StoryDirector>();
    interaction->game = handle_as<Game>();
    story->game = handle_as<Game>();

    // 6: the ceiling closes the level at its top edge.
    physics::BodyId ceiling = space->add_static_body({0, 0}, LAYER_WORLD);
    space->add_shape(ceiling, physics::Shape::make_rect({0, -T, level_w, T}));

    // 7: the entities, in file order.
    _build_entities();

    // 8: the camera.
    camera = add<Camera2D>();
    camera->set_limits(0, 0, level_w, builder.h * T);

    // 9-11: the HUD, then the atmosphere (the dialogue box and cut-scene player come with the story).
    if (make_hud) hud = make_hud(*this);
    atmosphere = new Atmosphere();
    atmosphere->game = handle_as<Game>();
    add_child(std::unique_ptr<Node>(atmosphere));
    switcher->switched.connect(handle(), [this](Pexo* m) { _on_switched(m); });
    quest->changed.connect(handle(), [this](int, int) {
        if (hud) hud->refresh_all();
    });

    // 12-13: hearts and the state.
    hearts = max_hearts();
    _load_state();

    // 14-16.
    if (AudioManager* am = AudioManager::get()) am->play_music(area);
    if (Dev* dev = Dev::get()) dev->after_load(*this);
    if (Services* sv = Services::get())
        sv->game.achievements_unlocked.connect(
            handle(), [this](const std::vector<std::string>& ids) { _on_achievements(ids); });

    // At the end of the frame: the badge joins the new scene's tree only after the root entered it.
    tree()->call_deferred(handle(), [] {
        if (LoadIndicator* li = LoadIndicator::peek()) li->finish();
    });

    // Last child, so the world's tick ends after every other physics step of the scene.
    add<PhysicsFlush>(*this);

    add_dump_provider("area", [h = handle_as<Game>()]() -> nlohmann::json {
        Game* g = h.get();
        return g ? nlohmann::json(g->area) : nlohmann::json();
    });
    add_dump_provider("camera", [h = handle_as<Game>()]() -> nlohmann::json {
        Game* g = h.get();
        if (!g) return nullptr;
        return nlohmann::json::array({g->cam_pos.x, g->cam_pos.y});
    });
    add_dump_provider("hearts", [h = handle_as<Game>()]() -> nlohmann::json {
        Game* g = h.get();
        return g ? nlohmann::json(g->hearts) : nlohmann::json();
    });
    add_dump_provider("wallet", [h = handle_as<Game>()]() -> nlohmann::json {
        Game* g = h.get();
        if (!g) return nullptr;
        return {{"coins", g->wallet()},
                {"gears", g->gears_wallet()},
                {"checkpoint", json_int(g->state(), "checkpoint", 0)}};
    });
    add_dump_provider("mechanisms", [h = handle_as<Game>()]() -> nlohmann::json {
        Game* g = h.get();
        if (!g) return nullptr;
        nlohmann::json out = {{"plates", nlohmann::json::object()},
                              {"heavy_plates", nlohmann::json::object()},
                              {"shutters", nlohmann::json::object()},
                              {"lifts", nlohmann::json::object()}};
        for (auto& [id, p] : g->plates.items)
            if (p) out["plates"][id] = p->pressed;
        for (auto& [id, p] : g->heavy_plates.items)
            if (p) out["heavy_plates"][id] = p->pressed;
        for (auto& [id, s] : g->shutters.items)
            if (s) out["shutters"][id] = s->open;
        for (auto& [id, m] : g->lifts.items)
            if (m) out["lifts"][id] = {{"active", m->active}, {"position", {m->position.x, m->position.y}}};
        if (BarrierDoor* d = g->door.get()) out["door"] = d->open;
        if (MovingPlatform* c = g->cart.get())
            out["cart"] = {{"active", c->active}, {"position", {c->position.x, c->position.y}}};
        if (MovingPlatform* r = g->riser.get())
            out["riser"] = {{"hold_target", r->hold_target}, {"position", {r->position.x, r->position.y}}};
        return out;
    });
    add_dump_provider("interaction", [h = handle_as<Game>()]() -> nlohmann::json {
        Game* g = h.get();
        return g && g->interaction ? g->interaction->dump() : nlohmann::json();
    });
    add_dump_provider("party", [h = handle_as<Game>()]() -> nlohmann::json {
        Game* g = h.get();
        nlohmann::json out = nlohmann::json::array();
        if (!g) return out;
        for (auto& [kind, ph] : g->pexos) {
            Pexo* p = ph.get();
            if (!p) continue;
            out.push_back({{"kind", kind},
                           {"position", {p->position.x, p->position.y}},
                           {"velocity", {p->velocity.x, p->velocity.y}},
                           {"on_floor", p->on_floor},
                           {"controlled", p->controlled},
                           {"facing", p->facing},
                           {"invuln", p->invuln},
                           {"waiting", p->ai && p->ai->mode == "wait"},
                           {"riding", p->riding}});
        }
        return out;
    });
}

void Game::_show_broken() {
    log_error("game: not even the %s level can be read from %s; the game cannot start", FALLBACK_AREA,
              Files::content_dir().c_str());
    Os::set_exit_code(1);
    App* app = App::current();
    if (app && app->headless()) Os::request_quit();
    // A window stays open with the reason until the player closes it.
    auto* layer = add<ScreenLayer>(BROKEN_LAYER, "Broken");
    auto* text =
        layer->add<Label>("Die Spielwelt konnte nicht geladen werden. Bitte installiere das Spiel neu.");
    text->set_anchors_preset(Control::LayoutPreset::FullRect);
    text->horizontal_alignment = HAlign::Center;
    text->vertical_alignment = VAlign::Center;
    text->autowrap = true;
    text->add_font_size_override("font_size", BROKEN_TEXT_SIZE);
    tree()->call_deferred(handle(), [] {
        if (LoadIndicator* li = LoadIndicator::peek()) li->finish();
    });
}

void Game::exit_tree() {
    // The time scale of a hitstop cut short by leaving the scene comes back here.
    if (hitstop_running && tree()) {
        tree()->time_scale = restore_scale_;
        hitstop_running = false;
    }
}

void Game::_build_entities() {
    const Json* list = json_find(builder.data, "entities");
    if (!list || !list->is_array()) return;
    for (const Json& e : *list)
        _build_entity(e);
    // Each barrel topples the next; the last one aims at the beam.
    for (size_t i = 0; i < barrels.size(); ++i) {
        EntityMarker* b = barrels[i].get();
        if (!b) continue;
        if (i + 1 < barrels.size()) {
            if (EntityMarker* n = barrels[i + 1].get()) b->record["next"] = n->record.value("id", "");
        } else {
            b->record["target"] = "br2";
        }
    }
    if (area == "factory") gates.push_back({149 * T, "shaft_lift"});
    if (area == "roof") gates.push_back({111 * T, "roof_ladder"});
}

void Game::_build_entity(const Json& e) {
    if (!e.is_object()) return;
    std::string kind = json_str(e, "kind", "");
    std::optional<Vec2> at = read_pos(e);
    if (!at) {
        if (!kind.empty()) log_error("game: %s entity without a usable pos skipped", kind.c_str());
        return;
    }
    Vec2 pos = *at;
    std::string id = id_text(e);

    for (const InterKind& ik : INTER_KINDS) {
        if (ik.kind != kind) continue;
        auto* it = world->add<Interactable>();
        it->position = pos;
        it->setup(kind, e, this);
        it->z_index = ik.z;
        inters.put(it->id, it);
        return;
    }

    auto marker = [&](Vec2 at_pos) {
        auto* m = world->add<EntityMarker>(kind, e, marker_size(kind));
        m->position = at_pos;
        return m;
    };

    if (kind == "spawn") {
        for (auto& [k, p] : spawns)
            if (k == id) {
                p = pos;
                return;
            }
        spawns.emplace_back(id, pos);
    } else if (kind == "checkpoint") {
        std::optional<int> cid = json_find(e, "id") ? json_exact_int(e["id"]) : std::nullopt;
        if (!cid || *cid <= 0) {
            log_error("game: checkpoint without a positive integer id skipped");
            return;
        }
        auto* c = world->add<Checkpoint>();
        c->position = pos;
        c->game = handle_as<Game>();
        c->min_step = json_int(e, "min_step", 0);
        c->setup(*cid);
        checkpoints[*cid] = c->handle_as<Checkpoint>();
    } else if (kind == "coin" || kind == "gear" || kind == "secret") {
        float dy = 0;
        for (auto [k, v] : PICKUP_DY)
            if (k == kind) dy = v;
        auto* c = world->add<Collectible>();
        c->position = pos + Vec2{0, dy};
        c->game = handle_as<Game>();
        c->setup(kind, id);
        collectibles.push_back(c->handle_as<Collectible>());
    } else if (kind == "steam" || kind == "sparks") {
        auto* h = world->add<Hazard>();
        h->position = pos;
        h->game = handle_as<Game>();
        h->setup(*space, kind, in_tiles(e, "w", 1), static_cast<float>(json_real(e, "phase", 0)));
    } else if (kind == "pit_hazard" || kind == "water") {
        float w = in_tiles(e, "w", 0);
        if (w <= 0) {
            log_error("game: %s without a width skipped", kind.c_str());
            return;
        }
        auto* h = world->add<Hazard>();
        h->position = pos;
        h->game = handle_as<Game>();
        h->setup(*space, kind == "water" ? "water" : "pit", w, 0.0f);
        pit_rects.push_back({pos.x - w / 2, 0, w, builder.h * T});
    } else if (kind == "robot") {
        robots.push_back(marker(pos)->handle_as<EntityMarker>());
    } else if (kind == "drone") {
        drones.push_back(marker(pos)->handle_as<EntityMarker>());
    } else if (kind == "crab") {
        crabs.push_back(marker(pos)->handle_as<EntityMarker>());
    } else if (kind == "turret") {
        turret = marker(pos)->handle_as<EntityMarker>();
        auto* it = world->add<Interactable>();
        it->position = pos;
        it->setup("turret", Json{{"id", "turret"}}, this);
        inters.put("turret", it);
        gates.push_back({pos.x + 40, "roof_turret"});
    } else if (kind == "laser") {
        auto* l = world->add<LaserGate>();
        l->position = {pos.x - 32, pos.y};
        l->game = handle_as<Game>();
        l->setup(*space, id, static_cast<float>(json_real(e, "len", 3)),
                 static_cast<float>(json_real(e, "phase", 0)));
        lasers.push_back(l->handle_as<LaserGate>());
    } else if (kind == "boss") {
        boss = marker(pos)->handle_as<EntityMarker>();
        boss->record["arena"] = {6 * T, (builder.w - 7) * T};
    } else if (kind == "labboss") {
        lab_boss = marker(pos)->handle_as<EntityMarker>();
    } else if (kind == "shadowboss") {
        shadow_boss = marker(pos)->handle_as<EntityMarker>();
    } else if (kind == "shadow") {
        EntityMarker* m = marker(pos);
        Json points = Json::array();
        if (const Json* pts = json_find(e, "points"); pts && pts->is_array())
            for (const Json& p : *pts)
                if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                    points.push_back({p[0].get<double>() * T + 32, p[1].get<double>() * T});
        if (points.empty()) points.push_back({pos.x, pos.y});
        m->record["points"] = points;
        m->visible = false;
        shadow = m->handle_as<EntityMarker>();
    } else if (kind == "shadow4") {
        EntityMarker* m = marker(pos);
        m->visible = false;
        shadow4 = m->handle_as<EntityMarker>();
    } else if (kind == "plate") {
        auto* p = world->add<PressurePlate>();
        p->position = pos;
        p->setup(*space);
        plates.put(id.empty() ? "p" : id, p);
    } else if (kind == "heavy_plate") {
        auto* p = world->add<HeavyPlate>();
        p->position = pos;
        p->setup(*space, json_find(e, "w") ? in_tiles(e, "w", 0) : HeavyPlate::DEFAULT_W);
        heavy_plates.put(id, p);
    } else if (kind == "door") {
        auto* d = world->add<BarrierDoor>();
        d->position = pos;
        d->setup(*space);
        door = d->handle_as<BarrierDoor>();
        gates.push_back({pos.x, "wall_crossed"});
    } else if (kind == "shutter" || kind == "shutter_h") {
        auto* s = world->add<Shutter>();
        s->position = pos;
        s->setup(*space, kind == "shutter" ? Vec2{64, in_tiles(e, "h", 1)} : Vec2{in_tiles(e, "w", 1), 64});
        s->flag = json_str(e, "flag", "");
        shutters.put(id, s);
        gates.push_back({pos.x - 40, s->flag});
    } else if (kind == "lift") {
        auto* m = world->add<MovingPlatform>();
        m->setup(*space, pos, {pos.x, in_tiles(e, "top", pos.y / T)}, {in_tiles(e, "w", 2), 64}, "lift");
        m->speed = 170;
        m->pause = 1.3f;
        m->active = json_str(e, "flag", "").empty();
        lifts.put(id, m);
    } else if (kind == "riser") {
        auto* m = world->add<MovingPlatform>();
        m->setup(*space, pos, {pos.x, in_tiles(e, "top", pos.y / T)}, {128, 24}, "lift");
        m->hold_mode = true;
        m->speed = 220;
        riser = m->handle_as<MovingPlatform>();
    } else if (kind == "cart") {
        auto* m = world->add<MovingPlatform>();
        m->setup(*space, pos + Vec2{32, 0}, {in_tiles(e, "right", (pos.x + 32) / T), pos.y}, {128, 26},
                 "cart");
        m->speed = 150;
        m->pause = 1.0f;
        cart = m->handle_as<MovingPlatform>();
    } else if (kind == "trampoline") {
        auto* tr = world->add<Trampoline>();
        tr->look = json_str(e, "look", "");
        tr->position = pos;
        tr->setup(*space);
    } else if (kind == "ramp") {
        auto* r = world->add<Ramp>();
        r->setup(*space, pos.x - 32, pos.y, json_int(e, "w", 1), json_int(e, "h", 1), json_int(e, "dir", 1),
                 builder.theme);
    } else if (kind == "seagull_decor") {
        world->add<Decor>("seagull")->position = pos;
    } else if (kind == "glow") {
        auto* gl = world->add<Glow>();
        gl->setup(json_str(e, "c", "warm"), static_cast<float>(json_real(e, "r", 230.0)));
        gl->position = pos + Vec2{0, -32};
    } else if (kind == "tank") {
        auto* pic = world->add<Sprite>(Texture::load("assets/props4/tank.png"));
        pic->scale = {0.8f, 0.8f};
        pic->z_index = -2;
        if (pic->texture) pic->offset = {0, -pic->texture->height() * 0.5f};
        pic->position = pos + Vec2{0, 4};
        auto* gl = world->add<Glow>();
        gl->setup("violet", 150.0f);
        gl->position = pos + Vec2{0, -110};
    } else if (kind == "heavy_block") {
        marker(pos);
    } else if (kind == "corgi") {
        auto* dog = world->add<Corgi>();
        dog->position = pos;
        dog->home = pos;
        dog->game = handle_as<Game>();
        corgi = dog->handle_as<Corgi>();
    } else if (kind == "crates") {
        crates = marker(pos)->handle_as<EntityMarker>();
        crates->size.y = 64.0f * std::max(1, json_int(e, "n", 3));
        gates.push_back({pos.x, "crates"});
    } else if (kind == "carry_crate") {
        marker(pos);
        auto* it = world->add<Interactable>();
        it->position = pos;
        it->setup("carry", e, this);
        inters.put(id, it);
    } else if (kind == "barrel") {
        barrels.push_back(marker(pos)->handle_as<EntityMarker>());
    } else if (kind == "bridge") {
        float w = in_tiles(e, "w", 0);
        if (id.empty()) {
            bridge = space->add_static_body(pos, LAYER_WORLD);
            space->add_shape(bridge, physics::Shape::make_rect({-w / 2, 0, w, 24}).disabled());
            auto* vis = world->add<Decor>("bridge", Vec2{w, 24});
            vis->position = pos + Vec2{0, 12}; // centred on the deck
            vis->visible = false;
            bridge_vis = vis->handle_as<Decor>();
            gates.push_back({pos.x, "bridge"});
        } else {
            _make_bridge(pos, json_int(e, "w", 0), json_str(e, "flag", id), id);
        }
    } else if (kind == "beam") {
        float tx = in_tiles(e, "target_x", 0);
        _make_bridge({tx, pos.y}, json_int(e, "w", 0), id, id);
        float w = in_tiles(e, "w", 0);
        auto* vis = world->add<Decor>("beam", Vec2{w, 24});
        // It falls over to the right onto the span it becomes, pivoting on the span's left end.
        vis->position = {tx - w / 2, pos.y};
        beam_vis = vis->handle_as<Decor>();
    } else if (kind == "decor" || kind == "decor4" || kind == "prop") {
        std::string img = json_str(e, "img", "");
        if (!safe_picture(img)) {
            log_error("game: %s picture \"%s\" refused", kind.c_str(), img.c_str());
            return;
        }
        std::string path = kind == "decor"    ? "assets/props/" + img + ".png"
                           : kind == "decor4" ? "assets/props4/" + img + ".png"
                                              : "assets/" + img + ".png";
        auto tex = Texture::load(path);
        if (!tex) return;
        auto* s = world->add<Sprite>(tex);
        float sc = kind == "decor" ? (img == "lamp" ? 0.75f : 0.55f) : 0.7f;
        float dy = 4;
        int z = -2;
        if (kind == "prop") {
            sc = static_cast<float>(json_real(e, "h", 128)) / std::max(1, tex->height());
            dy = static_cast<float>(json_real(e, "dy", 0));
            z = json_int(e, "z", -4);
            s->flip_h = json_bool(e, "flip", false);
        }
        s->scale = {sc, sc};
        s->offset = {0, -tex->height() / 2.0f};
        s->position = pos + Vec2{0, dy};
        s->z_index = z;
    } else if (kind == "nowall") {
        float x1 = (json_real(e, "x1", 0) + 1) * T;
        float y1 = in_tiles(e, "y1", 0);
        nowall_rects.push_back({pos.x - 32, pos.y, x1 - (pos.x - 32), y1 - pos.y});
    } else if (kind == "gap_goal") {
        gap_goal = pos;
    }
    // Kinds outside the catalogue are skipped.
}

void Game::_make_bridge(Vec2 point, int w_tiles, const std::string& flag_name, const std::string& id) {
    float w = w_tiles * T;
    physics::BodyId b = space->add_static_body(point, LAYER_WORLD);
    space->add_shape(b, physics::Shape::make_rect({-w / 2, 0, w, 24}).disabled());
    bool replaced = false;
    for (auto& [k, v] : bridges)
        if (k == id) {
            v = b;
            replaced = true;
        }
    if (!replaced) bridges.emplace_back(id, b);
    auto* vis = world->add<Decor>("bridge", Vec2{w, 24});
    vis->position = point + Vec2{0, 12}; // centred on the deck
    vis->visible = false;
    bridge_looks[id] = vis->handle_as<Decor>();
    gates.push_back({point.x - w / 2, flag_name});
}

void Game::show_bridge(const std::string& id) {
    physics::BodyId b;
    for (auto& [k, v] : bridges)
        if (k == id) b = v;
    if (!b) return;
    tree()->call_deferred(handle(), [this, b] {
        if (space->is_valid(b)) space->set_shapes_enabled(b, true);
    });
    Decor* look = bridge_looks.count(id) ? bridge_looks[id].get() : nullptr;
    if (id == "br2" && beam_vis) {
        beam_vis->fallen = true; // the girder is this span's deck
    } else if (look) {
        look->visible = true;
    }
}

Pexo* Game::make_pexo(const std::string& kind, Vec2 point) {
    auto p = std::make_unique<Pexo>();
    p->position = point;
    p->setup(kind, *this);
    p->last_safe = point;
    Pexo* raw = p.get();
    world->add_child(std::move(p));
    pexos.emplace_back(kind, raw->handle_as<Pexo>());
    switcher->add(raw);
    raw->apply_outfit(json_str(state(), "outfit", "klassisch"));
    return raw;
}

void Game::apply_outfit(const std::string& id) {
    state()["outfit"] = id;
    for (auto& [k, h] : pexos)
        if (Pexo* p = h.get()) p->apply_outfit(id);
}

} // namespace pexo
