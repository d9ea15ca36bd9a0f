/*
 * Drives the second chapter's puzzles across the harbour, park and roof as one numbered quest.
 * Interactions, levers, plates and the barrel chain change the world and latch flags, but move the
 * quest on only if it stands at the matching step; progress later catches up on puzzles solved
 * early. After an area loads, apply_state rebuilds its look from the flags and the saved state, so
 * a new one-way mechanism needs a flag, a restore branch and a catch-up row. Dialogue sequences
 * run as coroutines, and objective_pos turns the current step and area into a place to point at.
 */
#include "game/story2.h"

#include <algorithm>
#include <array>

#include "core/audio_manager.h"
#include "core/loc.h"
#include "core/text_format.h"
#include "engine/tween.h"
#include "game/carry_crate.h"
#include "game/character_switcher.h"
#include "game/decor.h"
#include "game/dialogue_system.h"
#include "game/domino_barrel.h"
#include "game/enemy_ai.h"
#include "game/game.h"
#include "game/game_hud.h"
#include "game/heavy_plate.h"
#include "game/interactable.h"
#include "game/moving_platform.h"
#include "game/pexo.h"
#include "game/quest_manager.h"
#include "game/shadow_actors.h"
#include "game/story3.h"
#include "game/story4.h"
#include "game/story_ch3.h"
#include "game/story_director.h"
#include "game/turret.h"

