// The hub's own chapter-1 missions: the workshop machine, the factory's team puzzles and the fight
// against the factory boss up to the victory.

#include <algorithm>
#include <cmath>

#include "core/audio_manager.h"
#include "engine/physics/world.h"
#include "engine/tree.h"
#include "engine/tween.h"
#include "game/boss_factory.h"
#include "game/breakable.h"
#include "game/character_switcher.h"
#include "game/cutscene_player.h"
#include "game/decor.h"
#include "game/dialogue_system.h"
#include "game/game.h"
#include "game/game_hud.h"
#include "game/interactable.h"
#include "game/moving_platform.h"
#include "game/pexo.h"
#include "game/pressure_plate.h"
#include "game/quest_manager.h"
#include "game/story_ch2.h"
#include "game/story_director.h"

namespace pexo {

namespace {

// ---- workshop ----
constexpr Color MACHINE_FLASH{0.7f, 0.9f, 1.0f, 1.0f};
constexpr float MACHINE_SHAKE = 14.0f;
constexpr float MACHINE_POOF_UP = 90.0f;
constexpr float TECH_DX = 90.0f;
constexpr float NEW_MEMBER_POOF_UP = 50.0f;
constexpr double CLONE_WAIT = 0.5;
constexpr double TALK_WAIT = 0.4;
constexpr float GREET_TIME = 1.6f;
constexpr const char* SWITCH_HINT = "Tippe auf KLON WECHSELN, um Technik-Pexo zu steuern";

// ---- factory ----
constexpr const char* NOT_YOURS = "Das Gerät gehört Pexo – sie sollte es herausziehen.";
constexpr const char* SPORT_HINT = "Wechsle zu Sport-Pexo";
constexpr const char* SPORT_MOVES = "Sport-Pexo: Doppelsprung & Wandsprung!";
constexpr const char* TECH_ONLY = "Das kann nur Technik-Pexo reparieren!";
constexpr const char* TERMINAL_FIXED = "Terminal repariert! Der Aufzug fährt.";
constexpr const char* TEAMWORK = "Teamwork! Alle sind über die Mauer.";
constexpr const char* CART_RUNS = "Die Lore fährt jetzt!";
constexpr const char* SHAFT_RUNS = "Der Aufzug im Schacht fährt – die anderen können nachkommen!";
constexpr const char* BRIDGE_OUT = "Die Brücke ist ausgefahren!";
constexpr Color WHITE{1, 1, 1, 1};
constexpr float SPORT_HOME_DX = -120.0f;
constexpr float SPORT_ENTRY = 420.0f;
constexpr float SPORT_SLIDE = 0.45f;
// Comes to 3968. At step 2 the active member has to pass this x before step 3 begins.
constexpr float CHAIN_X = 62 * 64.0f;
constexpr float PAST_DOOR = 70.0f;
constexpr float CHEER_TIME = 1.2f;
constexpr float REFUSE_TIME = 0.4f;
constexpr float REPAIR_ANIM = 1.1f;
// A fixed point, so the objective of step 9 does not depend on finding the crates object.
constexpr Vec2 CRATES_POINT{8384, 768};

// ---- boss ----
constexpr float HATCH_UP = 250.0f;
constexpr const char* CUT = "Stromkupplung gekappt!";
constexpr const char* SABOTEUR_ONLY = "Nur Technik-Pexo kann die Kühlung sabotieren!";
constexpr const char* COOLANT_OFF = "Kühlung aus! Jetzt mit Pexos Stoß den Kern treffen – schnell!";
constexpr float COUPLING_SHAKE = 6.0f;
constexpr float HATCH_SHAKE = 10.0f;
constexpr float VICTORY_SHAKE = 16.0f;
constexpr float VICTORY_CHEER = 2.0f;
constexpr double VICTORY_WAIT = 1.0;
constexpr float COOLANT_ANIM = 0.8f;
// Seconds the core stays open to attack before the coolant terminal can be used again.
constexpr float COOLANT_TIME = 7.0f;
constexpr float DEAD_SHIFT = 220.0f;
// Steps 13, 14 and 15 go with boss phases 1, 2 and 3. _boss_restore subtracts a literal 12 and the
// objective cases use literal steps, so a change here must be carried over to them.
constexpr int FIRST_BOSS_STEP = 13;
// Equal to GREETING_STEP in story_director.cpp, so the victory leads straight into the harbour
// greeting.
constexpr int WON_STEP = 16;
constexpr const char* PRIZE = "mitternacht";
constexpr const char* FIXTURE = "BossArena";

void play(const char* id) {
    if (AudioManager* am = AudioManager::get()) am->play(id);
}

std::vector<DlgLine> machine_lines() {
    return {
        DlgLine{"Pexo", "Huch! Da steht ja … ich? Nur mit Werkzeuggürtel und viel zu guter Laune."},
        DlgLine{"Technik-Pexo",
                "Hallo! Ich bin Technik-Pexo. Ich repariere alles – außer vielleicht deine Frisur."},
        DlgLine{"Pexo", "Moment, wo ist mein Helfer-Gerät? Eben stand es noch hier!"},
        DlgLine{"Technik-Pexo", "Auf kleinen Metallbeinen raus zur Tür. Es flitzt zur alten Fabrik!"},
        DlgLine{"Pexo", "Dann holen wir es zurück. Zusammen – du und ich!"},
    };
}

std::vector<DlgLine> boss_intro_lines() {
    return {
        DlgLine{"Schrottbrummer", "UNERLAUBTE KOPIEN ERKANNT. EINDÄMMUNG BEGINNT. BRUMM."},
        DlgLine{"Technik-Pexo", "Das ist die Wachmaschine der Fabrik. Sie hält uns für Fehler im System!"},
        DlgLine{"Sport-Pexo", "Seht ihr die Kabel links und rechts? Das sind seine Stromkupplungen!"},
        DlgLine{"Pexo", "Wir kappen beide! Und über die Schockwellen springen wir einfach drüber."},
    };
}

std::vector<DlgLine> phase2_lines() {
    return {
        DlgLine{"Schrottbrummer", "NOTSTROM AKTIV. SCHILD HOCHGEFAHREN. BRUMM!"},
        DlgLine{
            "Technik-Pexo",
            "Oben am Kopf sitzt eine Panzerklappe! Der Heber fährt nur, wenn beide Platten gedrückt sind."},
        DlgLine{"Pexo", "Zwei von uns auf die Platten, die dritte fährt hoch zur Klappe!"},
    };
}

std::vector<DlgLine> phase3_lines() {
    return {
        DlgLine{"Schrottbrummer", "WARNUNG: KERN ÜBERHITZT. KÜHLUNG … LÄUFT NOCH. BRUMM."},
        DlgLine{"Technik-Pexo", "Nicht mehr lange! Ich sabotiere die Kühlung am Terminal."},
        DlgLine{"Pexo", "Und ich treffe den Kern mit meinem Stoß. Dreimal, dann ist Ruhe!"},
    };
}

void cheer_all(Game& g, float seconds) {
    for (auto& [k, h] : g.pexos)
        if (Pexo* p = h.get()) p->play_lock("cheer", seconds);
}

// A state without the "unlocked" list counts as owning nothing.
bool owns_kind(const Json& state, std::string_view kind) {
    const Json* list = json_find(state, "unlocked");
    return list && json_list_has(*list, std::string(kind));
}

} // namespace

// ---- hooks ----

void StoryDirector::_ch1_apply_state() {
    Game* g = game.get();
    if (!g) return;
    if (g->area == "workshop") {
        // The step is the record of this machine's use: _machine moves from 0 to 1 only after its
        // talk, so at step 0 the machine is still usable.
        if (Interactable* m = g->inters.find("machine"); m && q() >= 1) m->set_used();
    } else if (g->area == "factory") {
        _factory_restore();
    } else if (g->area == "boss") {
        _boss_restore();
    }
}

void StoryDirector::_ch1_area_enter() {
    Game* g = game.get();
    if (!g) return;
    if (g->area == "factory") {
        if (q() == 1) step(2);
        // A save in the moment before the clone machine's talk keeps the sport clone at step 3.
        if (q() == 3 && owns_kind(st(), "sport")) step(4);
    } else if (g->area == "boss" && _boss_area()) {
        if (g->flag("boss_down")) {
            // Saved between the win and its outcome: finish it without the scene.
            if (q() < WON_STEP) _boss_outcome();
            return;
        }
        // Raises the step only. A saved 14 or 15 stays, and the fight goes on in the phase
        // _boss_restore has chosen from it.
        if (q() < FIRST_BOSS_STEP) step(FIRST_BOSS_STEP);
        start(_boss_intro());
    }
}

void StoryDirector::_ch1_progress(float dt) {
    Game* g = game.get();
    if (!g) return;
    if (g->area == "factory") {
        _factory_chain();
    } else if (g->area == "boss" && _boss_area()) {
        _boss_tick(dt);
    }
}

// True means that the kind belongs to chapter 1, not that something happened. Used machines and
// refused members return true as well, so the use does not travel on to the hub's other handlers.
bool StoryDirector::_ch1_interact(Pexo& member, Interactable& it) {
    Game* g = game.get();
    if (!g) return false;
    if (it.kind == "machine") {
        if (it.used) return true;
        _use_machine(it);
    } else if (it.kind == "clone_machine") {
        if (it.used) return true;
        // The refusal leaves the machine unused, so the player can switch member and try again.
        if (member.kind != "orig") {
            g->toast(NOT_YOURS);
            return true;
        }
        _use_clone_machine(it);
    } else if (it.kind == "terminal") {
        if (!member.has("repair")) {
            g->toast(TECH_ONLY, true);
            member.play_lock("action", REFUSE_TIME);
            play("error");
            return true;
        }
        // Lasts 1.1 s, slightly longer than the 1.0 s wait in _repair after which the lift starts.
        member.play_lock("action", REPAIR_ANIM);
        // The callback runs a second later, when the terminal may be gone, so it holds a handle
        // and not the reference.
        Handle<Interactable> h(&it);
        _repair_then([this, h] {
            Game* gg = game.get();
            if (!gg) return;
            if (Interactable* t = h.get()) t->set_used();
            // Lets _factory_chain go from step 6 to 7 and tells _factory_restore to start the lift
            // after a load.
            gg->set_flag("terminal");
            if (MovingPlatform* lift = gg->lifts.find("lift1")) lift->active = true;
            gg->toast(TERMINAL_FIXED);
            gg->persist();
        });
    } else if (it.kind == "coupling") {
        _cut_coupling(member, it);
    } else if (it.kind == "hatch") {
        _open_hatch();
    } else if (it.kind == "coolant") {
        _sabotage(member, it);
    } else {
        return false;
    }
    return true;
}

bool StoryDirector::_ch1_objective(Vec2& out) {
    Game* g = game.get();
    if (!g) return false;
    // A missing interactable gives the zero point, and the method still returns true for it.
    auto at = [&](Interactable* it) { return it ? it->position : Vec2{}; };
    int s = q();
    // Only step 0 points at the machine; steps 1 to 59 point at the exit to the factory, and from
    // 60 on the chain behind this method answers.
    if (g->area == "workshop" && s < 60) {
        out = s == 0 ? at(g->inters.find("machine")) : _warp_pos("factory");
        return true;
    }
    // Step 4 is left out because it ends by switching to the sport member, not by reaching a
    // place. It falls through to the false at the end.
    if (g->area == "factory" && s >= 1 && s <= 12 && s != 4) {
        switch (s) {
        case 5:
            out = g->plates.find("p") ? g->plates.find("p")->position : Vec2{};
            break;
        case 6:
            out = at(g->inters.find("terminal"));
            break;
        case 7:
            out = g->lifts.find("lift1") ? g->lifts.find("lift1")->position : Vec2{};
            break;
        case 8:
            out = at(g->inters.find("lever_cart"));
            break;
        case 9:
            out = CRATES_POINT;
            break;
        case 10:
            out = at(g->inters.find("lever_shaft"));
            break;
        case 11:
            out = at(g->inters.find("lever_bridge"));
            break;
        case 12:
            out = _warp_pos("boss");
            break;
        // Steps 1, 2 and 3 land here, all on the way to the clone machine.
        default:
            out = at(g->inters.find("clone_machine"));
            break;
        }
        return true;
    }
    if (g->area == "boss") {
        // Tested before the step, which can still read 15 while the victory scene runs.
        if (g->flag("boss_down")) {
            out = _warp_pos("city");
            return true;
        }
        if (s == 13) {
            // Points at the right coupling until it is cut, then at the left one. If the left one
            // is cut first, the target does not change.
            out = at(g->inters.find(g->flag("cpl_r") ? "cpl_l" : "cpl_r"));
            return true;
        }
        if (s == 14) {
            auto* r = g->objects.find<MovingPlatform>("riser");
            out = r ? r->position : Vec2{};
            return true;
        }
        if (s == 15) {
            out = at(g->inters.find("coolant"));
            return true;
        }
    }
    return false;
}

void StoryDirector::_factory_lever(const std::string& id) {
    Game* g = game.get();
    if (!g) return;
    if (id == "lever_cart") {
        if (auto* cart = g->objects.find<MovingPlatform>("cart")) cart->active = true;
        g->toast(CART_RUNS);
    } else if (id == "lever_shaft") {
        // The progress checks and the restore read "shaft_lift", not the lever's id. Nothing is
        // saved here because on_lever does so right after this call.
        g->set_flag("shaft_lift");
        if (MovingPlatform* lift = g->lifts.find("lift2")) lift->active = true;
        g->toast(SHAFT_RUNS);
    } else if (id == "lever_bridge") {
        g->set_flag("bridge");
        _show_factory_bridge();
        g->toast(BRIDGE_OUT);
    }
}

// ---- workshop ----

void StoryDirector::_use_machine(Interactable& it) {
    Game* g = game.get();
    // Marked before the first wait, so another press during the scene is swallowed by the used
    // check in _ch1_interact.
    it.set_used();
    g->cutscene = true;
    play("clone");
    if (g->hud) g->hud->flash_screen(MACHINE_FLASH);
    g->shake(MACHINE_SHAKE);
    g->spawn_poof(it.position + Vec2{0, -MACHINE_POOF_UP});
    // Hands over the position by value, since the task resumes later and must not rely on the
    // machine still being there.
    start(_machine(it.position));
}

Task StoryDirector::_machine(Vec2 at) {
    co_await wait(CLONE_WAIT);
    Game* g = game.get();
    if (!g) co_return;
    Pexo* tech = g->make_pexo(std::string(made_by("machine")), at + Vec2{TECH_DX, 0});
    tech->facing = -1;
    tech->play_lock("wave", GREET_TIME);
    g->switcher->_apply();
    g->spawn_poof(tech->position + Vec2{0, -NEW_MEMBER_POOF_UP});
    co_await wait(TALK_WAIT);
    // The scene can end during any wait, so the game is fetched again after every co_await and the
    // task stops if it is gone.
    if (!(g = game.get()) || !g->dialogue) co_return;
    g->dialogue->start(machine_lines());
    co_await g->dialogue->finished;
    if (!(g = game.get())) co_return;
    g->cutscene = false;
    if (g->hud) g->hud->flash_hint(SWITCH_HINT);
    // Only step 0 moves to 1, so running the scene at a later step never sets the story back and
    // just writes the save.
    if (q() == 0)
        step(1);
    else
        g->persist();
}

// ---- factory ----

void StoryDirector::_use_clone_machine(Interactable& it) {
    Game* g = game.get();
    it.set_used();
    g->cutscene = true;
    play("clone");
    if (g->hud) g->hud->flash_screen(WHITE);
    // With the machine at x 3000, home is 2880 and the clone starts another 420 to the left, at
    // 2460.
    Vec2 home = it.position + Vec2{SPORT_HOME_DX, 0};
    Pexo* sport = g->make_pexo(std::string(made_by("clone_machine")), home - Vec2{SPORT_ENTRY, 0});
    sport->facing = 1;
    sport->play_lock("cheer", GREET_TIME);
    g->switcher->_apply();
    Handle<Pexo> h = sport->handle_as<Pexo>();
    Vec2 from = sport->position;
    // k runs from 0 to 1 in 0.45 s, so halfway the clone from the example above stands at 2670.
    // The slide ends before the 0.5 s wait in _clone_machine, which means the talk starts with the
    // clone in place. The handle covers a clone that is freed in between.
    create_tween().tween_method<float>(
        [h, from, home](float k) {
            if (Pexo* p = h.get()) p->teleport(from + (home - from) * k);
        },
        0.0f, 1.0f, SPORT_SLIDE);
    start(_clone_machine());
}

Task StoryDirector::_clone_machine() {
    co_await wait(CLONE_WAIT);
    Game* g = game.get();
    if (!g || !g->dialogue) co_return;
    g->dialogue->start(StoryCh2::sport_lines());
    co_await g->dialogue->finished;
    if (!(g = game.get())) co_return;
    g->cutscene = false;
    if (g->hud) g->hud->flash_hint(SPORT_HINT);
    // As in _machine, the step moves only from its expected value; otherwise the new member is
    // just saved.
    if (q() == 3)
        step(4);
    else
        g->persist();
}

// Runs on each progress call in the factory. The checks are separate ifs in step order that read
// q() afresh, so work done early counts once its step comes: with lever_cart and crates both set,
// step 8 can reach 10 in one call.
void StoryDirector::_factory_chain() {
    Game* g = game.get();
    Pexo* a = g->active_pexo();
    if (!a) return;
    if (q() == 2 && a->position.x > CHAIN_X) g->quest->set_step(3);
    if (q() == 4 && a->kind == "sport") {
        g->quest->set_step(5);
        if (g->hud) g->hud->flash_hint(SPORT_MOVES);
    }
    auto* door = g->objects.find<Node>("door");
    // Counts the members that still exist, so an expired handle cannot hold up the team condition
    // below.
    size_t right = 0, members = 0;
    for (auto& [k, h] : g->pexos)
        if (Pexo* p = h.get()) {
            ++members;
            // The margin must be exceeded, not just reached: with the door at x 5000, a member at
            // 5070 does not count yet.
            if (door && p->position.x > door->position.x + PAST_DOOR) ++right;
        }
    // One member across is enough here, because the terminal that brings the others over is the
    // next goal.
    if (q() == 5 && right >= 1) g->quest->set_step(6);
    if (q() == 6 && g->flag("terminal")) g->quest->set_step(7);
    // Everyone has to be past the door in the same call; with three members, two across leave the
    // step at 7.
    if (q() == 7 && door && right == members) {
        g->set_flag("wall_crossed");
        g->quest->set_step(8);
        g->toast(TEAMWORK);
        play("cheer");
        cheer_all(*g, CHEER_TIME);
        g->persist();
    }
    if (q() == 8 && g->flag("lever_cart")) g->quest->set_step(9);
    if (q() == 9 && g->flag("crates")) g->quest->set_step(10);
    if (q() == 10 && g->flag("shaft_lift")) g->quest->set_step(11);
    if (q() == 11 && g->flag("bridge")) step(12);
}

void StoryDirector::_factory_restore() {
    Game* g = game.get();
    // Goes by the clone being owned and not by a flag, so a machine whose clone was already saved
    // cannot make another.
    if (Interactable* m = g->inters.find("clone_machine"); m && owns_kind(st(), "sport")) m->set_used();
    bool fixed = g->flag("terminal");
    if (Interactable* t = g->inters.find("terminal"); t && fixed) t->set_used();
    // Assigns the flag in both directions: the lift is also stopped while the terminal is still
    // broken.
    if (MovingPlatform* lift = g->lifts.find("lift1")) lift->active = fixed;
    if (g->flag("lever_cart")) {
        if (Interactable* l = g->inters.find("lever_cart")) l->set_used();
        if (auto* cart = g->objects.find<MovingPlatform>("cart")) cart->active = true;
    }
    // The flag stands for crates already broken, so the stack of the freshly built area is removed
    // again.
    if (g->flag("crates"))
        if (auto* stack = g->objects.find<Breakable>("crates")) stack->queue_free();
    bool shaft = g->flag("shaft_lift");
    if (Interactable* l = g->inters.find("lever_shaft"); l && shaft) l->set_used();
    if (MovingPlatform* lift = g->lifts.find("lift2")) lift->active = shaft;
    if (g->flag("bridge")) _show_factory_bridge();
}

void StoryDirector::_show_factory_bridge() {
    Game* g = game.get();
    physics::BodyId body = g->objects.body("bridge");
    auto* look = g->objects.find<Decor>("bridge");
    if (!body && !look) return;
    // The collision is switched on in a deferred call, by which time the game or the body may be
    // gone; hence the handle and the is_valid test. The visible part appears at once.
    if (body)
        g->tree()->call_deferred(g->handle(), [h = g->handle_as<Game>(), body] {
            if (Game* gg = h.get(); gg && gg->space->is_valid(body))
                gg->space->set_shapes_enabled(body, true);
        });
    if (look) look->visible = true;
}

// ---- boss area ----

bool StoryDirector::_boss_area() const {
    Game* g = game.get();
    // A fixture arena plays its own stand-in of this fight.
    return g && g->objects.find<Boss>("boss") && !g->find_child(FIXTURE, false);
}

void StoryDirector::_boss_restore() {
    Game* g = game.get();
    auto* b = g->objects.find<Boss>("boss");
    // Has to come before the first use of b, which is null in an area without a boss.
    if (!_boss_area()) return;
    // The hatch is created here and registered under "hatch", while the member handle lets
    // _place_hatch move and hide it later. It starts hidden and is shown only for phase 2.
    auto* h = g->world->add<Interactable>();
    h->setup("hatch", Json{{"id", "hatch"}}, g);
    h->position = b->position + Vec2{0, -HATCH_UP};
    h->visible = false;
    g->inters.put("hatch", h);
    hatch = h->handle_as<Interactable>();
    for (const char* id : {"cpl_l", "cpl_r"})
        if (Interactable* c = g->inters.find(id); c && g->flag(id)) c->set_used();
    // A boss beaten earlier is put straight into its final state, without a phase change or a
    // scene.
    if (g->flag("boss_down")) {
        b->state = "dead";
        b->phase = 3;
        b->hp = 0;
        // Relative to where the boss stands, so this expects the position of a freshly built area.
        b->position.x += DEAD_SHIFT;
        return;
    }
    // Derives the phase from the step: 13 gives 1, 14 gives 2 and 15 gives 3. On a first visit at
    // step 12 the result 0 is clamped to 1, because _ch1_area_enter raises the step separately.
    b->set_phase(std::clamp(q() - 12, 1, 3));
    _place_hatch(b->phase == 2);
}

void StoryDirector::_place_hatch(bool shown) {
    Game* g = game.get();
    auto* b = g ? g->objects.find<Boss>("boss") : nullptr;
    Interactable* h = hatch.get();
    if (!b || !h) return;
    // Computed anew on each call, so the hatch sits above the boss's current position; smaller y
    // is higher up.
    h->position = b->position + Vec2{0, -HATCH_UP};
    h->visible = shown;
}

Task StoryDirector::_boss_intro() {
    Game* g = game.get();
    auto* b = g->objects.find<Boss>("boss");
    // On later visits the boss wakes at once and the talk is skipped.
    if (g->flag("boss_intro")) {
        b->active = true;
        co_return;
    }
    if (!g->dialogue) co_return;
    g->cutscene = true;
    g->dialogue->start(boss_intro_lines());
    co_await g->dialogue->finished;
    if (!(g = game.get())) co_return;
    g->cutscene = false;
    // Set only after the talk has finished, so leaving in the middle of it plays the intro again
    // next time.
    g->set_flag("boss_intro");
    // Looked up again, because the pointer from before the wait may no longer be valid.
    if (auto* boss = g->objects.find<Boss>("boss")) boss->active = true;
    g->persist();
}

void StoryDirector::_cut_coupling(Pexo& member, Interactable& it) {
    Game* g = game.get();
    it.set_used();
    // The id is cpl_l or cpl_r. It must be set before the test below, so that the second cut, in
    // whichever order, starts phase 2.
    g->set_flag(it.id);
    play("switch");
    g->shake(COUPLING_SHAKE);
    member.play_lock("action", REFUSE_TIME);
    g->toast(CUT);
    if (g->flag("cpl_l") && g->flag("cpl_r")) _begin_phase2();
    // Saves after the possible phase change, so both cuts and step 14 are stored together.
    g->persist();
}

void StoryDirector::_begin_phase2() {
    Game* g = game.get();
    auto* b = g->objects.find<Boss>("boss");
    // Lets the change happen once, from phase 1 only; a call in a later phase cannot throw the
    // fight back.
    if (!b || b->phase != 1) return;
    if (q() == 13) g->quest->set_step(14);
    b->set_phase(2);
    _place_hatch(true);
    if (g->dialogue) g->dialogue->start(phase2_lines());
}

void StoryDirector::_open_hatch() {
    Game* g = game.get();
    auto* b = g->objects.find<Boss>("boss");
    // The hatch counts only in phase 2, so using it twice cannot restart phase 3 or its talk.
    if (!b || b->phase != 2) return;
    _place_hatch(false);
    if (q() == 14) g->quest->set_step(15);
    b->set_phase(3);
    g->shake(HATCH_SHAKE);
    if (g->dialogue) g->dialogue->start(phase3_lines());
    g->persist();
}

void StoryDirector::_sabotage(Pexo& member, Interactable& it) {
    Game* g = game.get();
    if (!member.has("repair")) {
        g->toast(SABOTEUR_ONLY, true);
        play("error");
        return;
    }
    member.play_lock("action", COOLANT_ANIM);
    it.set_used();
    // Opens the window that _boss_tick counts down. It exists only at run time, so nothing is
    // saved here.
    coolant_t = COOLANT_TIME;
    if (auto* b = g->objects.find<Boss>("boss")) b->open_core();
    g->toast(COOLANT_OFF);
    play("switch");
}

// Relies on the caller's _boss_area() check, which ensures that the boss exists and that no
// fixture arena runs the fight.
void StoryDirector::_boss_tick(float dt) {
    Game* g = game.get();
    auto* b = g->objects.find<Boss>("boss");
    if (auto* r = g->objects.find<MovingPlatform>("riser")) {
        PressurePlate* p1 = g->plates.find("bp1");
        PressurePlate* p2 = g->plates.find("bp2");
        // The riser is sent up only while both plates are pressed in phase 2. Stepping off either
        // one sets the target back to 0.
        r->hold_target = p1 && p2 && p1->pressed && p2->pressed && b->phase == 2 ? 1.0f : 0.0f;
    }
    if (coolant_t > 0.0f) {
        // Clamped at 0 so the terminal is released once: 0.01 s left with a dt of 0.016 becomes 0
        // and frees it, and the next tick skips the block.
        coolant_t = std::max(0.0f, coolant_t - dt);
        if (coolant_t <= 0.0f)
            if (Interactable* c = g->inters.find("coolant")) c->set_used(false);
    }
    if (b->state == "dead" && !g->flag("boss_down")) {
        // Set before the task starts, so the following ticks find the flag and do not launch a
        // second victory.
        g->set_flag("boss_down");
        start(_victory());
    }
}

Task StoryDirector::_victory() {
    Game* g = game.get();
    g->cutscene = true;
    play("cheer");
    g->shake(VICTORY_SHAKE);
    cheer_all(*g, VICTORY_CHEER);
    co_await wait(VICTORY_WAIT);
    if (!(g = game.get())) co_return;
    if (g->cs) {
        auto* b = g->objects.find<Boss>("boss");
        g->cs->play(StoryCh2::boss_lines(b ? b->position : Vec2{}));
        co_await g->cs->finished;
        if (!(g = game.get())) co_return;
        // Raised again after the scene, so the world stays held until _boss_outcome lowers it.
        g->cutscene = true;
    }
    _boss_outcome();
}

void StoryDirector::_boss_outcome() {
    Game* g = game.get();
    // Comes before the step and the save because unlock_outfit does not save by itself. It ignores
    // an owned outfit, so finishing an interrupted win is no problem.
    unlock_outfit(PRIZE);
    g->cutscene = false;
    // A story already at 16 or later keeps its step and is only saved.
    if (q() < WON_STEP)
        step(WON_STEP);
    else
        g->persist();
}

} // namespace pexo
