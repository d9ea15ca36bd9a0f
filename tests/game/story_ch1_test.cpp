// The hub's chapter-1 missions in small scenes: the factory chain and its door, the clone machine,
// the boss area's phases, riser, coolant window and victory, and the saves that must not lock the
// story when they fall between a beat and its outcome.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/boss_factory.h"
#include "game/character_switcher.h"
#include "game/companion_ai.h"
#include "game/cutscene_player.h"
#include "game/dialogue_system.h"
#include "game/game.h"
#include "game/interactable.h"
#include "game/moving_platform.h"
#include "game/quest_manager.h"
#include "game/story_director.h"
#include "story_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// The x of the factory door. The story counts a member as through once she is beyond this value
// plus 70, that is 1270.
constexpr float DOOR_X = 1200;

// A chapter-1 scene in a named area. Its two opening steps also run the catch-up from saved flags,
// which several tests check without doing anything further.
struct Area : PartyScene {
    Area(const std::string& area, Json entities, Json state, size_t width = 60)
        : PartyScene(
              story_rows(width),
              [&] {
                  entities.push_back(spawn_at(300, STORY_FLOOR));
                  return entities;
              }(),
              with_area(area, std::move(state))) {
        step(2);
    }
    // Takes the state by value and returns the changed copy, so the area can be written in while
    // the base class is still being built.
    static Json with_area(const std::string& area, Json s) {
        s["area"] = area;
        return s;
    }
    Interactable* find(const std::string& id) { return game->inters.find(id); }
    void use(const std::string& id) { game->story->interact(*active(), *find(id)); }
    int step_now() const { return game->quest->step; }
    std::string toast() const { return hud->last_toast(); }
    Boss* boss() { return game->objects.find<Boss>("boss"); }
    // Through every line of the open dialogue.
    void talk_through() {
        // Skips first and steps after, so the closing of the last line has been processed when the
        // loop ends. The bound keeps a dialogue that stays open from hanging the run.
        for (int i = 0; i < 40 && game->dialogue_open(); ++i) {
            game->dialogue->skip();
            step();
        }
    }
};

Json factory_entities() {
    return Json::array({on_floor("plate", "p", 900), on_floor("door", "", DOOR_X),
                        on_floor("clone_machine", "clone_machine", 700),
                        on_floor("terminal", "terminal", 1500), on_floor("lever", "lever_cart", 1600)});
}

// The hatch is missing from this list on purpose of no entity: tests find one anyway, placed
// relative to the boss once the area is set up.
Json boss_entities() {
    return Json::array({on_floor("boss", "", 1600), on_floor("coupling", "cpl_l", 500),
                        on_floor("coupling", "cpl_r", 700), on_floor("coolant", "coolant", 900),
                        on_floor("plate", "bp1", 1100), on_floor("plate", "bp2", 2900),
                        on_floor("riser", "", 2100, {{"top", 2}}),
                        on_floor("warp", "out", 3500, {{"to", "city"}, {"spawn", "start"}})});
}

const Json TRIO = Json::array({"orig", "tech", "sport"});

} // namespace

TEST(StoryCh1, FactoryDoorMovesFiveToSixWithOneMemberAndSevenToEightOnlyWithAll) {
    Area s("factory", factory_entities(), {{"story", 5}, {"unlocked", TRIO}});
    Pexo* sport = s.member("sport");
    // At 1260 she is past the door but short of 1270; the next move to 1290 is enough. One member
    // suffices for step 5.
    sport->teleport({DOOR_X + 60, STORY_FLOOR});
    s.step();
    EXPECT_EQ(s.step_now(), 5); // not yet beyond the door's x + 70
    sport->teleport({DOOR_X + 90, STORY_FLOOR});
    s.step();
    EXPECT_EQ(s.step_now(), 6);

    s.game->set_flag("terminal");
    s.step();
    EXPECT_EQ(s.step_now(), 7);
    // The sport clone still stands beyond the door from before, so after this move only the
    // original is missing.
    s.member("tech")->teleport({DOOR_X + 120, STORY_FLOOR});
    s.step(3);
    EXPECT_EQ(s.step_now(), 7); // the original still waits behind the door
    s.member("orig")->teleport({DOOR_X + 150, STORY_FLOOR});
    s.step();
    EXPECT_EQ(s.step_now(), 8);
    EXPECT_TRUE(s.game->flag("wall_crossed"));
    EXPECT_EQ(s.toast(), "Teamwork! Alle sind über die Mauer.");
    // The quest's step is the live value and this is the one in the save. Both have to agree
    // without a further save call.
    EXPECT_EQ(s.game->state()["story"], 8); // saved at once
}

