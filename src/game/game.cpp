// The game scene's start-up: the level, the logic objects, the entity catalogue, the camera and the
// party.

#include "game/game.h"

#include <cmath>
#include <set>

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/load_indicator.h"
#include "core/loc.h"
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
#include "game/boss_roster.h"
#include "game/character_switcher.h"
#include "game/checkpoint.h"
#include "game/collectible.h"
#include "game/companion_ai.h"
#include "game/cutscene_player.h"
#include "game/decor.h"
#include "game/dev_cheats.h"
#include "game/dialogue_system.h"
#include "game/enemy.h"
#include "game/entity_catalogue.h"
#include "game/entity_marker.h"
#include "game/game_hud.h"
#include "game/glow.h"
#include "game/hazard.h"
#include "game/heavy_plate.h"
#include "game/interactable.h"
#include "game/minigame_panel.h"
#include "game/interaction_system.h"
#include "game/laser_gate.h"
#include "game/moving_platform.h"
#include "game/pexo.h"
#include "game/pressure_plate.h"
#include "game/quest_manager.h"
#include "game/ramp.h"
#include "game/shutter.h"
#include "game/story2.h"
#include "game/story3.h"
#include "game/story4.h"
#include "game/story5.h"
#include "game/story6.h"
#include "game/story_ch2.h"
#include "game/story_ch3.h"
#include "game/story_director.h"
#include "game/trampoline.h"

