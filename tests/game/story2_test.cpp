// The harbour, park and roof missions in a real game scene: recruiting, the puzzles in and out of
// their order, the refusals, the people's quests, the minigame rounds and their booking, the crane
// and the roof chase, and the shipped warehouse duct that only the tiny clone fits.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/files.h"
#include "game/character_switcher.h"
#include "game/companion_ai.h"
#include "game/dialogue_system.h"
#include "game/enemy_ai.h"
#include "game/game.h"
#include "game/heavy_plate.h"
#include "game/interactable.h"
#include "game/minigame_panel.h"
#include "game/moving_platform.h"
#include "game/pexo.h"
#include "game/quest_manager.h"
#include "game/shadow_actors.h"
#include "game/story2.h"
#include "game/story_director.h"
#include "story_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// The scene most tests here run in, a party on the shared story rows unless a test brings its own.
// The two steps at the end of construction let the story react to the arrival, so a test's first
// check already sees that outcome. A save at step 18 by the warehouses, for example, reads 19 at
// once.
struct Ch2 : PartyScene {
    explicit Ch2(Json entities, Json state, std::vector<std::string> rows = story_rows())
        : PartyScene(
              rows,
              [&] {
                  // The spawn goes into the by-value parameter before the base class receives it.
                  // A Json that a test reuses for several scenes therefore gathers no extra
                  // spawns.
                  entities.push_back(spawn_at(100, STORY_FLOOR));
                  return entities;
              }(),
              std::move(state)) {
        step(2);
    }
    Interactable* find(const std::string& id) { return game->inters.find(id); }
    // Goes straight to the story with the controlled member, wherever she stands, so distance and
    // key presses play no part. The id has to name an interactable of the scene, since the found
    // pointer is dereferenced.
    void use(const std::string& id) { game->story->interact(*active(), *find(id)); }
    std::string toast() const { return hud->last_toast(); }
    int story() const { return game->quest->step; }
    Story2& s2() { return *game->story2; }
    bool owns(const char* kind) { return json_list_has(game->state()["unlocked"], kind); }
    int coins() const { return json_int(game->state(), "bonus", 0); }
    // A quest missing from the save reads as 0, the same as one that was declined. In the tests
    // below 1 is taken, 2 is ready to report and, for the cap, 3 is rewarded.
    int side(const char* id) { return json_int(game->state()["side"], id, 0); }
    // Passes the open dialogue, picking `choice` on a line that offers one.
    void talk_through(int choice = 0) {
        // The bound makes a dialogue that stays open fail the test's later checks instead of
        // hanging the run. The dialogue is asked again after the skip because it may have closed
        // by then, and a closed one must not be given a choice.
        for (int i = 0; i < 20 && game->dialogue->active; ++i) {
            step();
            game->dialogue->skip();
            if (game->dialogue->active) game->dialogue->pick(choice);
        }
        // Time for the story to act on the closed dialogue. When none was open, these two steps
        // are all that happens.
        step(2);
    }
    void control(const char* kind) {
        // A member the save did not unlock is made on the spot, so a puzzle can be tested without
        // playing its recruiting first.
        if (!member(kind)) game->make_pexo(kind, active()->position);
        game->switcher->set_kind_switch(kind);
        step();
    }
};

// The default trio lacks both the power and the mini clone, so tests of refusals can use it as it
// is, while puzzle tests pass a larger party.
Json harbour_at(int story, Json unlocked = {"orig", "tech", "sport"}) {
    return {{"area", "harbor"}, {"story", story}, {"unlocked", std::move(unlocked)}};
}

// A panel that only records how it was started; the test ends its round.
struct FakePanel : MinigamePanel {
    explicit FakePanel(std::string id) : MinigamePanel(std::move(id)) {}
    void abort() override {}
    int score() const override { return 0; }
    // Begins and ends a round in one call through the base class, so the result takes the path of
    // MinigamePanel itself and the test chooses what it holds.
    void finish(Json r) {
        _begin_round();
        _end_round(std::move(r));
    }
    int goal = 0;
};

