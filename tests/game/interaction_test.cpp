// What the controlled member is offered: the nearest usable interactable strictly in reach (ties by
// creation order), the rules that hide kinds by story state, the harbour dog as the fallback, the
// prompt texts, and what the action button hands to the story.

#include <gtest/gtest.h>

#include "core/loc.h"
#include "game/boss_factory.h"
#include "game/corgi.h"
#include "game/entity_marker.h"
#include "game/game.h"
#include "game/interactable.h"
#include "game/interaction_system.h"
#include "game/pexo.h"
#include "party_fixture.h"
#include "ui/ui_manager.h"

using namespace pexo;
using namespace pexo::test;

namespace {

constexpr float FLOOR = 384;

// Six open rows over two solid ones, 60 cells wide. At 64 px per cell that is 3840 px, enough for
// the boss and the dog's far teleport at x 3000.
std::vector<std::string> flat() {
    std::vector<std::string> rows(6, std::string(60, '.'));
    rows.push_back(std::string(60, '#'));
    rows.push_back(std::string(60, '#'));
    return rows;
}

// The extra keys are written last, so they can replace kind, id or pos as well as add to them.
Json thing(const std::string& kind, const std::string& id, float x, Json extra = Json::object()) {
    Json e = {{"kind", kind}, {"id", id}, {"pos", {x, FLOOR}}};
    for (auto& [k, v] : extra.items())
        e[k] = v;
    return e;
}

// The first kind named becomes the active member. The list must not be empty, because its first
// entry is read without a check.
Json party(std::initializer_list<const char*> kinds) {
    Json list = Json::array();
    for (auto k : kinds)
        list.push_back(k);
    return {{"unlocked", list}, {"active", *kinds.begin()}};
}

// Builds a flat level from the given entities and lets it run two steps before a test looks at it.
// The spawn is added after the entities, so their creation order, which decides ties, is the order
// in the test's list.
struct Scene : PartyScene {
    Scene(Json entities, Json state = party({"orig"}))
        : PartyScene(
              flat(),
              [&] {
                  entities.push_back(spawn_at(100, FLOOR));
                  return entities;
              }(),
              state) {
        step(2);
    }
    // The member stands at x and the system picks again.
    std::string offered_at(float x) {
        // The step after the teleport is what makes the system choose again; current would
        // otherwise still hold the pick for the old place. Some tests call this only for that
        // effect and ignore the id it returns. An empty string means that no interactable was
        // chosen.
        active()->teleport({x, FLOOR});
        step(1);
        Interactable* it = game->interaction->current.get();
        return it ? it->id : "";
    }
};

} // namespace

TEST(Interaction, NearestInStrictReachWinsAndTiesKeepCreationOrder) {
    // Levers reach 110 px, a warp 120.
    Scene s(Json::array({thing("lever", "a", 1000), thing("lever", "b", 1200), thing("lever", "c", 1200),
                         thing("warp", "w", 2000, {{"to", "factory"}, {"label", "Zur Fabrik"}})}));
    // Member at 1080: a is 80 px away and b is 120, beyond a lever's reach of 110.
    EXPECT_EQ(s.offered_at(1080), "a");
    EXPECT_EQ(s.offered_at(1120), "b") << "80 px from b beats 120 from a";
    // Both a and b are 100 px away and in reach, so only the order of creation can decide.
    EXPECT_EQ(s.offered_at(1100), "a") << "equal distance: the one made first";
    EXPECT_EQ(s.offered_at(1200), "b") << "two at the same spot: the first";
    // b and c at 1200 are exactly 110 px away, which is not less than their reach. One pixel
    // closer, at 1309, b is offered again.
    EXPECT_EQ(s.offered_at(1310), "") << "exactly at its reach is outside";
    EXPECT_EQ(s.offered_at(1309), "b");
    // 119 px from the warp, just inside its reach of 120.
    EXPECT_EQ(s.offered_at(1881), "w");

    // A used lever is gone for good; a used warp stays offered.
    s.game->inters.find("b")->set_used(true);
    // c stands on the same spot as b, so it takes over as soon as b is used up.
    EXPECT_EQ(s.offered_at(1200), "c");
    s.game->inters.find("w")->set_used(true);
    EXPECT_EQ(s.offered_at(2000), "w");

    // During a scripted sequence nothing is offered.
    s.game->cutscene = true;
    // The member stands right on the warp that was offered a moment ago, so only the cutscene flag
    // can have hidden it.
    EXPECT_EQ(s.offered_at(2000), "");
    EXPECT_EQ(s.game->interaction->prompt(), "");
}