namespace pexo {

namespace {

// Assembles one area visit: build settles the game state, loads the level, then creates the world
// layer, logic objects, entities, camera and interface in that order, because later steps use the
// pointers set by earlier ones. Play state lives in one Json record reached through state(), so
// party creation, outfits and the wallet dump all read the same data. Objects are mostly kept as
// handles, which are checked before use. An unreadable fallback level ends build early with a
// message on screen. pictures_for walks the same state and level data ahead of time to list the
// images the visit will need.
constexpr float T = LevelBuilder::T;
// Used by both pictures_for and build, so the preloaded pictures and the built level agree on the
// fallback. Its level file is also build's last resort before _show_broken.
constexpr const char* FALLBACK_AREA = "workshop";
constexpr int BROKEN_LAYER = 100;
constexpr int BROKEN_TEXT_SIZE = 36;

} // namespace

// A known key keeps its position and gets the new handle; a new key goes to the end. Putting a, b,
// then a again leaves the order a, b with the second object under a. A null obj is stored as an
// empty handle, so the key exists but find returns null for it.
template <class T_> void Game::Registry<T_>::put(const std::string& key, T_* obj) {
    Handle<T_> h = obj ? obj->template handle_as<T_>() : Handle<T_>{};
    for (auto& [k, v] : items)
        if (k == key) {
            v = h;
            return;
        }
    items.emplace_back(key, h);
}

// Null has two meanings here: the key was never put, or its handle no longer leads to an object.
// Callers must check the result either way.
template <class T_> T_* Game::Registry<T_>::find(const std::string& key) const {
    for (const auto& [k, v] : items)
        if (k == key) return v.get();
    return nullptr;
}

// The bodies of put and find are in this .cpp, so other files can link only against the types
// instantiated here. A Registry of a further type needs its own line.
template struct Game::Registry<Interactable>;
template struct Game::Registry<PressurePlate>;
template struct Game::Registry<HeavyPlate>;
template struct Game::Registry<Shutter>;
template struct Game::Registry<MovingPlatform>;

// Ends the physics tick of the scene's world after every node under the scene ran its step: the
// deferred shape changes, then the area notices.
class PhysicsFlush : public Node {
public:
    // Takes a handle instead of keeping the reference, so a step that runs without a living game
    // does nothing.
    explicit PhysicsFlush(Game& g) : Node("PhysicsFlush"), game_(g.handle_as<Game>()) {}
    void physics_process(float) override {
        if (Game* g = game_.get()) g->_physics_flush();
    }

private:
    Handle<Game> game_;
};

// The physics world exists from construction on, so build can pass *space to the tile builder
// without creating it first.
Game::Game() : Node("Game"), space(std::make_unique<physics::World>()) {}

// Defined here because the header only forward-declares physics::World, and the unique_ptr needs
// the complete type to delete it.
Game::~Game() = default;

// Hands out the live record, not a copy: with Services, a write here changes the record held by
// the GameManager. Without Services the scene plays on its private own_state_.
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

// Collects in four passes: frames of the unlocked party, theme layers, extras per level entity,
// then what StoryCh2 reports as due. A missing or malformed state or level only shortens the list;
// nothing is reported as an error.
std::vector<std::string> Game::pictures_for(const Json& state, int quality) {
    std::vector<std::string> out;
    if (const Json* kinds = state.is_object() ? json_find(state, "unlocked") : nullptr;
        kinds && kinds->is_array())
        for (const Json& k : *kinds)
            if (k.is_string())
                for (std::string& p : Pexo::frame_pictures(k.get<std::string>()))
                    out.push_back(std::move(p));
    std::string area = json_str(state, "area", FALLBACK_AREA);
    if (!GameManager::is_area(area)) area = FALLBACK_AREA;
    if (auto text = Files::read_file(Files::content_path("data/" + area + ".json"))) {
        // With exceptions switched off, broken JSON gives a discarded value, which fails the
        // is_object test below, so the level's pictures are skipped.
        Json level = Json::parse(*text, nullptr, false);
        if (level.is_object()) {
            for (std::string& p : LevelBuilder::layer_pictures(json_str(level, "theme", "factory"), quality))
                out.push_back(std::move(p));
            // A minigame opening or a clone joining happens mid-play: their pictures must not be read then.
            MinigameKinds& kinds = minigame_kinds();
            // Only three sorts of entity add pictures: a minigame by its id, a recruit by the
            // member it names, and a kind for which StoryDirector::made_by names a member.
            if (const Json* ents = json_find(level, "entities"); ents && ents->is_array())
                for (const Json& e : *ents) {
                    std::string kind = json_str(e, "kind", "");
                    std::vector<std::string> more;
                    // The pictures hook may be unset, and calling an empty std::function would
                    // throw, hence the test.
                    if (kind == "minigame" && kinds.pictures) more = kinds.pictures(json_str(e, "id", ""));
                    if (kind == "recruit") more = Pexo::frame_pictures(json_str(e, "pexo", ""));
                    if (std::string_view made = StoryDirector::made_by(kind); !made.empty())
                        more = Pexo::frame_pictures(std::string(made));
                    for (std::string& p : more)
                        out.push_back(std::move(p));
                }
        }
    }
    for (std::string& p : StoryCh2::pictures_due(state))
        out.push_back(std::move(p));
    // Each once: the minigames show the party's own frames too.
    std::set<std::string> seen;
    // insert reports false for a name already in the set, so only the first occurrence stays: a,
    // b, a, c becomes a, b, c. The set is captured by reference because the algorithm may copy the
    // predicate.
    std::erase_if(out, [&seen](const std::string& p) { return !seen.insert(p).second; });
    return out;
}

void Game::build() {
    // The state and the level.
    if (!state().is_object() || state().empty()) {
        // Started straight into the game scene: continue the save when there is one.
        Services* sv = Services::get();
        // Without Services there is no save to ask, so the scene goes on to a new state.
        std::optional<Json> saved = sv ? sv->saves.load_game() : std::nullopt;
        if (saved) {
            sv->game.adopt(*saved);
        } else {
            // Assigns through the reference, so the fresh state lands in the shared record when
            // Services exist and in own_state_ otherwise.
            state() = GameManager::new_state();
        }
    }
    area = json_str(state(), "area", FALLBACK_AREA);
    // Only known area ids become file paths.
    if (level_override.empty() && !GameManager::is_area(area)) area = FALLBACK_AREA;
    // An override is parsed from memory and its area id is not checked, since no path is made from
    // it. If its text cannot be used, the fallback file is loaded like for any other failed level.
    bool loaded = level_override.empty() ? builder.load_level(Files::content_path("data/" + area + ".json"))
                                         : builder.parse_level(level_override, "level_override");
    if (!loaded) {
        log_error("game: no usable level for area %s; using %s", area.c_str(), FALLBACK_AREA);
        area = FALLBACK_AREA;
        // Written back so that later readers of the state see the area that was really built.
        state()["area"] = area;
        if (!builder.load_level(Files::content_path(std::string("data/") + FALLBACK_AREA + ".json"))) {
            _show_broken();
            // Stops before world, switcher and the other nodes exist, so their pointers stay null
            // and no dump provider is registered.
            return;
        }
    }
    level_w = builder.w * T;
    // y grows downward, so this line lies 200 units below the level's bottom edge: a level 1000
    // units high gets 1200. on_fell compares a member's y with it.
    kill_y = builder.h * T + 200.0f;

    // The world layer with backgrounds and tiles.
    world = add<Node>("World");
    // Stays 2 when there are no Services or the setting is missing.
    int quality = 2;
    if (Services* sv = Services::get()) quality = json_int(sv->saves.settings, "quality", quality);
    builder.build_parallax(world, quality);
    tiles = builder.build_tiles(world, *space);

    // The logic objects.
    switcher = add<CharacterSwitcher>();
    quest = add<QuestManager>();
    // A pointer to the live record, so it must be set after the state has been loaded or created
    // above.
    quest->state = &state();
    interaction = add<InteractionSystem>();
    story = add<StoryDirector>();
    story2 = add<Story2>();
    story3 = add<Story3>();
    story4 = add<Story4>();
    story5 = add<Story5>();
    story6 = add<Story6>();
    ch2 = add<StoryCh2>();
    ch3 = add<StoryCh3>();
    interaction->game = handle_as<Game>();
    for (ChapterBase* c :
         std::initializer_list<ChapterBase*>{story, story2, story3, story4, story5, story6, ch2, ch3})
        c->game = handle_as<Game>();
    // Runs once every chapter controller exists and holds its game handle.
    story->wire();

    // The ceiling closes the level at its top edge.
    physics::BodyId ceiling = space->add_static_body({0, 0}, LAYER_WORLD);
    // The rectangle starts one T above the level and is one T high, so its underside lies exactly
    // at y = 0, across the full level width.
    space->add_shape(ceiling, physics::Shape::make_rect({0, -T, level_w, T}));

    // The entities, in file order.
    build_entities(*this);

    // The camera.
    camera = add<Camera2D>();
    camera->set_limits(0, 0, level_w, builder.h * T);

    // The HUD, the dialogue box, then the atmosphere.
    if (make_hud) hud = make_hud(*this);
    dialogue = add<DialogueSystem>();
    cs = add<CutscenePlayer>();
    cs->game = handle_as<Game>();
    // Created by hand so that its game handle is set before add_child takes ownership; the raw
    // member pointer only observes it from then on.
    atmosphere = new Atmosphere();
    atmosphere->game = handle_as<Game>();
    add_child(std::unique_ptr<Node>(atmosphere));
    switcher->switched.connect(handle(), [this](Pexo* m) { _on_switched(m); });
    // Looks at hud when the signal fires, so a scene without a HUD simply ignores quest changes.
    quest->changed.connect(handle(), [this](int, const std::string&) {
        if (hud) hud->refresh_all();
    });

    // Hearts and the state.
    hearts = max_hearts();
    _load_state();

    // Music, developer mode's after-load work and the achievement toasts.
    if (AudioManager* am = AudioManager::get()) am->play_music(area);
    if (Dev* d = Dev::get()) dev::after_load(*d, *this);
    if (Services* sv = Services::get())
        sv->game.achievements_unlocked.connect(
            handle(), [this](const std::vector<std::string>& ids) { _on_achievements(ids); });

    // At the end of the frame: the badge joins the new scene's tree only after the root entered it.
    tree()->call_deferred(handle(), [] {
        if (LoadIndicator* li = LoadIndicator::peek()) li->finish();
    });

    // Last child, so the world's tick ends after every other physics step of the scene.
    add<PhysicsFlush>(*this);

    // Each provider captures a handle instead of this, so a dump taken after the scene is gone
    // gets an empty answer instead of touching a dead object.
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
    // The kinds of this area still built as stand-in markers, sorted.
    add_dump_provider("markers", [h = handle_as<Game>()]() -> nlohmann::json {
        Game* g = h.get();
        if (!g || !g->world) return nullptr;
        // The set sorts the kinds and drops repeats: five markers of one kind give one entry. Only
        // direct children of the world layer are looked at.
        std::set<std::string> kinds;
        for (const auto& n : g->world->children())
            if (auto* m = dynamic_cast<EntityMarker*>(n.get())) kinds.insert(m->kind);
        return nlohmann::json(kinds);
    });
    add_dump_provider("enemies", [h = handle_as<Game>()]() -> nlohmann::json {
        Game* g = h.get();
        Tree* t = g ? g->tree() : nullptr;
        if (!t) return nullptr;
        // Starts as an array so that an area without enemies dumps [] and not null.
        nlohmann::json out = nlohmann::json::array();
        for (Node* n : t->nodes_in_group("enemy"))
            if (auto* e = dynamic_cast<Enemy*>(n))
                out.push_back({{"kind", e->kind},
                               {"id", e->id.empty() ? nlohmann::json() : nlohmann::json(e->id)},
                               {"position", {e->position.x, e->position.y}},
                               {"state", e->state_name()}});
        return out;
    });
    add_dump_provider("mechanisms", [h = handle_as<Game>()]() -> nlohmann::json {
        Game* g = h.get();
        if (!g) return nullptr;
        // The four groups are always present, even when empty; door, cart and riser appear below
        // only when the area has them.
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
        if (auto* d = g->objects.find<BarrierDoor>("door")) out["door"] = d->open;
        if (auto* c = g->objects.find<MovingPlatform>("cart"))
            out["cart"] = {{"active", c->active}, {"position", {c->position.x, c->position.y}}};
        if (auto* r = g->objects.find<MovingPlatform>("riser"))
            out["riser"] = {{"hold_target", r->hold_target}, {"position", {r->position.x, r->position.y}}};
        return out;
    });
    add_dump_provider("bosses", [h = handle_as<Game>()]() -> nlohmann::json {
        Game* g = h.get();
        return g ? bosses_dump(*g) : nlohmann::json();
    });
    add_dump_provider("story", [h = handle_as<Game>()]() -> nlohmann::json {
        Game* g = h.get();
        if (!g || !g->quest) return nullptr;
        return {{"step", g->quest->step},
                {"mission", g->quest->header()},
                {"objective", Loc::t(g->quest->text())}};
    });
    add_dump_provider("dialogue", [h = handle_as<Game>()]() -> nlohmann::json {
        Game* g = h.get();
        return g && g->dialogue ? g->dialogue->dump() : nlohmann::json();
    });
    add_dump_provider("interaction", [h = handle_as<Game>()]() -> nlohmann::json {
        Game* g = h.get();
        return g && g->interaction ? g->interaction->dump() : nlohmann::json();
    });
    add_dump_provider("party", [h = handle_as<Game>()]() -> nlohmann::json {
        Game* g = h.get();
        // Unlike most providers, this one answers an empty array when the game is gone.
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

// Reached when the fallback level fails too. It stands in for the rest of build, so it has to
// create its own layer and text and needs only the tree.
void Game::_show_broken() {
    log_error("game: not even the %s level can be read from %s; the game cannot start", FALLBACK_AREA,
              Files::content_dir().c_str());
    // Set with or without a window, so closing the window later still leaves the failure code in
    // place.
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
    // build returns right after this call and never reaches its own finish, so the load indicator
    // has to be ended here.
    tree()->call_deferred(handle(), [] {
        if (LoadIndicator* li = LoadIndicator::peek()) li->finish();
    });
}

// The time scale belongs to the tree, not to the scene, so a slowed value would carry over into
// whatever runs next. Clearing the flag keeps the restore from happening twice.
void Game::exit_tree() {
    // The time scale of a hitstop cut short by leaving the scene comes back here.
    if (hitstop_running && tree()) {
        tree()->time_scale = restore_scale_;
        hitstop_running = false;
    }
}

// Turns a bridge on in two parts: its collision shapes at a deferred moment, its look at once. An
// id with no body in bridges changes nothing at all.
void Game::show_bridge(const std::string& id) {
    physics::BodyId b;
    for (auto& [k, v] : bridges)
        if (k == id) b = v;
    if (!b) return;
    tree()->call_deferred(handle(), [this, b] {
        // The body may have been removed between the request and the deferred call, so it is
        // checked again here.
        if (space->is_valid(b)) space->set_shapes_enabled(b, true);
    });
    // count comes first because operator[] on a map would add an empty entry for an unknown id.
    Decor* look = bridge_looks.count(id) ? bridge_looks[id].get() : nullptr;
    // For "br2" with a beam in the area, only the beam is marked as fallen and the bridge's own
    // look is left as it was. Without a beam, "br2" shows its look like the other bridges.
    if (Decor* beam = objects.find<Decor>("beam"); id == "br2" && beam) {
        beam->fallen = true; // the girder is this span's deck
    } else if (look) {
        look->visible = true;
    }
}

// Needs world and switcher, so it can run only after build has made both. The world layer owns the
// member; pexos keeps a handle and the switcher gets the raw pointer.
Pexo* Game::make_pexo(const std::string& kind, Vec2 point) {
    // One member per kind: a second call (a story beat replayed) gets the one already there.
    for (auto& [k, h] : pexos)
        if (k == kind && h) return h.get();
    // An existing member was returned above where it stands, with point ignored. An entry whose
    // handle is empty does not count, so a new member is made and appended.
    auto p = std::make_unique<Pexo>();
    p->position = point;
    p->setup(kind, *this);
    // Gives falls a place to return to before the member has stood anywhere: on_fell and damage
    // put it back at last_safe.
    p->last_safe = point;
    // Taken before the move below, which leaves p empty.
    Pexo* raw = p.get();
    world->add_child(std::move(p));
    pexos.emplace_back(kind, raw->handle_as<Pexo>());
    switcher->add(raw);
    // Members who join later get the outfit already chosen, or "klassisch" when the state names
    // none.
    raw->apply_outfit(json_str(state(), "outfit", "klassisch"));
    return raw;
}

// Stores the choice first, so members made later by make_pexo pick it up, then dresses those
// already in the party. Empty handles are passed over.
void Game::apply_outfit(const std::string& id) {
    state()["outfit"] = id;
    for (auto& [k, h] : pexos)
        if (Pexo* p = h.get()) p->apply_outfit(id);
}

} // namespace pexo
