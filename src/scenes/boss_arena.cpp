/*
 * Builds a one-room level and a starting game state for one of four fights, then runs that fight
 * from a node placed under the Game. The scene factory writes the state first, hands the level to
 * the Game as JSON text and adds the node. On its first frame step the node looks up the fight's
 * actors, sets them going and hooks their end signals to one shared win handler. The factory fight
 * goes further: used couplings and the hatch move the boss through phases 1, 2 and 3, while the
 * physics step drives the riser, the coolant timer and the death check.
 */
#include "scenes/boss_arena.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/services.h"
#include "engine/app.h"
#include "engine/os.h"
#include "engine/runner.h"
#include "engine/scenes.h"
#include "game/boss_factory.h"
#include "game/boss_lab.h"
#include "game/game.h"
#include "game/interactable.h"
#include "game/moving_platform.h"
#include "game/pexo.h"
#include "game/pressure_plate.h"
#include "game/quest_manager.h"
#include "game/shadow_actors.h"
#include "game/shadow_boss.h"
#include "game/story_director.h"
#include "ui/ui_manager.h"

namespace pexo {

namespace {

constexpr const char* COUPLING_CUT = "Kupplung gekappt!";
constexpr const char* SHIELD_UP = "Der Schrottbrummer fährt seinen Schild aus! Hoch zur Luke!";
constexpr const char* CORE_BARED = "Die Luke ist offen: Der Kern liegt frei!";
constexpr const char* COOLANT_OFF = "Kühlung sabotiert! Jetzt den Kern treffen!";
constexpr const char* TECH_ONLY = "Nur Technik-Pexo kann die Kühlung sabotieren!";
constexpr const char* WON = "Geschafft!";
constexpr float HATCH_UP = 250.0f;
constexpr float HATCH_SHAKE = 10.0f;
// The story steps of the factory fight's phases, so the objective follows them.
constexpr int STEP_RISER = 14, STEP_CORE = 15;
// The grid is counted in tiles and T turns a row into world units: floor row 11 gives y = 704, the
// top edge of the ground that ent() places things on.
constexpr int W = 30, H = 13, FLOOR_ROW = 11;
constexpr float T = 64.0f, FLOOR = FLOOR_ROW * T;

// Row 0 and the rows from FLOOR_ROW down are solid; the others have one wall cell at each end. The
// middle is w - 2 cells long, so w must be at least 2.
Json rows(int w) {
    Json out = Json::array();
    for (int y = 0; y < H; ++y) {
        std::string r = y == 0 || y >= FLOOR_ROW ? std::string(w, '#') : "#" + std::string(w - 2, '.') + "#";
        out.push_back(r);
    }
    return out;
}

// The extra keys are written last, so one named "kind" or "pos" would replace the default.
Json ent(const char* kind, float x, Json extra = Json::object()) {
    Json e = {{"kind", kind}, {"pos", {x, FLOOR}}};
    for (auto& [k, v] : extra.items())
        e[k] = v;
    return e;
}

// Unused party slots are null, and state() skips them.
struct Arena {
    const char* kind;
    const char* area; // the real area the fight belongs to, for its music and theme
    const char* theme;
    int step; // the story step of the fight, so the objective reads right
    const char* party[3];
};
// The factory fight is the tech member's and the original's; the other fights need the original.
constexpr Arena ARENAS[] = {
    {"boss", "boss", "factory", 13, {"orig", "tech", nullptr}},
    {"labboss", "labor", "labor", 47, {"orig", nullptr, nullptr}},
    {"shadowboss", "aufgang", "palace", 52, {"orig", nullptr, nullptr}},
    {"shadow", "roof", "roof", 35, {"orig", nullptr, nullptr}},
};

// An unknown kind falls back to the first row. Callers go on with the returned row's own kind, so
// map, theme and entities stay in agreement.
const Arena& arena_of(const std::string& kind) {
    for (const Arena& a : ARENAS)
        if (kind == a.kind) return a;
    return ARENAS[0];
}

// The last branch is the factory fight. The ids given there ("cpl_l", "cpl_r", "bp1") are looked
// up again in _interact and physics_process, so both sides must change together.
Json entities(const std::string& kind) {
    Json e = Json::array({ent("spawn", 160, {{"id", "start"}})});
    if (kind == "labboss") {
        e.push_back(ent("labboss", 1280, {{"left", 3}, {"right", 26}}));
        e.push_back(ent("shadow4", 1700));
    } else if (kind == "shadowboss") {
        e.push_back(ent("shadowboss", 1400, {{"left", 1}, {"right", 27}}));
    } else if (kind == "shadow") {
        // Up a step, along and to the far end.
        e.push_back(ent("shadow", 640, {{"points", {{10, 11}, {17, 11}, {22, 8}, {27, 11}}}}));
    } else {
        e.push_back(ent("boss", 928));
        e.push_back(ent("coolant", 128));
        e.push_back(ent("coupling", 256, {{"id", "cpl_l"}}));
        e.push_back(ent("coupling", 384, {{"id", "cpl_r"}}));
        e.push_back(ent("plate", 512, {{"id", "bp1"}}));
        // Its top stops in the hatch's reach, beside the shield.
        e.push_back(ent("riser", 736, {{"top", 6}}));
    }
    return e;
}

} // namespace

BossArena::BossArena(std::string k) : Node("BossArena"), kind(std::move(k)) {}

// The first match wins. The loop stops one short of the end, so a flag with no value after it
// counts as absent.
std::string BossArena::requested() {
    const auto& args = Os::user_args();
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == ARG) return args[i + 1];
    return "boss";
}