TEST(Interaction, StoryStateDecidesWhatIsOffered) {
    struct Case {
        const char* what;
        Json entity;
        Json state;
        int boss_phase; // 0: no boss in the area
        double core_open;
        bool offered;
    };
    // Puts the tested thing at x 1000, where the member will stand too. The distance is 0, so
    // reach never decides a case.
    auto at = [](const char* kind, const char* id, Json extra = Json::object()) {
        return thing(kind, id, 1000, extra);
    };
    const Json none = Json::object();
    // Each rule is tried on both sides of its condition. The hatch needs a boss in phase 2, the
    // coupling phase 1, and the coolant phase 3 with core_open at 0. A garland counts only while
    // c_festival is at 1. A lab door that is open is no longer offered, except for lab_entry and
    // lab_back, which lead somewhere.
    const std::vector<Case> cases{
        {"hatch in phase 2", at("hatch", "hatch"), none, 2, 0, true},
        {"hatch in phase 1", at("hatch", "hatch"), none, 1, 0, false},
        {"hatch without a boss", at("hatch", "hatch"), none, 0, 0, false},
        {"coupling in phase 1", at("coupling", "cpl_l"), none, 1, 0, true},
        {"coupling in phase 2", at("coupling", "cpl_l"), none, 2, 0, false},
        {"coolant in phase 3, core closed", at("coolant", "coolant"), none, 3, 0, true},
        {"coolant while the core is open", at("coolant", "coolant"), none, 3, 4.5, false},
        {"coolant in phase 2", at("coolant", "coolant"), none, 2, 0, false},
        {"coolant without a boss", at("coolant", "coolant"), none, 0, 0, false},
        {"garland at festival stage 1", at("garland", "g1"), {{"cq", {{"c_festival", 1}}}}, 0, 0, true},
        {"garland before the festival", at("garland", "g1"), none, 0, 0, false},
        {"garland after the festival", at("garland", "g1"), {{"cq", {{"c_festival", 2}}}}, 0, 0, false},
        {"closed lab door", at("labdoor", "lab_side"), none, 0, 0, true},
        {"open side lab door", at("labdoor", "lab_side", {{"open", true}}), none, 0, 0, false},
        {"open lab entry", at("labdoor", "lab_entry", {{"open", true}}), none, 0, 0, true},
        {"open way back", at("labdoor", "lab_back", {{"open", true}}), none, 0, 0, true},
    };
    for (const Case& c : cases) {
        Json state = party({"orig"});
        // Replaces whole top-level keys, so a case's "cq" joins the party's "unlocked" and
        // "active" without touching them.
        for (auto& [k, v] : c.state.items())
            state[k] = v;
        // The hatch is made by the story, the rest by the level.
        bool in_code = c.entity["kind"] == "hatch";
        Json ents = in_code ? Json::array() : Json::array({c.entity});
        // The boss stands 2000 px from the member, so that it matters through its phase and not by
        // being near.
        if (c.boss_phase) ents.push_back(thing("boss", "boss", 3000));
        Scene s(ents, state);
        if (in_code) {
            // The scene has already run its two steps when the hatch is added. The single step
            // inside offered_at must be enough for the system to notice it.
            auto* it = s.game->world->add<Interactable>();
            it->position = {1000, FLOOR};
            it->setup("hatch", c.entity, s.game);
        }
        if (c.boss_phase) {
            // Phase and core are set directly, so no fight has to be played to reach them. This
            // must happen before offered_at, whose step makes the choice.
            s.game->objects.find<Boss>("boss")->phase = c.boss_phase;
            s.game->objects.find<Boss>("boss")->core_open = static_cast<float>(c.core_open);
        }
        EXPECT_EQ(!s.offered_at(1000).empty(), c.offered) << c.what;
    }
}

TEST(Interaction, HiddenAndCarriedThingsAreNotOffered) {
    Scene s(Json::array({thing("carry_crate", "crate_a", 1000), thing("recruit", "r1", 1400)}),
            party({"power"}));
    // The crate's own marker, filed under the entity's id.
    const std::string marker = s.game->inters.find("crate_a")->id;
    EXPECT_EQ(marker.rfind("crate_", 0), 0u) << marker;
    EXPECT_EQ(s.offered_at(1000), marker);
    // While the member carries a crate, no crate marker is offered.
    s.active()->carrying = s.game->world->handle();
    EXPECT_EQ(s.offered_at(1000), "");
    // Cleared again so that the recruit below can only be missing because it is not visible.
    s.active()->carrying = {};
    // A recruit that joined is hidden.
    s.game->inters.find("r1")->visible = false;
    EXPECT_EQ(s.offered_at(1400), "");
}

