/*
 * Passes state, arrival and interaction events on to the chapter controllers and handles what they
 * leave over: levers, warps, the harbour dog, outfits and quest marks. A used interactable travels
 * through the optional first hook, the links filled by wire(), the chapter-1 handler and finally a
 * choice by kind. The state behind st(), q() and side(), together with the game's flags, is what
 * the hooks rebuild an area from. Methods that change this state either call persist() themselves
 * or leave the save to their caller.
 */
#include "game/story_director.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "core/loc.h"
#include "core/text_format.h"
#include "game/corgi.h"
#include "game/game.h"
#include "game/game_hud.h"
#include "game/interactable.h"
#include "game/outfits.h"
#include "game/pexo.h"
#include "game/quest_manager.h"
#include "game/story2.h"
#include "game/story3.h"
#include "game/story4.h"
#include "game/story5.h"
#include "game/story6.h"
#include "game/story_ch2.h"
#include "game/story_ch3.h"

namespace pexo {

namespace {
// The trailing space matters, because on_warp appends the current objective directly.
constexpr const char* NOT_YET = "Noch nicht: ";
constexpr const char* BOSS_BLOCKS = "Der Schrottbrummer versperrt den Weg!";
constexpr const char* ROBOT_GUARDS = "Der Panzer-Wächter passt auf den Hebel auf! Lenk ihn ab.";
constexpr const char* DOG_SEEN =
    "Ein Corgi mit Halstuch. Er schaut sich suchend um... Vielleicht vermisst ihn jemand?";
constexpr const char* DOG_FOLLOWS = "Keks läuft dir hinterher! Bring ihn zu Timo.";
// Translated first and filled afterwards, so a translation has to keep the %s.
constexpr const char* NEW_OUTFIT = "Neues Outfit: %s!";
constexpr float LEVER_PULL = 0.4f;
// The levers of the factory, whose use the factory's own chain reads.
constexpr std::array<std::string_view, 3> FACTORY_LEVERS{"lever_cart", "lever_shaft", "lever_bridge"};
// The harbour at the step where everyone waits to be greeted.
constexpr int GREETING_STEP = 16;

// Does nothing without an audio manager, so callers need no check of their own.
void play(const char* id) {
    if (AudioManager* am = AudioManager::get()) am->play(id);
}
} // namespace

void StoryDirector::apply_state() {
    Game* g = game.get();
    if (!g) return;
    if (g->story2) g->story2->apply_state();
    if (g->story3) g->story3->apply_state();
    if (g->story4) g->story4->apply_state();
    if (g->story5) g->story5->apply_state();
    if (g->story6) g->story6->apply_state();
    if (g->ch2) g->ch2->apply_state();
    if (g->ch3) g->ch3->apply_state();
    _ch1_apply_state();
    if (city_here()) city_apply_state();
    renew_harbour_marks();
}

void StoryDirector::on_area_enter() {
    Game* g = game.get();
    if (!g) return;
    if (g->story2) g->story2->on_area_enter();
    if (g->story3) g->story3->on_area_enter();
    if (g->story4) g->story4->on_area_enter();
    if (g->story5) g->story5->on_area_enter();
    if (g->story6) g->story6->on_area_enter();
    if (g->ch2) g->ch2->on_area_enter();
    if (g->ch3) g->ch3->on_area_enter();
    _ch1_area_enter();
    if (city_here()) city_enter();
}

void StoryDirector::progress(float dt) {
    _ch1_progress(dt);
    if (city_here()) city_progress();
}

void StoryDirector::wire() {
    Game* g = game.get();
    // Cleared before the game check, so no claims of an earlier game stay behind when there is
    // none now.
    links.clear();
    if (!g) return;
    // Each claim holds a handle instead of the pointer: once a chapter is gone it answers false
    // and the chain moves on. The handle is taken from the pointer right here, so the chapters
    // have to exist before wire() runs.
    auto link = []<class C>(C* chapter) {
        return [h = chapter->template handle_as<C>()](Pexo& m, Interactable& it) {
            C* c = h.get();
            return c && c->interact(m, it);
        };
    };
    // The order decides who wins when two chapters would claim the same interactable, and it
    // differs from the order in apply_state. Story4 has no link, so this chain does not ask it.
    links = {{"StoryCh2", link(g->ch2)},  {"StoryCh3", link(g->ch3)},  {"Story6", link(g->story6)},
             {"Story5", link(g->story5)}, {"Story3", link(g->story3)}, {"Story2", link(g->story2)}};
}

void StoryDirector::interact(Pexo& member, Interactable& it) {
    Game* g = game.get();
    if (!g) return;
    // A fixture's stand-in for the chapter that owns it, then the chapters in chain order; the first
    // that claims it ends it.
    if (first && first(member, it)) return;
    // A claim may free the interactable and still return false. The handle notices that, and the
    // loop stops before the next chapter receives a dangling reference.
    Handle<Interactable> alive(&it);
    for (const Link& link : links) {
        if (link.claim && link.claim(member, it)) return;
        if (!alive) return;
    }
    // The hub's own kinds; a kind nobody knows does nothing.
    if (_ch1_interact(member, it)) return;
    // Warps and levers get here because _ch1_interact returns false for both kinds.
    if (it.kind == "warp") {
        on_warp(it);
    } else if (it.kind == "lever") {
        on_lever(member, it);
    } else {
        city_interact(member, it);
    }
}

// A true from chapter 1 ends the search even if its point is the zero point, so a missing target
// object does not fall through to another chapter's goal.
Vec2 StoryDirector::objective_pos() {
    Game* g = game.get();
    if (!g) return {};
    // Chapter 1 answers by area; every other case goes down the chain.
    if (Vec2 p; _ch1_objective(p)) return p;
    // Steps 16 and 17 point into the harbour; at step 18 the same area already gets its answer
    // from story2.
    if (city_here() && (q() == GREETING_STEP || q() == GREETING_STEP + 1)) return city_objective();
    return g->story2 ? g->story2->objective_pos() : Vec2{};
}

void StoryDirector::on_lever(Pexo& member, Interactable& it) {
    Game* g = game.get();
    if (!g) return;
    // Tested before anything is marked or flagged, so a guarded lever can be pulled later.
    if (g->story2 && g->story2->lever_blocked(it)) {
        g->toast(ROBOT_GUARDS, true);
        play("error");
        return;
    }
    member.play_lock("action", LEVER_PULL);
    it.set_used();
    play("switch");
    // The flag carries the lever's own id. The factory chain reads lever_cart in this form, while
    // the shaft and bridge levers get a second flag in _factory_lever.
    g->set_flag(it.id);
    // The factory's levers drive its own chain through their flags; the rest are the chapters'.
    bool factory = std::find(FACTORY_LEVERS.begin(), FACTORY_LEVERS.end(), it.id) != FACTORY_LEVERS.end();
    if (factory)
        _factory_lever(it.id);
    else if (g->story2)
        g->story2->on_lever(it.id);
    // Comes after the effect, so the flags set by the handler land in the same save as the lever's
    // own.
    g->persist();
}

void StoryDirector::on_warp(Interactable& it) {
    Game* g = game.get();
    if (!g) return;
    // The lowest step that may pass, 0 if the warp names none. With need 4, step 3 is refused with
    // the current objective as the reason, and step 4 goes through.
    int need = json_int(it.data, "need", 0);
    if (q() < need) {
        std::string objective = g->quest ? g->quest->text() : "";
        g->toast(Loc::t(NOT_YET) + Loc::t(objective), true);
        play("error");
        return;
    }
    std::string to = json_str(it.data, "to", "");
    // Blocks only the way to the city; other warps in the boss area stay open during the fight.
    if (g->area == "boss" && to == "city" && !g->flag("boss_down")) {
        g->toast(BOSS_BLOCKS, true);
        return;
    }
    g->go_area(to, json_str(it.data, "spawn", "start"));
}

void StoryDirector::corgi_found() {
    Game* g = game.get();
    if (!g) return;
    // Stage 0 only gives a hint, and stage 1 makes the dog follow and moves to 2. Later stages do
    // nothing, so pressing again neither cheers nor saves a second time.
    int stage = side("corgi");
    if (stage == 0) {
        g->toast(DOG_SEEN);
    } else if (stage == 1) {
        if (auto* dog = g->objects.find<Corgi>("corgi")) dog->following = true;
        set_side("corgi", 2);
        play("cheer");
        g->toast(DOG_FOLLOWS);
        // Has to follow set_side, since the marks are computed from the stage.
        renew_harbour_marks();
        g->persist();
    }
}

void StoryDirector::unlock_outfit(const std::string& id) {
    Game* g = game.get();
    if (!g) return;
    Json& owned = st()["outfits"];
    // Replaces a missing or malformed entry, so that push_back works on an array.
    if (!owned.is_array()) owned = Json::array();
    // Makes a repeated call harmless: an owned outfit brings no second entry, toast or cheer.
    if (json_list_has(owned, id)) return;
    owned.push_back(id);
    // An id without a row in the outfit list is announced under the id itself.
    std::string name = id;
    for (const OutfitRow& row : Outfits::LIST)
        if (row.id == id) name = Loc::t(row.name);
    g->toast(TextFormat::fill(Loc::t(NEW_OUTFIT), {name}));
    play("cheer");
}

Vec2 StoryDirector::_warp_pos(std::string_view to) const {
    Game* g = game.get();
    if (!g) return {};
    for (auto& [key, h] : g->inters.items)
        if (Interactable* it = h.get(); it && it->kind == "warp" && json_str(it->data, "to", "") == to)
            return it->position;
    return {};
}

// The cutscene flag goes up before the task starts and comes down before the callback runs, so a
// callback may raise it again for a scene of its own.
void StoryDirector::_repair_then(std::function<void()> callback) {
    if (Game* g = game.get()) g->cutscene = true;
    start(_repair(std::move(callback)));
}

// Takes the callback by value so that the coroutine frame owns it across the wait; a reference
// would dangle as soon as _repair_then returns.
Task StoryDirector::_repair(std::function<void()> callback) {
    // Owned by the hub: freed with the scene, it never resumes into a game that is gone.
    co_await wait(REPAIR_TIME);
    play("cheer");
    if (Game* g = game.get()) g->cutscene = false;
    if (callback) callback();
}

void StoryDirector::_talked(const std::string& id) {
    Json& list = st()["talked"];
    if (!list.is_array()) list = Json::array();
    if (!json_list_has(list, id)) list.push_back(id);
}

void StoryDirector::mark_quest(std::string_view person, int stage) {
    Game* g = game.get();
    if (!g) return;
    for (auto& [key, h] : g->inters.items) {
        Interactable* it = h.get();
        if (!it || it->id != person) continue;
        // Writes an empty text instead of leaving the key alone, so an earlier mark disappears at
        // stage 1 or after 2.
        it->data["mark"] = stage == 0 ? "!" : (stage == 2 ? "?" : "");
    }
}

void StoryDirector::renew_harbour_marks() {
    // Null until someone has been spoken to, which counts as nobody greeted.
    const Json* talked = json_find(st(), "talked");
    for (const Giver& giver : HARBOUR) {
        int stage = side(giver.quest);
        mark_quest(giver.person, stage);
        // At the greeting step everyone not yet spoken to waits with a "!".
        bool greeted = talked && json_list_has(*talked, giver.person);
        // Overrides the mark set just above: at step 16 a kid with the corgi quest at stage 2 gets
        // "?" first and then "!", until the id is in the list.
        if (q() == GREETING_STEP && !greeted) mark_quest(giver.person, 0);
    }
}

} // namespace pexo