// Fills the global registry of minigames with fakes for as long as it lives. Declare it before the
// scene: locals are destroyed in reverse order, so the scene and any panel it holds go first and
// the registry is emptied last.
struct FakeKinds {
    // Borrowed, because the panel itself is handed to the caller of make. It may be read only
    // while that panel's round is open, which is why the tests compare the count before they trust
    // the pointer.
    FakePanel* last = nullptr;
    int made = 0; // a freed panel's address may come back for the next one
    FakeKinds() {
        minigame_kinds().make = [this](std::string_view id) {
            auto p = std::make_unique<FakePanel>(std::string(id));
            last = p.get();
            ++made;
            return p;
        };
        // The cast holds because the make function above creates nothing but FakePanel. Just the
        // goal is kept; the last argument plays no part in these tests.
        minigame_kinds().start = [](MinigamePanel& p, int goal, int) {
            static_cast<FakePanel&>(p).goal = goal;
        };
    }
    // Emptying the registry also drops the lambda that captured this object, which would otherwise
    // dangle into the tests that follow.
    ~FakeKinds() { minigame_kinds() = {}; }
};

} // namespace

TEST(Story2, RecruitingWaitsForItsStepThenJoinsOnceAndMovesTheStep) {
    Ch2 s(Json::array({on_floor("recruit", "rec_power", 400, {{"pexo", "power"}}),
                       on_floor("recruit", "rec_mini", 900, {{"pexo", "mini"}})}),
          harbour_at(18));
    // Arriving at the warehouses is the step itself.
    EXPECT_EQ(s.story(), 19);
    EXPECT_EQ(s.toast(), "Die Lagerhallen am Hafen. Da drin poltert etwas...");
    // Step 19 belongs to the power clone, so the mini clone turns the player away with a toast and
    // opens no dialogue.
    s.use("rec_mini");
    EXPECT_EQ(s.toast(), "„Hey! Erst mal eins nach dem anderen.“");
    EXPECT_FALSE(s.game->dialogue->active);
    s.use("rec_power");
    EXPECT_TRUE(s.game->cutscene);
    s.talk_through();
    EXPECT_FALSE(s.game->cutscene);
    EXPECT_TRUE(s.owns("power"));
    ASSERT_NE(s.member("power"), nullptr);
    EXPECT_FALSE(s.find("rec_power")->visible);
    EXPECT_EQ(s.story(), 20);
    EXPECT_EQ(s.toast(), "Power-Pexo ist dabei! (Klon wechseln)");
    // A second join of an owned kind does nothing, not even the toast.
    s.game->toast("x");
    s.use("rec_power");
    s.talk_through();
    // Still the marker text put up before the second talk, which proves that no other toast
    // replaced it.
    EXPECT_EQ(s.toast(), "x");
    // The three members of the save plus the new one; a repeated join would show here as a fifth.
    EXPECT_EQ(s.game->pexos.size(), 4u);
}

TEST(Story2, AJoinAfterASwitchLeavesTheFollowersFollowing) {
    Ch2 s(Json::array({on_floor("recruit", "rec_power", 400, {{"pexo", "power"}})}), harbour_at(18));
    s.control("sport");
    s.game->do_command(); // the one left behind follows again
    // Secures the starting point: with a follower still waiting, the mode check after the join
    // would say nothing about the join itself.
    ASSERT_NE(s.member("orig")->ai->mode, "wait");
    s.use("rec_power");
    s.talk_through();
    ASSERT_NE(s.member("power"), nullptr);
    // Joining must not take control away from the member the player has chosen, so she is checked
    // apart from the followers.
    EXPECT_TRUE(s.member("sport")->controlled);
    for (const char* k : {"orig", "tech", "power"})
        EXPECT_EQ(s.member(k)->ai->mode, "follow") << k;
    EXPECT_EQ(s.toast(), "Power-Pexo ist dabei! (Klon wechseln)");
}