TEST(Interaction, TheDogIsTheTargetOnlyWithNothingElseInReach) {
    Scene s(Json::array({thing("corgi", "dog", 1000), thing("lever", "l", 1300)}), [] {
        Json st = party({"orig"});
        st["side"] = {{"corgi", 1}};
        return st;
    }());
    InteractionSystem& sys = *s.game->interaction;
    // The dog is not an interactable, so the id is empty even when it is the target. Its own flag,
    // corgi_near, tells the two cases apart.
    EXPECT_EQ(s.offered_at(1050), "");
    EXPECT_TRUE(sys.corgi_near);
    EXPECT_EQ(sys.prompt(), "Keks rufen");
    // The prompt floats 90 px above the dog, as y grows downwards.
    EXPECT_EQ(sys.prompt_world_pos(),
              (s.game->objects.find<Corgi>("corgi")->global_position() + Vec2{0, -90}));
    // The dog is at 1000, so 1109 and 1111 lie on either side of a 110 px limit. The lever at 1300
    // reaches only down to 1190 and plays no part.
    s.offered_at(1109);
    EXPECT_TRUE(sys.corgi_near) << "109 px away";
    s.offered_at(1111);
    EXPECT_FALSE(sys.corgi_near);
    // An interactable in reach wins even when the dog is nearer.
    EXPECT_EQ(s.offered_at(1200), "l");
    EXPECT_FALSE(sys.corgi_near);

    // The action button finds the dog, which then follows and is no longer a target.
    s.offered_at(1050);
    // The return value says whether the press was used up by a target. Calling the dog also moves
    // the story on, from 1 to 2 in side.corgi, and from then on it is no target even when it
    // stands next to the member.
    EXPECT_TRUE(sys.act(s.active()));
    EXPECT_TRUE(s.game->objects.find<Corgi>("corgi")->following);
    EXPECT_EQ(s.game->state()["side"]["corgi"], 2);
    s.offered_at(1050);
    EXPECT_FALSE(sys.corgi_near);
    EXPECT_FALSE(sys.act(s.active())) << "no target: the member's own action runs";
}

TEST(Interaction, AFollowingDogTrotsBehindAndJumpsWhenFarBehind) {
    Scene s(Json::array({thing("corgi", "dog", 1000)}));
    Corgi& dog = *s.game->objects.find<Corgi>("corgi");
    dog.following = true;
    s.active()->teleport({1200, FLOOR});
    s.step(60);
    // Behind depends on where the member looks: with facing 1 the dog should be near 1130, with -1
    // near 1270. Sixty steps leave it time to walk there.
    EXPECT_NEAR(dog.position.x, 1200 - 70 * s.active()->facing, 1.0f);
    // After a teleport far away it lands 70 px behind the member at once.
    s.active()->teleport({3000, FLOOR});
    s.step(1);
    EXPECT_NEAR(dog.position.x, 3000 - 70 * s.active()->facing, 1.0f);
}