TEST(StoryCh1, FactoryChainMovesOnlyFromItsOwnStepAndCatchesUpSavedFlags) {
    // Flags saved ahead of their steps wait for the chain to reach them...
    Area early("factory", factory_entities(),
               {{"story", 5}, {"flags", {{"lever_cart", true}, {"crates", true}}}});
    early.step(3);
    EXPECT_EQ(early.step_now(), 5);
    // ... and then pass in one physics step.
    Area s("factory", factory_entities(),
           {{"story", 8}, {"flags", {{"lever_cart", true}, {"crates", true}, {"bridge", true}}}});
    // Reached by the two steps of the constructor alone: the saved flags carry 8 through 9 to 10,
    // and the chain stops there although a third flag is set.
    EXPECT_EQ(s.step_now(), 10);
    EXPECT_TRUE(s.find("lever_cart")->used);

    // A later visit leaves a done step alone: the terminal at step 12 is still only marked used.
    Area late("factory", factory_entities(), {{"story", 12}, {"flags", {{"terminal", true}}}});
    late.step(3);
    EXPECT_EQ(late.step_now(), 12);
    EXPECT_TRUE(late.find("terminal")->used);
}

TEST(StoryCh1, CloneMachineBelongsToTheOriginal) {
    Area s("factory", factory_entities(), {{"story", 3}});
    // The save lists no members, but the technician is already in the party by default and can be
    // chosen here.
    s.game->switcher->set_active_kind("tech");
    s.use("clone_machine");
    EXPECT_EQ(s.toast(), "Das Gerät gehört Pexo – sie sollte es herausziehen.");
    EXPECT_FALSE(s.find("clone_machine")->used);
    EXPECT_EQ(s.member("sport"), nullptr);

    s.game->switcher->set_active_kind("orig");
    s.use("clone_machine");
    // The new clone exists as soon as the machine is used, before the talk. A save in that gap
    // therefore already owns her, which the reload test further down covers.
    ASSERT_NE(s.member("sport"), nullptr);
    EXPECT_TRUE(s.game->cutscene);
    // Long enough for the half second before the talk to pass and for the clone to reach her place
    // 120 to the left of the machine.
    s.step(40);
    EXPECT_NEAR(s.member("sport")->position.x, 700 - 120, 1);
    ASSERT_TRUE(s.game->dialogue_open());
    s.talk_through();
    EXPECT_FALSE(s.game->cutscene);
    EXPECT_EQ(s.step_now(), 4);
    // Step 4 waits for the player to take control of the new clone, and the next step notices it.
    s.game->switcher->set_active_kind("sport");
    s.step();
    EXPECT_EQ(s.step_now(), 5);
}

TEST(StoryCh1, TerminalNeedsTheRepairAbility) {
    Area s("factory",
           Json::array({on_floor("terminal", "terminal", 1500),
                        on_floor("lift", "lift1", 1400, {{"top", 2}, {"flag", "terminal"}})}),
           {{"story", 6}});
    s.use("terminal");
    EXPECT_EQ(s.toast(), "Das kann nur Technik-Pexo reparieren!");
    EXPECT_FALSE(s.game->cutscene);
    s.game->switcher->set_active_kind("tech");
    s.use("terminal");
    EXPECT_TRUE(s.game->cutscene);
    // The repair takes time: the flag is set during these steps and not on use. The lift names
    // that flag in its entity data and starts with it.
    s.step(70);
    EXPECT_TRUE(s.game->flag("terminal"));
    EXPECT_TRUE(s.game->lifts.find("lift1")->active);
    EXPECT_EQ(s.step_now(), 7);
}