TEST(Story2, EachPuzzleMovesOnlyItsOwnStepAndCatchesUpWhenSolvedEarly) {
    // One puzzle: the flag it latches, the story step it completes and the act that solves it.
    struct Case {
        const char* flag;
        int own_step;
        std::function<void(Ch2&)> solve;
    };
    // Roof puzzles run in the harbour scene too, because what is tested is the link from flag to
    // step and not the area. Some acts skip the physics: the plate is set to pressed directly, and
    // br2 is reported through chain_target without any bridge entity.
    const std::vector<Case> cases = {
        {"hp1", 20, [](Ch2& s) { s.game->heavy_plates.find("hp1")->pressed = true; }},
        {"cwall", 21,
         [](Ch2& s) {
             s.control("power");
             s.use("cwall");
         }},
        {"duct_switch", 24,
         [](Ch2& s) {
             s.control("mini");
             s.use("duct_switch");
         }},
        {"br2", 31, [](Ch2& s) { s.game->chain_target("br2"); }},
        {"roof_turret", 32,
         [](Ch2& s) {
             s.control("power");
             s.use("turret");
         }},
        {"hatch_switch", 34,
         [](Ch2& s) {
             s.control("mini");
             s.use("hatch_switch");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        Json ents =
            Json::array({on_floor("heavy_plate", "hp1", 900), on_floor("cracked_wall", "cwall", 1200),
                         on_floor("small_switch", "duct_switch", 500),
                         on_floor("small_switch", "hatch_switch", 600), on_floor("turret", "t", 1800)});
        // Solved a step early: the flag latches, the step stays.
        Ch2 early(ents, harbour_at(c.own_step - 1, {"orig", "tech", "sport", "power", "mini"}));
        // For the cracked wall this scene starts at 20. Solving it sets the flag but leaves 20
        // standing; set_step then makes it 21, and the latched flag carries it to 22 without a
        // second solve. A flag that was lost or ignored here would leave the player at a step
        // whose puzzle is already spent.
        c.solve(early);
        early.step(2);
        EXPECT_TRUE(early.game->flag(c.flag));
        EXPECT_EQ(early.story(), c.own_step - 1);
        // Once the story gets there, the latched flag moves it on.
        early.game->quest->set_step(c.own_step);
        early.step(2);
        EXPECT_EQ(early.story(), c.own_step + 1);
        // At its own step it moves the step at once.
        Ch2 on_time(ents, harbour_at(c.own_step, {"orig", "tech", "sport", "power", "mini"}));
        // A fresh scene, since the flag latched in the first one would move the step by itself.
        // Here 21 becomes 22 within a single step.
        c.solve(on_time);
        on_time.step();
        EXPECT_EQ(on_time.story(), c.own_step + 1);
    }
}

TEST(Story2, WrongMembersAreRefusedWithWarnings) {
    Json ents =
        Json::array({on_floor("cracked_wall", "cwall", 400), on_floor("small_switch", "duct_switch", 500),
                     on_floor("turret", "t", 1800), on_floor("carry_crate", "crate1", 700)});
    // Step 21 is the cracked wall's own step, so a refusal that still let the solve through would
    // show as 22 below. None of the default three has the strength or the size asked for.
    Ch2 s(ents, harbour_at(21));
    struct Case {
        const char* id;
        const char* toast;
    };
    for (const Case& c : std::vector<Case>{
             {"cwall", "Die Wand ist rissig – nur Power-Pexo ist stark genug!"},
             {"duct_switch", "Da kommt nur jemand ganz Kleines hin."},
             {"turret", "Nur Power-Pexo kann den Turm zerschlagen!"},
             {"crate1", "Viel zu schwer! Das schafft nur Power-Pexo."},
         }) {
        s.use(c.id);
        EXPECT_EQ(s.toast(), c.toast) << c.id;
    }
    EXPECT_FALSE(s.game->flag("cwall"));
    EXPECT_FALSE(s.game->flag("duct_switch"));
    EXPECT_FALSE(s.game->flag("roof_turret"));
    EXPECT_EQ(s.story(), 21);
}

TEST(Story2, BasketballPaysAQuarterAndRecruitsTheChaosCloneAtTwenty) {
    // One booked round: the save before it, the score and whether it was played as the bet, then
    // the coins, the last toast and whether the chaos clone joins.
    struct Case {
        int story, korb, score;
        bool bet;
        int coins;
        const char* toast; // the one left visible; "" for none
        bool joins;
    };
    // Pay is the score divided by four and rounded down: 23 gives 5, 3 gives 0 and 31 gives 7. A
    // score of 3 still announces its zero coins, while a score of 0 says nothing. Twenty points
    // recruit when the story stands at 28 or the round was played as the bet; 23 points at step 26
    // without a bet do not.
    const std::vector<Case> cases = {
        {26, 0, 23, false, 5, "+5 Münzen!", false},
        {26, 0, 3, false, 0, "+0 Münzen!", false},
        {26, 0, 0, false, 0, "", false},
        {26, 1, 31, false, 7, "30 Punkte! Erzähl es Opa Kalle.", false},
        {28, 1, 21, false, 5, "Chaos-Pexo ist dabei! (Klon wechseln)", true},
        {28, 0, 12, false, 3, "Nur 12 Punkte. Chaos-Pexo lacht: „Nochmal!“ (Sprich sie wieder an)", false},
        {27, 0, 20, true, 5, "Chaos-Pexo ist dabei! (Klon wechseln)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        Ch2 s(Json::array({on_floor("recruit", "rec_chaos", 600, {{"pexo", "chaos"}})}),
              {{"area", "park"}, {"story", c.story}, {"side", {{"korb", c.korb}}}});
        s.s2().book_basket({{"score", c.score}}, c.bet);
        s.talk_through();
        EXPECT_EQ(s.coins(), c.coins);
        EXPECT_EQ(s.toast(), c.toast);
        EXPECT_EQ(s.owns("chaos"), c.joins);
        // The quest wants 30 points and must have been taken: 31 with korb at 1 moves it to 2,
        // while 21 leaves it at 1 even though the same round wins the clone.
        EXPECT_EQ(s.side("korb"), c.korb == 1 && c.score >= 30 ? 2 : c.korb);
        if (c.joins && c.story == 28) EXPECT_EQ(s.story(), 29);
    }
}

TEST(Story2, CafeResultsPayTipsAndMoveBeasQuest) {
    Ch2 lost(Json::array(), {{"area", "park"}, {"side", {{"cafe", 1}}}});
    // Tips are paid even for a lost round, but the quest stays open so that it can be tried again.
    lost.s2().book_cafe({{"won", false}, {"tips", 3}});
    EXPECT_EQ(lost.coins(), 3);
    EXPECT_EQ(lost.toast(), "Zu langsam – versuch's nochmal!");
    EXPECT_EQ(lost.side("cafe"), 1);
    Ch2 won(Json::array(), {{"area", "park"}, {"side", {{"cafe", 1}}}});
    won.s2().book_cafe({{"won", true}, {"tips", 4}});
    // Four coins of tips and five more for winning.
    EXPECT_EQ(won.coins(), 9);
    EXPECT_EQ(won.toast(), "Geschafft! Sag Bea Bescheid.");
    EXPECT_EQ(won.side("cafe"), 2);
}

TEST(Story2, MinigameGoalsFollowTheBetAndOpaKallesQuest) {
    // Stands before the scene so that it outlives the scene's panel.
    FakeKinds kinds;
    Ch2 s(Json::array({on_floor("minigame", "basket", 500),
                       on_floor("recruit", "rec_chaos", 700, {{"pexo", "chaos"}})}),
          {{"area", "park"}, {"story", 27}, {"side", {{"korb", 1}}}});
    s.use("basket");
    ASSERT_NE(kinds.last, nullptr);
    // Thirty, because Opa Kalle's quest is open. The bet further down asks for less although that
    // quest is still open then.
    EXPECT_EQ(kinds.last->goal, 30);
    EXPECT_TRUE(s.game->cutscene);
    // A second start while a round is open does nothing.
    FakePanel* first = kinds.last;
    s.s2()._minigame("cafe", false);
    EXPECT_EQ(kinds.made, 1);
    // Eight points are short of 30, so korb stays at 1 for the rest of the test.
    first->finish({{"score", 8}});
    // The round is closed during these steps and its panel may be gone afterwards, so the pointer
    // is not used again.
    s.step(2);
    EXPECT_FALSE(s.game->minigame);
    EXPECT_FALSE(s.game->cutscene);
    // The bet: "Später" keeps step 28 and opens nothing; asked again and accepted, goal 20.
    s.use("rec_chaos");
    s.talk_through(1);
    EXPECT_EQ(s.story(), 28);
    EXPECT_EQ(kinds.made, 1);
    s.use("rec_chaos");
    s.talk_through(0);
    // Stops the test before the pointer is read if no second panel was made, since it would then
    // still point to the first one.
    ASSERT_EQ(kinds.made, 2);
    EXPECT_EQ(kinds.last->id(), "basket");
    EXPECT_EQ(kinds.last->goal, 20);
}

TEST(Story2, TheCapFoundFirstIsRewardedAtTheNextTalk) {
    Ch2 s(Json::array({on_floor("item", "hat", 400), on_floor("npc", "hannes", 700)}), {{"area", "roof"}});
    EXPECT_EQ(s.find("hannes")->data["mark"], "!");
    // The quest was never taken, yet finding the cap moves it from 0 straight to 2. The mark over
    // Hannes follows: an exclamation mark while he has something to offer, a question mark once he
    // can be told, and none after the reward.
    s.use("hat");
    EXPECT_EQ(s.side("seagull"), 2);
    EXPECT_FALSE(s.find("hat")->visible);
    EXPECT_EQ(s.find("hannes")->data["mark"], "?");
    s.use("hannes");
    s.talk_through();
    EXPECT_EQ(s.side("seagull"), 3);
    EXPECT_TRUE(json_list_has(s.game->state()["outfits"], "hafenmuetze"));
    EXPECT_EQ(s.find("hannes")->data["mark"], "");
}

TEST(Story2, TakingAQuestNeedsTheFirstChoice) {
    Ch2 s(Json::array({on_floor("npc", "bea", 400)}), {{"area", "park"}});
    s.use("bea");
    // The second choice declines and must leave no trace, so that the same talk can be offered
    // again.
    s.talk_through(1);
    EXPECT_EQ(s.side("cafe"), 0);
    s.use("bea");
    s.talk_through(0);
    EXPECT_EQ(s.side("cafe"), 1);
    EXPECT_EQ(s.toast(), "Nebenauftrag: Café-Ansturm");
}

TEST(Story2, TheCraneRemarksOutsideItsTwoStepsAndEndsTheChapterWithTheChip) {
    // The list goes around 25 and 36, the steps with a scene of their own. Below 25 the crane is
    // merely broken; above it, the remark speaks of the missing chip. Neither may open a dialogue
    // or move the story.
    for (int step : {19, 24, 26, 30, 35, 37}) {
        Ch2 s(Json::array({on_floor("crane", "crane", 400)}), harbour_at(step));
        s.use("crane");
        EXPECT_EQ(s.toast(), step < 25
                                 ? "Der Hafenkran. Ganz still... irgendwer hat am Steuerkasten geschraubt."
                                 : "Der Kran wartet auf seinen Chip.")
            << step;
        EXPECT_FALSE(s.game->dialogue->active);
        EXPECT_EQ(s.story(), step);
    }
    // The save holds no chip flag, so the step alone lets the crane accept the chip. The talk ends
    // at 38, two steps further on, and marks the chapter as done.
    Ch2 s(Json::array({on_floor("crane", "crane", 400)}), harbour_at(36));
    s.use("crane");
    EXPECT_TRUE(s.game->cutscene);
    s.talk_through();
    EXPECT_EQ(s.story(), 38);
    EXPECT_TRUE(json_bool(s.game->state(), "ch2_done", false));
    EXPECT_EQ(s.toast(), "Der Kran läuft wieder! Weiter ins Wohnviertel.");
}

TEST(Story2, TheGuardKeepsTheRoofLeverUntilConfettiDistractsIt) {
    Ch2 s(Json::array({on_floor("lever", "roof_lever1", 500),
                       on_floor("robot", "guard1", 800, {{"left", 10}, {"right", 16}, {"armored", true}}),
                       on_floor("bridge", "br1", 1200, {{"w", 3}})}),
          {{"area", "roof"}, {"story", 30}});
    s.use("roof_lever1");
    EXPECT_EQ(s.toast(), "Der Panzer-Wächter passt auf den Hebel auf! Lenk ihn ab.");
    EXPECT_FALSE(s.game->flag("roof_lever1"));
    // The confetti bursts exactly where the guard stands, so its range does not matter here. The
    // same lever that was refused a moment ago now sets its flag and moves 30 to 31.
    s.game->on_confetti(s.game->objects.find<EnemyAI>("robot")->position);
    s.use("roof_lever1");
    EXPECT_TRUE(s.game->flag("roof_lever1"));
    EXPECT_EQ(s.story(), 31);
    EXPECT_EQ(s.toast(), "Die Hebebrücke fährt aus!");
}

TEST(Story2, TheShadowShowsOnlyAtTheChaseStepAndLeavesTheChipWhenCornered) {
    Json ents = Json::array({on_floor("shadow", "shadow", 900)});
    Ch2 before(ents, {{"area", "roof"}, {"story", 34}});
    // The shadow exists in the scene from the start and is merely hidden, so the same pointer can
    // be followed into the chase.
    auto* hidden = before.game->objects.find<ShadowPexo>("shadow");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->visible);
    // Reaching the step on the roof starts the chase.
    before.game->quest->set_step(35);
    before.step(2);
    EXPECT_TRUE(hidden->visible);
    EXPECT_TRUE(hidden->active);

    Ch2 s(ents, {{"area", "roof"}, {"story", 35}});
    auto* shadow = s.game->objects.find<ShadowPexo>("shadow");
    EXPECT_TRUE(shadow->visible);
    // Emitting the signal by hand replaces the whole chase; from here on the story's own handler
    // runs.
    shadow->cornered.emit();
    EXPECT_TRUE(s.game->cutscene);
    s.talk_through();
    s.step(60); // the rise
    // The object is hidden and not removed, which the pointer taken above relies on.
    EXPECT_FALSE(shadow->visible);
    EXPECT_FALSE(s.game->cutscene);
    EXPECT_TRUE(s.game->flag("chip"));
    EXPECT_EQ(s.story(), 36);
}

TEST(Story2, RestoringTheRoofFromFlags) {
    Ch2 s(Json::array({on_floor("lever", "roof_lever1", 500), on_floor("lever", "roof_ladder", 600),
                       on_floor("lift", "roof_lift", 700, {{"top", 2}, {"flag", "roof_ladder"}}),
                       on_floor("turret", "t", 1800), on_floor("item", "hat", 1000)}),
          {{"area", "roof"},
           {"story", 34},
           {"flags", {{"roof_lever1", true}, {"roof_ladder", true}, {"roof_turret", true}}},
           {"side", {{"seagull", 3}}}});
    // Nothing is pulled or hit in this test: the save's flags alone must bring back each object's
    // state. The lift finds its flag through its own entity data, and the cap stays away because
    // its quest stands at 3.
    EXPECT_TRUE(s.find("roof_lever1")->used);
    EXPECT_TRUE(s.find("roof_ladder")->used);
    EXPECT_TRUE(s.game->lifts.find("roof_lift")->active);
    EXPECT_TRUE(s.find("turret")->used);
    EXPECT_FALSE(s.find("hat")->visible);
}

TEST(Story2, TheWarehouseDuctFitsOnlyTheTinyCloneAndNobodyIsPutInIt) {
    std::optional<std::string> text = Files::read_file(std::string(PEXO_SOURCE_DIR) + "/data/harbor.json");
    ASSERT_TRUE(text);
    Json level = Json::parse(*text);
    std::vector<std::string> rows;
    for (const Json& r : level["rows"])
        rows.push_back(r.get<std::string>());
    // The duct runs over the quay door, cells 56..59 of the row under the container's top.
    constexpr float DUCT_FLOOR = 8 * 64, DUCT_X = 57.5f * 64;
    // Only the rows of the shipped level are used, with a single spawn inside the duct, so the
    // party arrives where just one of them fits.
    PartyScene s(rows, Json::array({spawn_at(DUCT_X, DUCT_FLOOR)}),
                 {{"unlocked", {"orig", "mini"}}, {"active", "mini"}});
    s.step(10);
    Pexo* mini = s.member("mini");
    Pexo* orig = s.member("orig");
    // Both are put in place explicitly after the arrival has settled, so the result does not
    // depend on where the spawn left them.
    mini->place_safe({DUCT_X, DUCT_FLOOR});
    orig->place_safe({40 * 64, 12 * 64});
    s.step(5);
    EXPECT_NEAR(mini->position.y, DUCT_FLOOR, 2.0f); // she stands in it
    // The first argument is the one to be moved, the second the one she is brought to. The
    // original is refused because there is no room for her beside the tiny clone.
    EXPECT_FALSE(s.game->can_teleport(*orig, *mini));
}

TEST(Story2, FollowersAreBroughtAcrossTheRoofsLiftBridgeOnceItIsDown) {
    // Nobody walks over a bridged pit, so the followers rely on being fetched across.
    std::optional<std::string> text = Files::read_file(std::string(PEXO_SOURCE_DIR) + "/data/roof.json");
    ASSERT_TRUE(text);
    Json level = Json::parse(*text);
    std::vector<std::string> rows;
    for (const Json& r : level["rows"])
        rows.push_back(r.get<std::string>());
    // Just the bridges, pits and levers are taken over from the level. Without the guard the lever
    // can be pulled right away, with no confetti needed.
    Json ents = Json::array({spawn_at(20 * 64, 12 * 64)});
    for (const Json& e : level["entities"])
        if (e["kind"] == "bridge" || e["kind"] == "pit_hazard" || e["kind"] == "lever") ents.push_back(e);
    PartyScene s(rows, ents,
                 {{"area", "roof"}, {"story", 30}, {"unlocked", {"orig", "chaos"}}, {"active", "chaos"}});
    s.step(5);
    Pexo* chaos = s.member("chaos");
    Pexo* orig = s.member("orig");
    chaos->place_safe({40 * 64, 12 * 64}); // beyond the bridge
    orig->place_safe({20 * 64, 12 * 64});
    s.step(5);
    EXPECT_FALSE(s.game->can_teleport(*orig, *chaos)) << "the bridge is not down yet";
    // The lever is pulled from beyond the bridge, which works because the story is called
    // directly. At step 30 this brings the bridge down.
    s.game->story->interact(*chaos, *s.game->inters.find("roof_lever1"));
    s.step(5);
    // Confirms that the lever was accepted before the teleport is judged; otherwise a refused
    // lever would look like a broken teleport.
    ASSERT_EQ(s.game->quest->step, 31);
    EXPECT_TRUE(s.game->can_teleport(*orig, *chaos));
}
