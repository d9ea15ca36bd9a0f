/*
 * Finds the nearest thing a member can use, words the prompt for it and passes the action on to
 * the story. update() has to run first: it clears and refills current and corgi_near, and
 * prompt(), prompt_world_pos(), act() and dump() work from those two until the next update. A
 * thing in reach takes precedence over the corgi, so at most one of the two is set by an update.
 * usable() decides what may be offered from used state, record, quest stage and boss phase, while
 * prompt_for() chooses the words from kind, id and abilities.
 */
#include "game/interaction_system.h"

#include <array>

#include "core/json_read.h"
#include "core/loc.h"
#include "core/text_format.h"
#include "engine/tree.h"
#include "game/boss_factory.h"
#include "game/corgi.h"
#include "game/game.h"
#include "game/interactable.h"
#include "game/pexo.h"
#include "game/story_director.h"

namespace pexo {

namespace {

struct FixedPrompt {
    std::string_view kind, text;
};
// The size must match the rows: more rows do not compile, while fewer leave blank ones that would
// match an empty kind.
constexpr std::array<FixedPrompt, 19> FIXED{{
    {"machine", "Erfindung testen"},
    {"clone_machine", "Helfer-Gerät herausziehen"},
    {"lever", "Schalter umlegen"},
    {"npc", "Sprechen"},
    {"item", "Aufheben"},
    {"signpost", "Wegweiser lesen"},
    {"coupling", "Stromkupplung kappen"},
    {"hatch", "Panzerklappe lösen"},
    {"recruit", "Ansprechen"},
    {"crane", "Kran untersuchen"},
    {"villager", "Sprechen"},
    {"qitem", "Aufheben"},
    {"viewpoint", "Aussicht genießen"},
    {"garage", "Garage ansehen"},
    {"resident", "Sprechen"},
    {"board", "Schwarzes Brett lesen"},
    {"lantern", "Laterne anzünden"},
    {"garland", "Girlande aufhängen"},
    {"trail", "Spur untersuchen"},
}};

// Kinds whose prompt depends on one ability of the member.
struct AbilityPrompt {
    // The second text also serves when there is no member at all.
    std::string_view kind, ability, with, without;
};
constexpr std::array<AbilityPrompt, 6> BY_ABILITY{{
    {"terminal", "repair", "Reparieren", "Terminal untersuchen"},
    {"coolant", "repair", "Kühlung sabotieren", "Kühlung untersuchen"},
    {"broken_gate", "repair", "Schloss reparieren", "Schloss untersuchen"},
    {"cracked_wall", "break_wall", "Wand zerschlagen", "Wand untersuchen"},
    {"carry", "carry", "Kiste hochheben", "Kiste untersuchen"},
    {"turret", "break_wall", "Turm zerschlagen", "Turm untersuchen"},
}};

// Kinds that show their own label.
constexpr std::array<std::string_view, 4> LABELLED{"warp", "race_start", "portal", "home"};

struct IdPrompt {
    std::string_view id, text;
};
constexpr std::array<IdPrompt, 3> MINIGAMES{{
    {"basket", "Basketball spielen"},
    {"sled", "Schlittenrennen fahren"},
    {"raft", "Floßfahrt starten"},
}};
constexpr std::string_view CAFE = "Im Café aushelfen";
constexpr std::string_view SWITCH_PRESS = "Schalter drücken", SWITCH_LOOK = "Schalter untersuchen";
constexpr std::string_view GATE_GO = "Zum Zentralpalast", GATE_LOOK = "Palasttor untersuchen";
constexpr std::string_view MAIL_POST = "Brief einwerfen", MAIL_LOOK = "Briefkasten ansehen";
constexpr std::string_view FUSE_OFF = "Sicherung abschalten", FUSE_LOOK = "Sicherung untersuchen";
constexpr std::string_view CORE_RESTART = "Systemkern neu starten", CORE_LOOK = "Datenkern untersuchen";
constexpr std::string_view LAB_IN = "Ins Labor", LAB_BACK = "Zum Night District", LAB_DOOR = "Tür";
constexpr std::string_view LAB_REPAIR = "Schloss reparieren", LAB_LOOK = "Tür untersuchen";
constexpr std::string_view ANY = "Benutzen";

// Start value of the search for the smallest distance; the real limit is each object's reach.
constexpr float FAR = 1e9f;

int stage_of(const Json& state, const char* table, const char* id) {
    const Json* t = json_find(state, table);
    // A missing table and a missing entry both read as stage 0, so callers need no check of their
    // own.
    return t ? json_int(*t, id, 0) : 0;
}

// The factory boss's phase and core as the interaction rules see them; none without a boss.
struct BossView {
    bool present = false;
    int phase = 0;
    double core_open = 0;
};
BossView boss_view(const Game& g) {
    auto* b = g.objects.find<Boss>("boss");
    if (!b) return {};
    return {true, b->phase, b->core_open};
}

} // namespace

// Gathers the fixed texts, with the shop prompt as an unfilled pattern. Labels from records are
// not included. A new constant has to be added to the list by hand, while new table rows come in
// through the loops. Repeated texts such as "Sprechen" stay in.
std::vector<std::string_view> InteractionSystem::prompt_texts() {
    std::vector<std::string_view> out{CORGI_PROMPT, SHOP_PROMPT,  CAFE,      SWITCH_PRESS, SWITCH_LOOK,
                                      GATE_GO,      GATE_LOOK,    MAIL_POST, MAIL_LOOK,    FUSE_OFF,
                                      FUSE_LOOK,    CORE_RESTART, CORE_LOOK, LAB_IN,       LAB_BACK,
                                      LAB_DOOR,     LAB_REPAIR,   LAB_LOOK,  ANY};
    for (const FixedPrompt& f : FIXED)
        out.push_back(f.text);
    for (const AbilityPrompt& a : BY_ABILITY) {
        out.push_back(a.with);
        out.push_back(a.without);
    }
    for (const IdPrompt& m : MINIGAMES)
        out.push_back(m.text);
    return out;
}

bool InteractionSystem::usable(const Interactable& it, const Pexo* member) const {
    if (it.used && !Interactable::reusable(it.kind)) return false;
    // An open lab door has nothing more to offer, except for these two ids, which keep their own
    // prompts when open.
    if (it.kind == "labdoor" && json_bool(it.data, "open", false) && it.id != "lab_entry" &&
        it.id != "lab_back")
        return false;
    Game* g = game.get();
    // Decides the garland completely; without a game it is not offered.
    if (it.kind == "garland") return g && stage_of(g->state(), "cq", "c_festival") == 1 && it.visible;
    if (it.kind == "carry" && member && member->carrying) return false;
    if (it.kind == "hatch" || it.kind == "coolant" || it.kind == "coupling") {
        // Each belongs to one boss phase: coupling 1, hatch 2, coolant 3, the last only while the
        // core is not open. Without a game or a boss none of them is usable.
        BossView boss = g ? boss_view(*g) : BossView{};
        if (!boss.present) return false;
        if (it.kind == "hatch" && boss.phase != 2) return false;
        if (it.kind == "coolant" && (boss.phase != 3 || boss.core_open > 0)) return false;
        if (it.kind == "coupling" && boss.phase != 1) return false;
    }
    return it.visible;
}

void InteractionSystem::update(Pexo* member) {
    // Cleared before the early return, so a null member leaves nothing on offer instead of the
    // previous target.
    current = {};
    corgi_near = false;
    if (!member || !tree()) return;
    float best = FAR;
    Vec2 at = member->global_position();
    for (Node* n : tree()->nodes_in_group("interactable")) {
        auto* it = dynamic_cast<Interactable*>(n);
        if (!it || !usable(*it, member)) continue;
        float d = it->global_position().distance_to(at);
        // Strictly nearer wins, so the first of two at the same distance stays.
        if (d < it->reach && d < best) {
            best = d;
            current = it->handle_as<Interactable>();
        }
    }
    Game* g = game.get();
    Corgi* dog = g ? g->objects.find<Corgi>("corgi") : nullptr;
    // Looked at only when no object was chosen, and only while the dog is not yet following.
    if (!current && dog && !dog->following && dog->global_position().distance_to(at) < CORGI_NEAR)
        corgi_near = true;
}

std::string InteractionSystem::prompt() const {
    if (corgi_near) return std::string(CORGI_PROMPT);
    Interactable* it = current.get();
    if (!it) return "";
    Game* g = game.get();
    // Worded for the game's active member, not for the one last passed to update().
    return prompt_for(g ? g->active_pexo() : nullptr, *it);
}

Vec2 InteractionSystem::prompt_world_pos() const {
    Game* g = game.get();
    Corgi* dog = g ? g->objects.find<Corgi>("corgi") : nullptr;
    // The dog is looked up again because it may have gone since the update; the search then falls
    // through to current and finally to a zero position.
    if (corgi_near && dog) return dog->global_position() + CORGI_PROMPT_ABOVE;
    if (Interactable* it = current.get()) return it->global_position() + PROMPT_ABOVE;
    return {};
}

std::string InteractionSystem::prompt_for(const Pexo* member, const Interactable& it) const {
    auto has = [member](std::string_view ability) { return member && member->has(ability); };
    const std::string& k = it.kind;
    // The tables come before the single cases, so a kind added to one of them hides any branch for
    // it further down.
    for (const FixedPrompt& f : FIXED)
        if (f.kind == k) return std::string(f.text);
    for (const AbilityPrompt& a : BY_ABILITY)
        if (a.kind == k) return std::string(has(a.ability) ? a.with : a.without);
    for (auto l : LABELLED)
        if (l == k) return it.label;
    // Translated here because the name must be filled into the translated pattern. The other
    // branches return the untranslated text or label.
    if (k == "shop" || k == "shop7") return TextFormat::fill(Loc::t(SHOP_PROMPT), {Loc::t(it.label)});
    if (k == "small_switch")
        return std::string(member && member->kind == "mini" ? SWITCH_PRESS : SWITCH_LOOK);
    if (k == "minigame") {
        for (const IdPrompt& m : MINIGAMES)
            if (m.id == it.id) return std::string(m.text);
        return std::string(CAFE);
    }
    if (k == "palace_gate") return std::string(json_bool(it.data, "open", false) ? GATE_GO : GATE_LOOK);
    if (k == "mailbox") {
        Game* g = game.get();
        bool posting = g && stage_of(g->state(), "side", "post") == 1;
        return std::string(posting ? MAIL_POST : MAIL_LOOK);
    }
    if (k == "fix_terminal") {
        // Searching backwards from position 0 makes this a prefix test: "ctl_fuse2" matches,
        // "my_ctl_fuse" does not.
        if (it.id.rfind("ctl_fuse", 0) == 0) return std::string(has("repair") ? FUSE_OFF : FUSE_LOOK);
        return std::string(has("repair") ? "Reparieren" : "Terminal untersuchen");
    }
    if (k == "core") return std::string(it.id == "ctl_core" ? CORE_RESTART : CORE_LOOK);
    if (k == "labdoor") {
        if (json_bool(it.data, "open", false)) {
            if (it.id == "lab_entry") return std::string(LAB_IN);
            if (it.id == "lab_back") return std::string(LAB_BACK);
            return std::string(LAB_DOOR);
        }
        // Only the closed lab_entry offers a repair, and only to a member with that ability; other
        // closed doors can just be examined.
        return std::string(it.id == "lab_entry" && has("repair") ? LAB_REPAIR : LAB_LOOK);
    }
    return std::string(ANY);
}

bool InteractionSystem::act(Pexo* member) {
    Game* g = game.get();
    if (!g || !member) return false;
    if (corgi_near) {
        // True is returned even without a story: it means that there was a target, not that
        // something happened.
        if (g->story) g->story->corgi_found();
        return true;
    }
    Interactable* it = current.get();
    if (!it) return false;
    if (g->story) g->story->interact(*member, *it);
    return true;
}

} // namespace pexo

namespace pexo {

nlohmann::json InteractionSystem::dump() const {
    // Empty text skips the translation and stays empty, which lets the prompt below become null.
    auto shown = [](const std::string& s) { return s.empty() ? s : Loc::t(s); };
    nlohmann::json cur = nullptr;
    if (Interactable* it = current.get())
        cur = {{"kind", it->kind}, {"id", it->id}, {"label", shown(it->label)}};
    std::string p = shown(prompt());
    return {{"current", cur}, {"prompt", p.empty() ? nlohmann::json() : nlohmann::json(p)}};
}

} // namespace pexo