// Saves that fall between a beat and its outcome: the reload finishes what the save missed.
TEST(StoryCh1, ReloadsCatchUpSavesMadeInsideABeat) {
    // Saved in the half second before the clone machine's talk.
    Area factory("factory", factory_entities(), {{"story", 3}, {"unlocked", TRIO}});
    // Step 3 with the sport clone already unlocked can only come from that gap, so the machine
    // counts as used and the story moves on without a replay.
    EXPECT_EQ(factory.step_now(), 4);
    EXPECT_TRUE(factory.find("clone_machine")->used);

    // Saved after the boss fell but before the victory's outcome.
    Area boss("boss", boss_entities(),
              {{"story", 15}, {"unlocked", TRIO}, {"flags", {{"boss_down", true}, {"boss_intro", true}}}});
    EXPECT_EQ(boss.step_now(), 16);
    // The outcome is applied silently: step and outfit arrive, but neither scene nor talk plays
    // again.
    EXPECT_FALSE(boss.game->cutscene);
    EXPECT_FALSE(boss.game->dialogue_open());
    EXPECT_TRUE(json_list_has(boss.game->state()["outfits"], "mitternacht"));
    EXPECT_EQ(boss.boss()->state, "dead");

    // A member made again (the machine's window replayed) is the one already there.
    Pexo* tech = boss.member("tech");
    // Making a member who exists returns the same object and ignores the new position, so no twin
    // appears.
    EXPECT_EQ(boss.game->make_pexo("tech", {900, STORY_FLOOR}), tech);
    EXPECT_EQ(boss.game->pexos.size(), 3u);
}

TEST(StoryCh1, BossPhasesFollowTheStepOnEveryVisit) {
    struct Case {
        int step;
        int phase;
        bool hatch;
    };
    // The phase is derived from the step: 12 and 13 give 1, 14 gives 2 and 15 gives 3. The hatch
    // shows in phase 2 alone.
    for (Case c : {Case{12, 1, false}, Case{13, 1, false}, Case{14, 2, true}, Case{15, 3, false}}) {
        Area s("boss", boss_entities(),
               {{"story", c.step}, {"unlocked", TRIO}, {"flags", {{"boss_intro", true}}}});
        EXPECT_EQ(s.boss()->phase, c.phase) << c.step;
        // Damage is not carried over between visits; each one starts its phase with full hits.
        EXPECT_EQ(s.boss()->hp, Boss::HITS);
        EXPECT_TRUE(s.boss()->active);
        Interactable* h = s.find("hatch");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->visible, c.hatch);
        EXPECT_FLOAT_EQ(h->position.y, s.boss()->position.y - 250);
        // A save at 12 whose intro has been seen moves on to 13, while later steps stay as they
        // are.
        EXPECT_EQ(s.step_now(), std::max(13, c.step));
    }
}

TEST(StoryCh1, BossIntroHoldsTheWorldOnceThenCouplingsOpenPhaseTwo) {
    Area s("boss", boss_entities(), {{"story", 12}, {"unlocked", TRIO}});
    EXPECT_TRUE(s.game->cutscene);
    EXPECT_FALSE(s.boss()->active);
    s.talk_through();
    EXPECT_TRUE(s.game->flag("boss_intro"));
    EXPECT_TRUE(s.boss()->active);
    EXPECT_FALSE(s.game->cutscene);
    // With both couplings whole the objective points to the right one; once that is cut, it moves
    // to the left one.
    EXPECT_EQ(s.game->objective_pos(), s.find("cpl_r")->position);

    s.use("cpl_r");
    EXPECT_EQ(s.toast(), "Stromkupplung gekappt!");
    // One coupling is not enough; the phase changes with the second, whichever is cut first.
    EXPECT_EQ(s.boss()->phase, 1);
    EXPECT_EQ(s.game->objective_pos(), s.find("cpl_l")->position);
    s.use("cpl_l");
    EXPECT_EQ(s.boss()->phase, 2);
    EXPECT_EQ(s.step_now(), 14);
    EXPECT_TRUE(s.find("hatch")->visible);
    EXPECT_TRUE(s.game->dialogue_open());
    EXPECT_FALSE(s.game->cutscene); // the fight goes on under the remark
    EXPECT_EQ(s.game->state()["story"], 14);
}