namespace pexo {

namespace {
constexpr const char* TOO_HEAVY = "Viel zu schwer! Das schafft nur Power-Pexo.";
constexpr const char* TOO_EARLY = "„Hey! Erst mal eins nach dem anderen.“";
// The %s is filled after translation, so a translated text has to keep it.
constexpr const char* JOINED = "%s ist dabei! (Klon wechseln)";
constexpr const char* WALL_WEAK = "Die Wand ist rissig – nur Power-Pexo ist stark genug!";
constexpr const char* WALL_GONE = "KRACH! Die Wand ist weg.";
constexpr const char* TURRET_WEAK = "Nur Power-Pexo kann den Turm zerschlagen!";
constexpr const char* TURRET_GONE = "Der Geschützturm ist Schrott!";
constexpr const char* SWITCH_SMALL = "Da kommt nur jemand ganz Kleines hin.";
constexpr const char* DUCT_OPEN = "Klick! Das Rolltor zum Kai öffnet sich.";
constexpr const char* HATCH_OPEN = "Klick! Die Luke ist offen.";
constexpr const char* BRIDGE_OUT = "Die Hebebrücke fährt aus!";
constexpr const char* LIFT_RUNS = "Der Aufzug im Schornsteinschacht fährt!";
constexpr const char* GIRDER = "BUMM! Der Stahlträger kippt um – eine Brücke!";
constexpr const char* PLATE1 = "Die Platte gibt nach – das Rolltor fährt hoch!";
constexpr const char* PLATE2 = "Volltreffer! Das zweite Rolltor ist offen.";
constexpr const char* WAREHOUSES = "Die Lagerhallen am Hafen. Da drin poltert etwas...";
constexpr const char* ROOFS = "Über den Dächern! Da vorne patrouilliert ein gepanzerter Wächter.";
constexpr const char* CHIP = "Kranchip erhalten! Zurück über die Dächer zum Hafen – der Kran wartet schon.";
constexpr const char* CRANE_STILL = "Der Hafenkran. Ganz still... irgendwer hat am Steuerkasten geschraubt.";
constexpr const char* CRANE_WAITS = "Der Kran wartet auf seinen Chip.";
constexpr const char* CRANE_RUNS = "Der Kran läuft wieder! Weiter ins Wohnviertel.";
constexpr const char* COINS = "+%d Münzen!";
constexpr const char* CAP_FOUND = "Hannes' Hafenmütze gefunden!";

constexpr float JOIN_RAISE = 4.0f;
constexpr float POOF_UP = 40.0f;
constexpr float WALL_POOF_UP = 90.0f;
constexpr float WALL_SHAKE = 10.0f;
constexpr float GIRDER_SHAKE = 12.0f;
constexpr float SMASH_LOCK = 0.5f;
constexpr float SWITCH_LOCK = 0.4f;
constexpr float CHEER_LOCK = 3.0f;
constexpr float SHADOW_RISE = 600.0f;
constexpr float SHADOW_RISE_TIME = 0.7f;
constexpr float BARREL_DOWN = 90.0f;
// _small_switch and _area_objective use the plain number 35 for this step, so changing the
// constant alone would split the chase from its trigger and its marker.
constexpr int CHASE_STEP = 35;

// One row means: standing at this step with this flag set, move on by one. The rows ascend and
// progress reads q() afresh for each, so a single pass can climb several steps: at 20 with hp1,
// cwall and hp2 all set, it can reach 23.
struct CatchUp {
    int step;
    const char* flag;
};
// The one-way mechanisms of the chapter, by the step they move on.
constexpr std::array<CatchUp, 9> CATCH_UP{{{20, "hp1"},
                                           {21, "cwall"},
                                           {22, "hp2"},
                                           {24, "duct_switch"},
                                           {30, "roof_lever1"},
                                           {31, "br2"},
                                           {32, "roof_turret"},
                                           {33, "roof_ladder"},
                                           {34, "hatch_switch"}}};

// Silent when there is no audio manager, so callers need no check of their own.
void play(const char* id) {
    if (AudioManager* am = AudioManager::get()) am->play(id);
}

bool owned(const Json& state, std::string_view kind) {
    const Json* list = json_find(state, "unlocked");
    return list && json_list_has(*list, kind);
}

// Step s as a half-open run [lo, hi].
bool in(int s, int lo, int hi) {
    // Both ends count: in(23, 19, 23) is true and in(24, 19, 23) is false. _area_objective relies
    // on this for its array index.
    return s >= lo && s <= hi;
}
} // namespace

// ---- restoring ----

void Story2::apply_state() {
    Game* g = game.get();
    if (!g) return;
    // This can run again on the same story object; a second connection would call chain_target
    // twice for one chain.
    if (!chain_conn_.connected())
        chain_conn_ = g->chain_reached.connect(handle(), [this](const std::string& id) { chain_target(id); });
    if (g->area == "harbor") _restore_harbor();
    if (g->area == "park")
        if (Interactable* it = g->inters.find("rec_chaos"); it && owned(st(), "chaos")) it->visible = false;
    if (g->area == "roof") _restore_roof();
    update_marks();
}

void Story2::_restore_harbor() {
    Game* g = game.get();
    if (Interactable* wall = g->inters.find("cwall"); wall && g->flag("cwall")) wall->set_used();
    if (Interactable* sw = g->inters.find("duct_switch"); sw && g->flag("duct_switch")) sw->set_used();
    // Sets the field directly instead of going through on_flag, so a restored plate shows no toast
    // and moves no step.
    for (const char* id : {"hp1", "hp2"})
        if (HeavyPlate* p = g->heavy_plates.find(id); p && g->flag(id)) p->pressed = true;
    for (const char* id : {"rec_power", "rec_mini"})
        if (Interactable* it = g->inters.find(id); it && owned(st(), json_str(it->data, "pexo", "")))
            it->visible = false;
}

void Story2::_restore_roof() {
    Game* g = game.get();
    // Assigned in both directions: without the flag the lift is explicitly stopped.
    if (MovingPlatform* lift = g->lifts.find("roof_lift")) lift->active = g->flag("roof_ladder");
    if (g->flag("roof_lever1")) {
        g->show_bridge("br1");
        if (Interactable* it = g->inters.find("roof_lever1")) it->set_used();
    }
    if (Interactable* it = g->inters.find("roof_ladder"); it && g->flag("roof_ladder")) it->set_used();
    // Puts the fallen girder and its barrels straight into their end pose, since the chain that
    // knocked them over isn't played again.
    if (g->flag("br2")) {
        g->show_bridge("br2");
        if (auto* beam = g->objects.find<Decor>("beam")) beam->fall_t = 1.0f;
        for (DominoBarrel* b : g->objects.group<DominoBarrel>("barrel")) {
            b->down = true;
            b->ang = BARREL_DOWN;
        }
    }
    if (g->flag("roof_turret"))
        if (auto* turret = g->objects.find<Turret>("turret")) {
            turret->broken = true;
            if (turret->inter) turret->inter->set_used();
        }
    if (Interactable* it = g->inters.find("hatch_switch"); it && g->flag("hatch_switch")) it->set_used();
    if (Interactable* hat = g->inters.find("hat"); hat && side("seagull") >= 2) hat->set_used();
    if (auto* shadow = g->objects.find<ShadowPexo>("shadow")) {
        // Guarded like the chain connection, so that one cornering can't start the dialogue twice.
        // The step is checked again when the signal arrives, because it may have changed since the
        // connection was made.
        if (!cornered_conn_.connected())
            cornered_conn_ = shadow->cornered.connect(handle(), [this] {
                if (q() == CHASE_STEP) start(_cornered());
            });
        bool on = q() == CHASE_STEP;
        shadow->visible = on;
        shadow->active = on;
    }
}

// Each arrival matches one exact step, so its toast or dialogue comes once and later visits to the
// same area stay quiet.
void Story2::on_area_enter() {
    Game* g = game.get();
    if (!g) return;
    if (g->area == "harbor" && q() == 18) {
        step(19);
        g->toast(WAREHOUSES);
    } else if (g->area == "park" && q() == 26) {
        step(27);
        start(_park_arrival());
    } else if (g->area == "roof" && q() == 29) {
        step(30);
        g->toast(ROOFS);
    }
}

void Story2::progress(float /*dt*/) {
    Game* g = game.get();
    if (!g) return;
    // A puzzle solved ahead of its step latched its flag; its step follows once the story gets there.
    for (const CatchUp& c : CATCH_UP)
        if (q() == c.step && g->flag(c.flag)) step(c.step + 1);
    // _restore_roof shows the shadow only if the step is already 35 on loading. Reaching 35 while
    // standing on the roof, by the hatch switch for instance, is picked up here. The caught check
    // keeps a shadow that has been cornered from being brought back.
    if (g->area != "roof" || q() != CHASE_STEP) return;
    // The chase starts when its step is reached on the roof, too.
    if (auto* shadow = g->objects.find<ShadowPexo>("shadow"); shadow && !shadow->visible && !shadow->caught) {
        shadow->visible = true;
        shadow->active = true;
    }
}

// ---- using things ----

bool Story2::interact(Pexo& member, Interactable& it) {
    // True means the kind belongs to this chapter, even when the use was refused with a toast or
    // had no effect, such as lifting a crate with full hands. False is left for kinds and ids it
    // doesn't know, including the sled and raft minigames.
    Game* g = game.get();
    if (!g) return false;
    const std::string& k = it.kind;
    if (k == "recruit") {
        _recruit(it);
    } else if (k == "cracked_wall" && it.id == "cwall") {
        _break_wall(member, it);
    } else if (k == "carry") {
        if (!member.has("carry")) {
            g->toast(TOO_HEAVY, true);
            play("error");
        } else if (auto* crate = dynamic_cast<CarryCrate*>(it.parent()); crate && !member.carrying) {
            crate->pick(member);
        }
    } else if (k == "turret") {
        _smash_turret(member, it);
    } else if (k == "small_switch") {
        _small_switch(member, it);
    } else if (k == "crane") {
        _crane();
    } else if (k == "minigame" && it.id != "sled" && it.id != "raft") {
        _minigame(it.id, false);
    } else if (k == "npc") {
        auto p = std::find_if(PEOPLE.begin(), PEOPLE.end(), [&](const Person& r) { return r.id == it.id; });
        if (p == PEOPLE.end()) return false;
        _npc(*p);
    } else if (k == "item" && it.id == "hat") {
        _found_cap(it);
    } else {
        return false;
    }
    return true;
}

const Story2::Recruit* Story2::_recruit_row(std::string_view kind) const {
    for (const Recruit& r : RECRUITS)
        if (r.kind == kind) return &r;
    return nullptr;
}

void Story2::_recruit(Interactable& it) {
    Game* g = game.get();
    std::string kind = json_str(it.data, "pexo", "");
    const Recruit* r = _recruit_row(kind);
    if (!r) return;
    // Too early only answers with a toast; the recruit stays in place and can be asked again.
    if (q() < r->min_step) {
        g->toast(TOO_EARLY);
        return;
    }
    // The talk lasts many frames, so it gets a handle to the interactable instead of the
    // reference.
    start(_recruit_talk(it.handle_as<Interactable>(), kind));
}

void Story2::_join(std::string_view kind, Interactable* it) {
    Game* g = game.get();
    const Recruit* r = _recruit_row(kind);
    // An already owned clone ends here, so a repeated call neither adds a second list entry nor
    // spawns a second member.
    if (!g || !r || owned(st(), kind)) return;
    Json& list = st()["unlocked"];
    // A missing or malformed entry becomes an empty list before anything is appended.
    if (!list.is_array()) list = Json::array();
    list.push_back(std::string(kind));
    // Spawns 4 units above the recruit's spot, so y 500 becomes 496. Without an interactable the
    // active member's position serves, and without that the origin.
    Vec2 at =
        it ? it->position - Vec2{0, JOIN_RAISE} : (g->active_pexo() ? g->active_pexo()->position : Vec2{});
    Pexo* m = g->make_pexo(std::string(kind), at);
    g->switcher->reannounce();
    if (it) it->visible = false;
    g->spawn_poof(m->position - Vec2{0, POOF_UP});
    play("cheer");
    g->toast(TextFormat::fill(Loc::t(JOINED), {Loc::t(r->name)}));
    // Moves on only from this recruit's own step, so joining at another time leaves the quest
    // where it is.
    if (g->quest && q() == r->join_from) g->quest->set_step(r->join_from + 1);
    if (g->hud) g->hud->refresh_all();
    g->persist();
}

void Story2::_break_wall(Pexo& member, Interactable& it) {
    Game* g = game.get();
    if (!member.has("break_wall")) {
        g->toast(WALL_WEAK, true);
        play("error");
        return;
    }
    member.play_lock("action", SMASH_LOCK);
    it.set_used();
    // The flag is set whatever the step. Breaking the wall at step 20 leaves the quest there, and
    // progress uses the flag to go from 21 to 22 later.
    g->set_flag("cwall");
    g->spawn_poof(it.position - Vec2{0, WALL_POOF_UP});
    g->shake(WALL_SHAKE);
    play("boom");
    g->toast(WALL_GONE);
    if (q() == 21) step(22);
    g->persist();
}

void Story2::_smash_turret(Pexo& member, Interactable& it) {
    Game* g = game.get();
    if (!member.has("break_wall")) {
        g->toast(TURRET_WEAK, true);
        play("error");
        return;
    }
    // A raised shield is lowered before the locked swing begins.
    if (member.shield) member.toggle_shield();
    member.play_lock("action", SMASH_LOCK);
    if (auto* turret = g->objects.find<Turret>("turret")) turret->smash();
    it.set_used();
    g->set_flag("roof_turret");
    g->toast(TURRET_GONE);
    if (q() == 32) step(33);
    g->persist();
}

void Story2::_small_switch(Pexo& member, Interactable& it) {
    Game* g = game.get();
    if (member.kind != "mini") {
        g->toast(SWITCH_SMALL, true);
        play("error");
        return;
    }
    member.play_lock("action", SWITCH_LOCK);
    play("shrink");
    it.set_used();
    // The interactable's id doubles as the flag name, and both the restore code and CATCH_UP look
    // for it under that name. An id other than duct_switch is treated as the hatch from here on.
    g->set_flag(it.id);
    bool duct = it.id == "duct_switch";
    g->toast(duct ? DUCT_OPEN : HATCH_OPEN);
    if (duct && q() == 24) step(25);
    if (!duct && q() == 34) step(35);
    g->persist();
}

// Returns true only for the two roof levers, whose effect is applied even if the step doesn't
// match.
bool Story2::on_lever(const std::string& id) {
    Game* g = game.get();
    if (!g) return false;
    if (id == "roof_lever1") {
        g->show_bridge("br1");
        g->toast(BRIDGE_OUT);
        if (q() == 30) step(31);
        return true;
    }
    if (id == "roof_ladder") {
        if (MovingPlatform* lift = g->lifts.find("roof_lift")) lift->active = true;
        g->toast(LIFT_RUNS);
        if (q() == 33) step(34);
        return true;
    }
    return false;
}

bool Story2::lever_blocked(const Interactable& it) {
    Game* g = game.get();
    if (!g || it.id != "roof_lever1") return false;
    // Only guard1 matters, and only until it is distracted. If no such robot exists, the lever is
    // free.
    for (EnemyAI* r : g->objects.group<EnemyAI>("robot"))
        if (r->id == "guard1" && r->state != EnemyAI::S::DISTRACTED) return true;
    return false;
}

void Story2::chain_target(const std::string& id) {
    Game* g = game.get();
    // The flag makes the girder fall once; further signals for br2 are ignored.
    if (!g || id != "br2" || g->flag("br2")) return;
    g->set_flag("br2");
    g->show_bridge("br2");
    g->shake(GIRDER_SHAKE);
    g->toast(GIRDER);
    if (q() == 31) step(32);
    g->persist();
}

void Story2::on_flag(const std::string& flag) {
    Game* g = game.get();
    if (!g) return;
    if (flag == "hp1") {
        g->toast(PLATE1);
        if (q() == 20) step(21);
    } else if (flag == "hp2") {
        g->toast(PLATE2);
        if (q() == 22) step(23);
    }
    // Saves for flags without a branch above, too.
    g->persist();
}

void Story2::_found_cap(Interactable& it) {
    Game* g = game.get();
    it.set_used();
    play("coin");
    // Only ever raises the side quest's stage, so one already past 2 isn't set back.
    if (side("seagull") < 2) set_side("seagull", 2);
    g->toast(CAP_FOUND);
    update_marks();
    g->persist();
}

void Story2::add_bonus(int n) {
    Game* g = game.get();
    if (!g) return;
    // A missing total counts as 0: with 12 stored, adding 5 gives 17. Nothing is saved here,
    // unlike in the puzzle handlers.
    st()["bonus"] = json_int(st(), "bonus", 0) + n;
    g->toast(TextFormat::fill(Loc::t(COINS), {n}));
    if (g->hud) g->hud->refresh_all();
}

// ---- the crane ----

void Story2::_crane() {
    Game* g = game.get();
    if (!g) return;
    int s = q();
    if (s == 25) {
        if (g->ch3) g->ch3->crane();
    } else if (s == 36) {
        start(_chapter_end());
    } else {
        // Before 25 the crane counts as broken. Steps 26 to 35, and those after 36, get the
        // message about the chip.
        g->toast(s < 25 ? CRANE_STILL : CRANE_WAITS);
    }
}

// ---- objectives ----

Vec2 Story2::_inter_pos(std::string_view id) const {
    Game* g = game.get();
    Interactable* it = g ? g->inters.find(std::string(id)) : nullptr;
    // A zero vector stands for \"no target\" here and in the objective functions below.
    return it ? it->position : Vec2{};
}

Vec2 Story2::objective_pos() {
    Game* g = game.get();
    if (!g) return {};
    // The highest range is tested first: 49 and up goes to story4, 37 to 48 to story3, and the
    // rest stays in this chapter.
    if (q() >= 49) return g->story4 ? g->story4->objective_pos() : Vec2{};
    if (q() >= 37) return g->story3 ? g->story3->objective_pos() : Vec2{};
    return _area_objective(q());
}

Vec2 Story2::_area_objective(int s) const {
    Game* g = game.get();
    StoryDirector* hub = g->story;
    // When the target lies in another area, the marker points at the exit leading towards it. At
    // step 27 the harbour points to the city, the city to the park, and the park to rec_chaos
    // itself.
    auto warp = [&](std::string_view to) { return hub ? hub->_warp_pos(to) : Vec2{}; };
    const std::string& a = g->area;
    if (a == "city") {
        if (in(s, 18, 25) || in(s, 29, 36)) return warp("harbor");
        if (in(s, 26, 28)) return warp("park");
    } else if (a == "harbor") {
        static constexpr std::array<const char*, 5> BY_STEP{"rec_power", "hp1", "cwall", "hp2", "rec_mini"};
        if (in(s, 19, 23)) {
            // Step 21 gives index 2, cwall. The list mixes plates with interactables, so the id is
            // tried as a plate first and then looked up among the interactables.
            const char* id = BY_STEP[s - 19];
            if (HeavyPlate* p = g->heavy_plates.find(id)) return p->position;
            return _inter_pos(id);
        }
        if (s == 24) return _inter_pos("duct_switch");
        if (s == 25 || s == 36) return _inter_pos("crane");
        if (in(s, 26, 28)) return warp("city");
        if (in(s, 29, 35)) return warp("roof");
    } else if (a == "park") {
        if (in(s, 27, 28)) return _inter_pos("rec_chaos");
        if (in(s, 29, 36)) return warp("city");
    } else if (a == "roof") {
        switch (s) {
        case 30:
            return _inter_pos("roof_lever1");
        case 31: {
            // Points at the first barrel of the group, or nowhere if there is none.
            auto barrels = g->objects.group<DominoBarrel>("barrel");
            return barrels.empty() ? Vec2{} : barrels.front()->position;
        }
        case 32: {
            auto* turret = g->objects.find<Turret>("turret");
            return turret ? turret->position : Vec2{};
        }
        case 33:
            return _inter_pos("roof_ladder");
        case 34:
            return _inter_pos("hatch_switch");
        case 35: {
            auto* shadow = g->objects.find<ShadowPexo>("shadow");
            return shadow ? shadow->position : Vec2{};
        }
        case 36:
            return warp("harbor");
        default:
            break;
        }
    }
    return {};
}

// ---- sequences ----

TaskOf<int> Story2::_talk(std::vector<DlgLine> lines) {
    Game* g = game.get();
    // -1 tells the caller that no dialogue took place.
    if (!g || !g->dialogue) co_return -1;
    g->cutscene = true;
    DialogueSystem* d = g->dialogue;
    d->start(std::move(lines));
    co_await d->finished;
    // Read only after the dialogue has finished, when the choice has been made.
    int choice = d->choice;
    g->cutscene = false;
    co_return choice;
}

Task Story2::_cornered() {
    Game* g = game.get();
    auto* shadow = g ? g->objects.find<ShadowPexo>("shadow") : nullptr;
    if (!shadow) co_return;
    co_await _talk(cornered_lines());
    // _talk cleared this on its way out, so it is set again to cover the escape.
    g->cutscene = true;
    // Up is negative y: a shadow at y 400 flies to -200 within 0.7 s.
    Vec2 up = shadow->position - Vec2{0, SHADOW_RISE};
    co_await shadow->create_tween().tween_position(shadow, up, SHADOW_RISE_TIME);
    shadow->visible = false;
    shadow->active = false;
    g->cutscene = false;
    g->set_flag("chip");
    play("coin");
    g->toast(CHIP);
    // The dialogue and flight took time, so the step is checked again before moving on.
    if (q() == CHASE_STEP) step(36);
}

Task Story2::_chapter_end() {
    Game* g = game.get();
    co_await _talk(crane_end_lines());
    // Step 37 is passed through rather than skipped, with ch2_done set before 38. Saving comes
    // after all three, so the stored state holds them together.
    if (g->quest) g->quest->set_step(37);
    st()["ch2_done"] = true;
    if (g->quest) g->quest->set_step(38);
    g->persist();
    play("cheer");
    for (auto& [kind, h] : g->pexos)
        if (Pexo* m = h.get()) m->play_lock("cheer", CHEER_LOCK);
    g->toast(CRANE_RUNS);
}

} // namespace pexo