Json BossArena::level(const std::string& k) {
    const Arena& a = arena_of(k);
    // A replaced row must keep the width W: the ledge row is 1 + 19 + 5 + 4 + 1 = 30 cells. Its
    // ledge covers columns 20 to 24, under the runner's point at column 22, row 8.
    Json r = rows(W);
    // The runner's arena has a ledge to flee onto.
    if (a.kind == std::string("shadow"))
        r[8] = "#" + std::string(19, '.') + "=====" + std::string(4, '.') + "#";
    return {{"w", W}, {"h", H}, {"rows", r}, {"theme", a.theme}, {"entities", entities(a.kind)}};
}

// Starts from a fresh game and overrides just what the fight needs. The active member is "orig"
// for every kind, which holds because each arena's party lists it.
Json BossArena::state(const std::string& k) {
    const Arena& a = arena_of(k);
    Json s = GameManager::new_state();
    Json party = Json::array();
    for (const char* p : a.party)
        if (p) party.push_back(p);
    s["unlocked"] = party;
    s["area"] = a.area;
    s["active"] = "orig";
    s["story"] = a.step;
    return s;
}

void BossArena::register_scene() {
    Scenes::register_scene(SCENE, [] {
        // The arguments are read when the scene is made, not when it is registered, and the one
        // result feeds state, level and node alike.
        std::string k = requested();
        if (Services* sv = Services::get()) sv->game.state = state(k);
        auto game = std::make_unique<Game>();
        game->make_hud = UIManager::attach;
        game->level_override = level(k).dump();
        game->add<BossArena>(k);
        return game;
    });
    add_dump_provider("arena", [] {
        // Gives a null value unless the running root is a Game with an arena among its children.
        App* app = App::current();
        auto* g = app ? dynamic_cast<Game*>(app->tree().root()) : nullptr;
        BossArena* a = nullptr;
        if (g)
            for (const auto& c : g->children())
                if (auto* b = dynamic_cast<BossArena*>(c.get())) a = b;
        if (!a) return nlohmann::json();
        return nlohmann::json{{"kind", a->kind}, {"outcome", a->outcome}};
    });
}

void BossArena::process(float) {
    // The first frame step: the scene around it is built by now.
    if (started_) return;
    // Set before the parent is checked, so under a parent that is not a Game the fight is not
    // tried again.
    started_ = true;
    if (auto* g = dynamic_cast<Game*>(parent())) _start(*g);
}

void BossArena::_start(Game& g) {
    // The callbacks below are kept by other objects, so they reach this node through a handle and
    // do nothing once it is gone.
    auto self = handle_as<BossArena>();
    // Shared by the lab, palace and roof fights; the factory boss's end is noticed in
    // physics_process instead.
    auto win = [self] {
        if (BossArena* a = self.get()) {
            a->outcome = "won";
            if (Game* gg = dynamic_cast<Game*>(a->parent())) gg->toast(WON);
            if (AudioManager* am = AudioManager::get()) am->play("cheer");
        }
    };
    if (auto* b = g.objects.find<Boss>("boss")) {
        b->set_phase(1);
        b->active = true;
        // The hatch is made here, not by the level, and stays hidden until both couplings are cut.
        // Y grows downwards, so the negative offset puts it 250 units above the boss.
        auto* h = g.world->add<Interactable>();
        h->position = b->position + Vec2{0, -HATCH_UP};
        h->setup("hatch", Json{{"id", "hatch"}}, &g);
        h->visible = false;
        g.inters.put("hatch", h);
        hatch_ = h->handle_as<Interactable>();
        if (g.story)
            g.story->first = [self](Pexo& m, Interactable& it) {
                BossArena* a = self.get();
                Game* gg = a ? dynamic_cast<Game*>(a->parent()) : nullptr;
                return gg && a->_interact(*gg, m, it);
            };
    }
    if (auto* b = g.objects.find<LabBoss>("labboss")) {
        b->wake();
        auto* s4 = g.objects.find<ShadowPexo4>("shadow4");
        if (s4) s4->visible = true;
        // Without a thrower the handle stays empty and the handlers below skip it, so the guardian
        // can still be beaten.
        Handle<ShadowPexo4> hs = s4 ? s4->handle_as<ShadowPexo4>() : Handle<ShadowPexo4>{};
        // The thrower joins in after the guardian's first hit and gives up at its fall.
        b->hurt.connect(handle(), [hs](int hp) {
            // Testing for equality switches throwing on at exactly one lost hit; later hits leave
            // it alone.
            if (ShadowPexo4* s = hs.get(); s && hp == LabBoss::HITS - 1) s->throwing = true;
        });
        b->defeated.connect(handle(), [hs, win] {
            if (ShadowPexo4* s = hs.get()) {
                s->throwing = false;
                // Orbs still in the list go too, so none remain after the win.
                s->orbs.clear();
                s->pose = "defeated";
            }
            win();
        });
    }
    if (auto* b = g.objects.find<ShadowBoss>("shadowboss")) {
        b->wake();
        b->defeated.connect(handle(), win);
    }
    if (auto* s = g.objects.find<ShadowPexo>("shadow")) {
        s->visible = true;
        s->active = true;
        s->cornered.connect(handle(), win);
    }
}