TEST(Interaction, PromptsByKindStateAndMember) {
    // One prompt and what it depends on. The member's kind matters for work that only some can do;
    // id, label, the open flag and the story state decide the others. An unknown kind gets the
    // general "Benutzen".
    struct Case {
        const char* kind;
        const char* id;
        Json extra;
        const char* member; // "" : no controlled member
        Json state;
        const char* prompt;
    };
    const Json none = Json::object();
    const std::vector<Case> cases{
        {"machine", "m", none, "orig", none, "Erfindung testen"},
        {"terminal", "t", none, "tech", none, "Reparieren"},
        {"terminal", "t", none, "orig", none, "Terminal untersuchen"},
        {"terminal", "t", none, "", none, "Terminal untersuchen"},
        {"warp", "w", {{"label", "Zur Fabrik"}}, "orig", none, "Zur Fabrik"},
        {"shop", "s", {{"label", "Bäckerei"}}, "orig", none, "Bäckerei betreten"},
        {"cracked_wall", "c", none, "power", none, "Wand zerschlagen"},
        {"cracked_wall", "c", none, "tech", none, "Wand untersuchen"},
        {"carry", "k", none, "power", none, "Kiste hochheben"},
        {"small_switch", "x", none, "mini", none, "Schalter drücken"},
        {"small_switch", "x", none, "sport", none, "Schalter untersuchen"},
        {"minigame", "sled", none, "orig", none, "Schlittenrennen fahren"},
        {"minigame", "cafe2", none, "orig", none, "Im Café aushelfen"},
        {"palace_gate", "g", {{"open", true}}, "orig", none, "Zum Zentralpalast"},
        {"palace_gate", "g", none, "orig", none, "Palasttor untersuchen"},
        {"mailbox", "mb", none, "orig", {{"side", {{"post", 1}}}}, "Brief einwerfen"},
        {"mailbox", "mb", none, "orig", none, "Briefkasten ansehen"},
        {"fix_terminal", "ctl_fuse2", none, "tech", none, "Sicherung abschalten"},
        {"fix_terminal", "ctl_fuse2", none, "orig", none, "Sicherung untersuchen"},
        {"fix_terminal", "lab_t1", none, "tech", none, "Reparieren"},
        {"core", "ctl_core", none, "orig", none, "Systemkern neu starten"},
        {"core", "lab_core", none, "orig", none, "Datenkern untersuchen"},
        {"labdoor", "lab_entry", {{"open", true}}, "orig", none, "Ins Labor"},
        {"labdoor", "lab_back", {{"open", true}}, "orig", none, "Zum Night District"},
        {"labdoor", "lab_side", {{"open", true}}, "orig", none, "Tür"},
        {"labdoor", "lab_entry", none, "tech", none, "Schloss reparieren"},
        {"labdoor", "lab_entry", none, "orig", none, "Tür untersuchen"},
        {"portal", "portal_snow", {{"label", "Zum Gipfel"}}, "orig", none, "Zum Gipfel"},
        {"no_such_kind", "z", none, "orig", none, "Benutzen"},
    };
    for (const Case& c : cases) {
        // All five members are unlocked, so each one a case names can be found in the game's list.
        Json state = party({"orig", "tech", "sport", "power", "mini"});
        for (auto& [k, v] : c.state.items())
            state[k] = v;
        Scene s(Json::array(), state);
        // The thing stays outside the scene's world. prompt_for is asked directly, so neither
        // reach nor the rules for offering can hide a kind whose text is to be checked.
        auto it = std::make_unique<Interactable>();
        Json rec = c.extra;
        rec["id"] = c.id;
        it->setup(c.kind, rec);
        // Stays null when the case names no member, since no key equals the empty string.
        // prompt_for has to cope with that and give the text for someone without the skill.
        Pexo* m = nullptr;
        for (auto& [k, h] : s.game->pexos)
            if (k == c.member) m = h.get();
        EXPECT_EQ(s.game->interaction->prompt_for(m, *it), c.prompt)
            << c.kind << " " << c.id << " " << c.member;
    }
}

TEST(Interaction, ActionHandsTheTargetToTheStoryInsteadOfTheKindsOwnAction) {
    // The "need" of 5 makes the story turn this warp down. The refusal leaves a toast, which
    // proves that the press arrived there, and the area does not change under the test.
    Scene s(Json::array({thing("warp", "w", 1000, {{"to", "factory"}, {"spawn", "start"}, {"need", 5}})}));
    Pexo* m = s.active();
    s.offered_at(1000);
    // orig would dash; with the warp in reach the story refuses the warp instead.
    s.press("action");
    s.step(1);
    // Let go before the second try, so that the next press counts as a new one.
    s.release("action");
    EXPECT_FALSE(m->is_dashing());
    // Only the start of the toast is checked; what is still missing follows it and may change.
    EXPECT_EQ(s.hud->last_toast().rfind("Noch nicht: ", 0), 0u) << s.hud->last_toast();
    // Away from it the button dashes.
    s.offered_at(2000);
    s.press("action");
    s.step(1);
    EXPECT_TRUE(m->is_dashing());
}

TEST(Interaction, DumpShowsTargetAndPromptAsShown) {
    Scene s(Json::array({thing("warp", "w", 1000, {{"to", "factory"}, {"label", "Zur Fabrik"}})}));
    s.offered_at(1000);
    nlohmann::json cur = {{"kind", "warp"}, {"id", "w"}, {"label", "Zur Fabrik"}};
    // With a target, current repeats its kind, id and label. Without one, both fields are null and
    // not empty strings, so a reader of the dump can tell "nothing offered" from an empty text.
    EXPECT_EQ(s.game->interaction->dump(), (nlohmann::json{{"current", cur}, {"prompt", "Zur Fabrik"}}));
    s.offered_at(2000);
    EXPECT_EQ(s.game->interaction->dump(), (nlohmann::json{{"current", nullptr}, {"prompt", nullptr}}));
}