TEST(StoryCh1, RiserRisesOnlyWhileBothPlatesAreHeldInPhaseTwo) {
    Area s("boss", boss_entities(), {{"story", 14}, {"unlocked", TRIO}, {"flags", {{"boss_intro", true}}}});
    auto* riser = s.game->objects.find<MovingPlatform>("riser");
    // Reads the target the riser is steered to and not its height, so a few steps suffice and its
    // travel time does not matter.
    auto hold = [&] {
        s.step(5);
        return riser->hold_target;
    };
    // The followers wait where they are put.
    for (const char* k : {"orig", "tech"})
        s.member(k)->ai->mode = "wait";
    // The controlled member stays near the spawn, off both plates, so that the two placed members
    // alone decide.
    s.game->switcher->set_active_kind("sport");
    s.member("orig")->teleport({1100, STORY_FLOOR});
    EXPECT_EQ(hold(), 0.0f);
    s.member("tech")->teleport({2900, STORY_FLOOR});
    EXPECT_EQ(hold(), 1.0f);
    s.member("tech")->teleport({2500, STORY_FLOOR}); // one leaves its plate
    EXPECT_EQ(hold(), 0.0f);
    s.member("tech")->teleport({2900, STORY_FLOOR});
    // Both plates are held at this point, so the drop to 0 comes from the phase alone.
    s.boss()->set_phase(3);
    EXPECT_EQ(hold(), 0.0f);
}

TEST(StoryCh1, CoolantWindowRearmsOnlyAfterSevenSecondsWhateverTheCoreDoes) {
    Area s("boss", boss_entities(), {{"story", 15}, {"unlocked", TRIO}, {"flags", {{"boss_intro", true}}}});
    s.use("coolant");
    EXPECT_EQ(s.toast(), "Nur Technik-Pexo kann die Kühlung sabotieren!");
    EXPECT_FALSE(s.find("coolant")->used);
    s.game->switcher->set_active_kind("tech");
    s.use("coolant");
    EXPECT_TRUE(s.find("coolant")->used);
    // The window lasts about seven seconds and has just been opened.
    EXPECT_GT(s.boss()->core_open, 6.9f);
    s.step(120);
    s.boss()->core_open = 0; // a core hit closes it at once
    // At 60 steps a second this makes 360 steps, or six seconds, since use. The coolant is still
    // spent although the core was closed after two, so its timer runs apart from core_open. The
    // next 70 steps reach 430 and pass the seven-second mark at 420.
    s.step(60 * 4);
    EXPECT_TRUE(s.find("coolant")->used);
    s.step(70);
    EXPECT_FALSE(s.find("coolant")->used);
}

TEST(StoryCh1, VictoryPlaysOnceAndEndsAtStepSixteenWithThePrize) {
    Area s("boss", boss_entities(), {{"story", 15}, {"unlocked", TRIO}, {"flags", {{"boss_intro", true}}}});
    // Sets the state directly, so the test covers how the story notices the fall and not the
    // fight.
    s.boss()->state = "dead";
    s.step();
    EXPECT_TRUE(s.game->flag("boss_down"));
    EXPECT_TRUE(s.game->cutscene);
    EXPECT_EQ(s.game->state()["story"], 15); // nothing saved before the outcome
    s.step(65);
    // Skips a scene that is already running. The outcome must still be applied in full: step,
    // save, outfit and the way out to the city.
    s.game->cs->skip();
    s.step(2);
    EXPECT_FALSE(s.game->cutscene);
    EXPECT_EQ(s.step_now(), 16);
    EXPECT_EQ(s.game->state()["story"], 16);
    EXPECT_TRUE(json_list_has(s.game->state()["outfits"], "mitternacht"));
    EXPECT_EQ(s.game->objective_pos(), s.game->story->_warp_pos("city"));
}