// Returns true when the arena has dealt with the interactable, even if the use was refused, and
// false for other kinds or without a factory boss.
bool BossArena::_interact(Game& g, Pexo& m, Interactable& it) {
    auto* b = g.objects.find<Boss>("boss");
    if (!b) return false;
    if (it.kind == "coupling") {
        // Marked before the loop below, which reads the used flag of both couplings, including
        // this one.
        it.set_used();
        g.toast(COUPLING_CUT);
        if (AudioManager* am = AudioManager::get()) am->play("switch");
        bool both = true;
        // Only a coupling that exists and is unused holds the phase back. After the first cut the
        // other one still blocks; after the second the boss enters phase 2.
        for (const char* id : {"cpl_l", "cpl_r"})
            if (Interactable* c = g.inters.find(id); c && !c->used) both = false;
        if (both) {
            b->set_phase(2);
            if (g.quest) g.quest->set_step(STEP_RISER);
            if (Interactable* h = hatch_.get()) {
                // Placed again from the boss's present position, which may differ from the one at
                // the start.
                h->position = b->position + Vec2{0, -HATCH_UP};
                h->visible = true;
            }
            g.toast(SHIELD_UP, true);
        }
        return true;
    }
    if (it.kind == "hatch") {
        it.set_used();
        it.visible = false;
        b->set_phase(3);
        if (g.quest) g.quest->set_step(STEP_CORE);
        g.shake(HATCH_SHAKE);
        g.toast(CORE_BARED);
        return true;
    }
    if (it.kind == "coolant") {
        // A refused attempt leaves the coolant unused, so a member with the ability can still take
        // it.
        if (!m.has("repair")) {
            g.toast(TECH_ONLY, true);
            if (AudioManager* am = AudioManager::get()) am->play("error");
            return true;
        }
        it.set_used();
        b->open_core();
        // Starts the 7 second wait after which physics_process makes the coolant usable again.
        rearm_ = COOLANT_REARM;
        g.toast(COOLANT_OFF);
        if (AudioManager* am = AudioManager::get()) am->play("repair");
        return true;
    }
    return false;
}

void BossArena::physics_process(float dt) {
    auto* g = dynamic_cast<Game*>(parent());
    if (!g) return;
    auto* b = g->objects.find<Boss>("boss");
    if (!b) return;
    // The riser lifts while its plate is held in the shield phase.
    if (auto* r = g->objects.find<MovingPlatform>("riser")) {
        PressurePlate* p = g->plates.find("bp1");
        // The whole condition decides between 1 and 0, so leaving phase 2 drops the target to 0
        // even with the plate still pressed.
        r->hold_target = b->phase == 2 && p && p->pressed ? 1.0f : 0.0f;
    }
    if (rearm_ > 0.0f) {
        rearm_ = Pexo::countdown(rearm_, dt);
        // Reached once per wait: with the timer at zero the outer test fails until the coolant is
        // used again.
        if (rearm_ <= 0.0f)
            if (Interactable* c = g->inters.find("coolant")) c->set_used(false);
    }
    // The boss stays dead on later steps, so the empty outcome is what keeps the toast and the
    // cheer to a single time.
    if (b->state == "dead" && outcome.empty()) {
        outcome = "won";
        g->toast(WON);
        if (AudioManager* am = AudioManager::get()) am->play("cheer");
    }
}

} // namespace pexo
