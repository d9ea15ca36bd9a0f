// The harbour town on its real level: the three people's talks by quest stage, found items before
// and after the quest, the shed lock, the bakery, the dog, the greeting step and the signpost; the
// staged-scene queue; the harbour race's countdown, clock, stars and best time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "game/ch3_scenes.h"
#include "game/character_switcher.h"
#include "game/corgi.h"
#include "game/cutscene_player.h"
#include "game/dialogue_system.h"
#include "game/game.h"
#include "game/interactable.h"
#include "game/level_builder.h"
#include "game/quest_manager.h"
#include "game/story_ch3.h"
#include "game/story_director.h"
#include "game/story_stage.h"
#include "story_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// Reads the level file from the source tree, so these tests run on the very rows and entities in
// data/city.json and an edit there can change their results. A file that can't be read or parsed
// gives an empty object, and nothing is reported at this point.
Json city_level() {
    auto text = Files::read_file(std::string(PEXO_SOURCE_DIR) + "/data/city.json");
    return text ? parse_json(*text).value_or(Json::object()) : Json::object();
}

std::vector<std::string> rows_of(const Json& level) {
    std::vector<std::string> rows;
    for (const Json& r : level["rows"])
        rows.push_back(r.get<std::string>());
    return rows;
}

// Builds the saved game that a Town starts from: story step 16, three members unlocked and the
// flags of the earlier story set. A test passes only what differs.
Json town_state(Json extra) {
    Json s = {{"area", "city"},
              {"story", 16},
              {"unlocked", {"orig", "tech", "sport"}},
              {"flags", {{"boss_down", true}, {"city_intro", true}, {"ch3_intro", true}}}};
    // Replaces whole top-level keys and merges nothing below them. An extra holding "flags" drops
    // boss_down, city_intro and ch3_intro unless it names them again, and a full saved state
    // overrides all the defaults, which is how the reload tests work.
    for (auto& [k, v] : extra.items())
        s[k] = v;
    return s;
}

// A party scene on the real level, already stepped twice before a test touches it. Its helpers
// call the story and dialogue objects directly, so no test has to walk a member anywhere or press
// a key.
struct Town : PartyScene {
    explicit Town(Json state = Json::object())
        : PartyScene(rows_of(city_level()), city_level()["entities"], town_state(std::move(state))) {
        step(2);
    }
    Interactable* find(const std::string& id) { return game->inters.find(id); }
    // Makes the named member the active one first, then hands the object to the story, so the kind
    // decides both who acts and who is controlled afterwards. The id must exist, because the
    // result of find is dereferenced unchecked.
    void use(const std::string& id, const std::string& kind = "orig") {
        Pexo* m = member(kind);
        if (game->switcher) game->switcher->set_active_kind(kind);
        game->story->interact(*m, *find(id));
    }
    DialogueSystem& box() { return *game->dialogue; }
    // Passes the open lines and picks `pick` on a choice line.
    void answer(int pick = 0) {
        // Skipping stops at a choice line, if the talk has one, and otherwise runs to the end. The
        // check after it lets the same helper close plain talks, where pick is ignored.
        box().skip();
        if (box().active && box().choice_row) box().pick(pick);
        step(2);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const DlgLine& l : game->dialogue->lines)
            out.push_back(l.text);
        return out;
    }
    // Quest stage from the saved state: 0 untaken, 1 taken, 2 ready to hand in, 3 done. A quest
    // without an entry counts as 0.
    int side(const char* id) { return json_int(game->state()["side"], id, 0); }
    // The sign over a person: "!" while a quest is on offer, "?" when it can be handed in, and
    // empty while it is under way or done.
    std::string mark(const char* id) { return json_str(find(id)->data, "mark", ""); }
    std::string toast() const { return hud->last_toast(); }
    Corgi* dog() { return game->objects.find<Corgi>("corgi"); }
};

} // namespace

TEST(HarbourTown, EachPersonsTalkFollowsTheQuestStage) {
    struct Case {
        const char* person;
        const char* quest;
        const char* outfit;
    };
    // Each case builds its own Town, so talks and quest stages never carry over from one person to
    // the next.
    for (const Case& c : {Case{"baker", "bread", "baeckerin"}, Case{"fisher", "tackle", "matrosin"},
                          Case{"kid", "corgi", "corgi"}}) {
        SCOPED_TRACE(c.person);
        Town t;
        // First talk: greeting and offer; putting it off leaves the quest untaken.
        t.use(c.person);
        EXPECT_EQ(t.texts().size(), 2u);
        // The cutscene flag holds the world while the talk is open and must fall again once it is
        // answered.
        EXPECT_TRUE(t.game->cutscene);
        t.answer(1);
        EXPECT_FALSE(t.game->cutscene);
        EXPECT_EQ(t.side(c.quest), 0);
        EXPECT_EQ(t.mark(c.person), "!");
        // Second talk: the offer alone; taking it starts the quest.
        t.use(c.person);
        EXPECT_EQ(t.texts().size(), 1u);
        t.answer(0);
        EXPECT_EQ(t.side(c.quest), 1);
        // rfind with start 0 can match only at the very beginning, so a result of 0 means the
        // toast starts with this prefix, whatever quest title follows.
        EXPECT_EQ(t.toast().rfind("Nebenauftrag: ", 0), 0u);
        EXPECT_EQ(t.mark(c.person), "");
        // Talking again while the quest is under way must neither complete it nor take it back:
        // the stage stays 1.
        t.use(c.person);
        t.answer();
        EXPECT_EQ(t.side(c.quest), 1);
        // Ready to hand in: thanks, the outfit and done.
        t.game->state()["side"][c.quest] = 2;
        // The stage was written straight into the state, which leaves the signs as they were, so
        // they have to be renewed by hand before the next check.
        t.game->story->renew_harbour_marks();
        EXPECT_EQ(t.mark(c.person), "?");
        t.use(c.person);
        t.answer();
        EXPECT_EQ(t.side(c.quest), 3);
        EXPECT_TRUE(json_list_has(t.game->state()["outfits"], c.outfit));
        EXPECT_EQ(t.mark(c.person), "");
    }
}

TEST(HarbourTown, FoundItemsCountBeforeTheQuestIsTaken) {
    Town t;
    // The quest is still untaken here, so finding the item takes the stage from 0 straight to 2
    // and skips stage 1.
    t.use("tacklebox");
    EXPECT_TRUE(t.find("tacklebox")->used);
    EXPECT_EQ(t.side("tackle"), 2);
    EXPECT_EQ(t.toast(), "Fietes Angelkiste gefunden!");
    // The next talk to Fiete is the hand-in, greeting first.
    t.use("fisher");
    EXPECT_EQ(t.texts().size(), 2u);
    t.answer();
    EXPECT_EQ(t.side("tackle"), 3);
    EXPECT_TRUE(json_list_has(t.game->state()["outfits"], "matrosin"));
    t.use("bread");
    EXPECT_EQ(t.side("bread"), 2);
    EXPECT_EQ(t.toast(), "Brotkorb gefunden! Bring ihn zu Berta.");

    // A reload hides both found items.
    Json saved = t.game->state();
    // Covers two stages at once: bread is at 2, found but not handed in, and tackle is at 3, done.
    // Both must stay hidden, so the items depend on the saved stage and not on the used mark of
    // the old scene.
    Town again(saved);
    EXPECT_FALSE(again.find("bread")->visible);
    EXPECT_FALSE(again.find("tacklebox")->visible);
}

TEST(HarbourTown, OnlyTheTechMemberRepairsTheShedLock) {
    Town t;
    t.use("shed_gate", "orig");
    EXPECT_EQ(t.toast(), "Das kann nur Technik-Pexo reparieren!");
    EXPECT_FALSE(t.game->flag("shed_gate"));
    // A refusal is only a toast: no flag is set and the world isn't held.
    EXPECT_FALSE(t.game->cutscene);
    t.use("shed_gate", "tech");
    EXPECT_TRUE(t.game->cutscene);
    // 70 steps are about 1.2 s at 60 steps a second, long enough for the repair to end. The flag,
    // the used mark and the toast are checked only after that.
    t.step(70);
    EXPECT_FALSE(t.game->cutscene);
    EXPECT_TRUE(t.game->flag("shed_gate"));
    EXPECT_TRUE(t.find("shed_gate")->used);
    EXPECT_EQ(t.toast(), "Schloss repariert – der Schuppen ist offen.");
}

TEST(HarbourTown, BakeryRefillsTheHeartsForFiveCoins) {
    // The two amounts sit on either side of the price. With 4 coins nothing is taken and the
    // single heart stays; with 5 the wallet drops to 0 and the hearts fill up.
    for (int coins : {4, 5}) {
        SCOPED_TRACE(coins);
        Town t(Json{{"bonus", coins}});
        t.game->hearts = 1;
        t.use("bakery");
        // The offer quotes the wallet as it stands before buying, so it is read before the choice
        // is answered.
        EXPECT_NE(t.box().lines[0].text.find("(Du hast " + std::to_string(coins) + ")"), std::string::npos);
        t.answer(0);
        EXPECT_EQ(t.game->wallet(), coins == 5 ? 0 : 4);
        EXPECT_EQ(t.game->hearts, coins == 5 ? t.game->max_hearts() : 1);
        EXPECT_EQ(t.toast(), coins == 5 ? "Mmh! Alle Herzen voll." : "Nicht genug Münzen.");
    }
}

TEST(HarbourTown, TheDogFollowsThenStaysBesideTimoAlsoAfterAReload) {
    // The kid is already greeted and the quest taken, which leaves finding the dog and the hand-in
    // as the only events.
    Town t(Json{{"side", {{"corgi", 1}}}, {"talked", {"kid"}}});
    t.game->story->corgi_found();
    ASSERT_TRUE(t.dog()->following);
    EXPECT_EQ(t.side("corgi"), 2);
    EXPECT_EQ(t.mark("kid"), "?");
    t.use("kid");
    t.answer();
    EXPECT_EQ(t.side("corgi"), 3);
    EXPECT_FALSE(t.dog()->following);
    // 60 px to the right of the kid. The same point serves as the dog's home now and as its
    // position after the reload below.
    Vec2 beside = t.find("kid")->position + Vec2{60, 0};
    EXPECT_EQ(t.dog()->home, beside);

    Town again(t.game->state());
    EXPECT_FALSE(again.dog()->following);
    EXPECT_EQ(again.dog()->position, beside);
    // Mid-quest the dog comes back behind the party.
    Town following(Json{{"side", {{"corgi", 2}}}});
    EXPECT_TRUE(following.dog()->following);
}

TEST(HarbourTown, ThirdGreetingMovesTheStepAndTheRaceSceneWaitsForTheLines) {
    Town t(Json{{"talked", {"baker", "fisher"}}});
    // Two of the three are greeted, so the objective points at the one left.
    EXPECT_EQ(t.game->objective_pos(), t.find("kid")->position);
    t.use("kid");
    t.step(1);
    // Recorded before the lines show: the step moves while they are still open.
    EXPECT_EQ(t.game->quest->step, 17);
    EXPECT_TRUE(t.box().active);
    EXPECT_TRUE(t.game->flag("ch3_race_intro"));
    // The scene is asked for while the dialogue is open and must wait. The flag above is already
    // set, so it records the request and not the showing.
    EXPECT_FALSE(t.game->cs->active);
    EXPECT_NE(t.find("race_start"), nullptr);
    // Putting the quest off makes no difference to the step, since the greeting alone counts.
    t.answer(1);
    t.step(1);
    EXPECT_TRUE(t.game->cs->active) << "the scene starts once the dialogue has ended";
    EXPECT_EQ(t.game->objective_pos(), t.find("race_start")->position);
}

TEST(HarbourTown, SignpostRemarksUntilTheRaceHasBeenRunThenEndsTheChapter) {
    Town t;
    t.use("signpost");
    EXPECT_TRUE(t.box().active);
    EXPECT_EQ(t.texts().size(), 1u);
    EXPECT_FALSE(t.game->cutscene) << "a remark does not hold the world";
    t.answer();

    // These flags replace the defaults, and ch3_race is the one that turns the signpost from a
    // single remark into the closing talk.
    Town ran(
        {{"story", 17}, {"flags", {{"city_intro", true}, {"ch3_race", true}, {"ch3_race_intro", true}}}});
    ran.use("signpost");
    EXPECT_EQ(ran.texts().size(), 4u);
    EXPECT_TRUE(ran.game->cutscene);
    ran.answer();
    EXPECT_EQ(ran.game->quest->step, 18);
    EXPECT_TRUE(ran.game->flag("ch1_done"));
    // The step must reach the saved state too, or a reload would start again at 17.
    EXPECT_EQ(json_int(ran.game->state(), "story", 0), 18);
}

TEST(HarbourTown, LevelsRefuseItemsAndSmallSwitchesNoStoryOwns) {
    Json level = city_level();
    // Three entities to refuse: an item with an unknown id, a small switch with an unknown id and
    // one with no id at all. Each must log one error, which makes the 3 below.
    level["entities"].push_back({{"kind", "item"}, {"id", "mystery"}, {"pos", {900, 704}}});
    level["entities"].push_back({{"kind", "small_switch"}, {"id", "odd_switch"}, {"pos", {950, 704}}});
    level["entities"].push_back({{"kind", "small_switch"}, {"pos", {960, 704}}});
    LevelBuilder b;
    reset_error_count();
    // Parsing still succeeds, because a refused entity is left out without rejecting the level
    // around it.
    ASSERT_TRUE(b.parse_level(level.dump(), "fixture"));
    EXPECT_EQ(error_count(), 3);
    for (const Json& e : b.data["entities"]) {
        std::string kind = json_str(e, "kind", "");
        if (kind == "item") {
            EXPECT_TRUE(json_str(e, "id", "") == "bread" || json_str(e, "id", "") == "tacklebox");
        }
        EXPECT_NE(kind, "small_switch");
    }
}

// ---- the staged-scene queue ----

TEST(Ch3Scenes, BuildsTheSevenScenesAndNothingElse) {
    // The stage stands alone without a game, so building a scene's lines needs no running level.
    StoryStage stage;
    const std::vector<std::pair<std::string_view, size_t>> lines = {
        {"intro", 6}, {"race_intro", 5}, {"fight1", 7},   {"mini", 5},
        {"crane", 5}, {"fight2", 7},     {"campfire", 12}};
    for (auto [name, n] : lines)
        EXPECT_EQ(Ch3Scenes::build(stage, name).size(), n) << name;
    // An unknown name yields an empty list.
    EXPECT_TRUE(Ch3Scenes::build(stage, "fight3").empty());
    EXPECT_EQ(Ch3Scenes::mini_recruit_lines().size(), 5u);
}

TEST(Ch3Scenes, QueuedScenesPlayOneAtATimeAfterTheDialogueAndASkipStillCounts) {
    Town t(Json{{"story", 20}});
    // An open dialogue blocks the queue, so both scenes are waiting when the flags are checked.
    t.box().start({DlgLine{"Pexo", "Moment noch."}});
    t.game->ch3->scene("fight1", "ch3_fight1");
    t.game->ch3->scene("mini", "ch3_mini");
    // Both flags are set on queueing, before either scene has played, so a later skip can't lose
    // them.
    EXPECT_TRUE(t.game->flag("ch3_fight1"));
    EXPECT_TRUE(t.game->flag("ch3_mini"));
    t.step(3);
    EXPECT_FALSE(t.game->cs->active);
    t.answer();
    t.step(1);
    ASSERT_TRUE(t.game->cs->active);
    EXPECT_EQ(t.game->cs->lines.size(), 7u);
    // Blanked as a probe: the value can only return to "orig" if the state is saved again when the
    // scene ends.
    t.game->state()["active"] = "";
    t.game->cs->skip();
    t.step(2);
    EXPECT_EQ(t.game->state()["active"], "orig") << "saved after the skip";
    ASSERT_TRUE(t.game->cs->active) << "the next scene follows";
    // The line counts tell the scenes apart: 7 is fight1, 5 is mini, so they play in the order
    // they were queued.
    EXPECT_EQ(t.game->cs->lines.size(), 5u);
    t.game->cs->skip();
    // Leaves a second for the stage to close once the queue is empty.
    t.step(60);
    EXPECT_FALSE(t.game->ch3->busy);
    EXPECT_FALSE(t.game->ch3->stage->active());
}

// ---- the race ----

struct Race : Town {
    explicit Race(Json state = Json::object()) : Town(merged(std::move(state))) {}
    // Static because it runs before the base class is constructed.
    static Json merged(Json s) {
        if (!s.contains("story")) s["story"] = 17;
        // Overwrites any flags passed in, so a test that needs another one must set it after
        // construction, as the later-runs test does with ch3_race.
        s["flags"] = {{"city_intro", true}, {"ch3_race_intro", true}};
        return s;
    }
    std::string label() { return game->ch3->race_label ? game->ch3->race_label->text() : ""; }
    // Clears the velocity as well, so earlier movement can't carry the member off the spot.
    void put(float x) {
        active()->position = {x, 700};
        active()->velocity = {};
    }
    // Starts a run from x and holds the member still through the countdown; true once the clock runs.
    bool start_at(float x) {
        put(x);
        // Passes the member that is already active, because a switch of members ends a run. The
        // loop is capped at 400 steps, so a countdown that never ends returns false instead of
        // hanging.
        use("race_start", active()->kind);
        for (int i = 0; i < 400 && label() != "LOS!"; ++i)
            step(1);
        return label() == "LOS!";
    }
    // Runs for `seconds` at the line, then crosses the finish.
    void finish_after(float seconds) {
        // Adding 0.5 rounds to the nearest step, since the cast cuts off. The crossing takes the
        // last step: 4.5 s is 270 steps, 269 waiting here and one after the jump past the line.
        step(static_cast<int>(seconds * 60.0f + 0.5f) - 1);
        put(game->ch3->finish_x() + 10);
        step(1);
    }
};

TEST(HarbourRace, StarsByTime) {
    struct Case {
        float t;
        int stars;
    };
    // The limits are inclusive: 5.0 s still earns three stars and 6.5 s still two. However slow
    // the run, one star remains.
    for (Case c : {Case{4.0f, 3}, {5.0f, 3}, {5.01f, 2}, {6.5f, 2}, {6.51f, 1}, {30.0f, 1}})
        EXPECT_EQ(StoryCh3::stars_for(c.t), c.stars) << c.t;
}

TEST(HarbourRace, CountdownClockFirstFinishAndChapterEnd) {
    Race r;
    ASSERT_NE(r.find("race_start"), nullptr);
    // Too far from the line: nothing.
    r.put(StoryCh3::RACE_START_X - 200);
    r.use("race_start");
    EXPECT_FALSE(r.game->ch3->race_on);
    // 100 px left of the line: put on it, held through the countdown.
    r.put(StoryCh3::RACE_START_X - 100);
    r.use("race_start");
    EXPECT_EQ(r.active()->position.x, StoryCh3::RACE_START_X);
    EXPECT_TRUE(r.game->cutscene);
    EXPECT_EQ(r.label(), "3");
    for (int i = 0; i < 400 && r.label() != "LOS!"; ++i)
        r.step(1);
    EXPECT_FALSE(r.game->cutscene);
    r.step(1);
    EXPECT_EQ(r.label(), "0.02 s") << "LOS! shows for one step";
    r.finish_after(4.5f);
    EXPECT_FALSE(r.game->ch3->race_on);
    // One step ran before finish_after, so the clock counts 271 steps: 271 / 60 is about 4.52 s.
    EXPECT_NEAR(json_real(r.game->state(), "race_best", 0), 4.52, 0.03);
    EXPECT_EQ(json_int(r.game->state(), "race_stars", 0), 3);
    EXPECT_TRUE(r.game->flag("ch3_race"));
    EXPECT_NE(r.label().find("★★★"), std::string::npos);
    EXPECT_EQ(r.texts().size(), 4u);
    EXPECT_EQ(r.texts()[0].find("Neue Bestzeit"), std::string::npos) << "never on the first finish";
    r.answer();
    EXPECT_EQ(r.game->quest->step, 18);
    EXPECT_TRUE(r.game->flag("ch1_done"));
    EXPECT_EQ(r.label(), "");
}

TEST(HarbourRace, LaterRunsKeepOrBeatTheBestAndLeaveTheStepAlone) {
    Race r(Json{{"story", 18}, {"race_best", 6.0}, {"race_stars", 2}});
    // The flag marks an earlier finish, so this run counts as a repeat.
    r.game->set_flag("ch3_race");
    ASSERT_TRUE(r.start_at(StoryCh3::RACE_START_X));
    r.finish_after(7.0f);
    // 7 s would earn one star, so both the better time and the two stars must survive a slower
    // run.
    EXPECT_DOUBLE_EQ(json_real(r.game->state(), "race_best", 0), 6.0);
    EXPECT_EQ(json_int(r.game->state(), "race_stars", 0), 2);
    // A repeat gets two lines where the first finish had four, since the chapter's end isn't told
    // again.
    EXPECT_EQ(r.texts().size(), 2u);
    EXPECT_EQ(r.texts()[0].find("Neue Bestzeit"), std::string::npos);
    r.answer();
    ASSERT_TRUE(r.start_at(StoryCh3::RACE_START_X));
    r.finish_after(4.0f);
    EXPECT_LT(json_real(r.game->state(), "race_best", 0), 4.1);
    EXPECT_EQ(json_int(r.game->state(), "race_stars", 0), 3);
    EXPECT_NE(r.texts()[0].find(" Neue Bestzeit!"), std::string::npos);
    r.answer();
    EXPECT_EQ(r.game->quest->step, 18);
}

TEST(HarbourRace, GivingUpSwitchingAndAPlayingSceneAreHandledSoundly) {
    Race r;
    // Sixty seconds without the finish: given up, nothing stored.
    ASSERT_TRUE(r.start_at(StoryCh3::RACE_START_X));
    // 61 seconds of steps, one more than the limit.
    r.step(61 * 60);
    EXPECT_FALSE(r.game->ch3->race_on);
    EXPECT_EQ(r.label(), "");
    EXPECT_EQ(r.toast(), "Rennen abgebrochen.");
    EXPECT_DOUBLE_EQ(json_real(r.game->state(), "race_best", 0), 0.0);
    // Switching members during the run gives it up.
    ASSERT_TRUE(r.start_at(StoryCh3::RACE_START_X));
    r.step(30);
    r.game->switcher->set_active_kind("sport");
    // The switch is noticed on the next step, not inside set_active_kind.
    r.step(1);
    EXPECT_FALSE(r.game->ch3->race_on);
    EXPECT_FALSE(r.game->flag("ch3_race"));
    // A cut-scene playing when the countdown ends keeps the world held.
    r.put(StoryCh3::RACE_START_X);
    // Sport is active since the switch above; the default "orig" would change members again.
    r.use("race_start", "sport");
    ASSERT_TRUE(r.game->ch3->race_on);
    r.game->cs->play({CsLine{.who = "Erzählerin", .text = "Derweil am Hafen..."}});
    // The countdown runs on under the scene and still reaches its end, where it would normally
    // release the world.
    for (int i = 0; i < 400 && r.label() != "LOS!"; ++i)
        r.step(1);
    EXPECT_TRUE(r.game->cutscene);
    r.game->cs->skip();
    // The skip releases the world at once, without a further step.
    EXPECT_FALSE(r.game->cutscene);
}

TEST(HarbourRace, WithoutASignpostTheFinishLiesAtItsDefaultAndHasNoMark) {
    PartyScene s(story_rows(100), Json::array({spawn_at(3800, STORY_FLOOR)}),
                 Json{{"area", "city"}, {"story", 17}, {"flags", {{"city_intro", true}}}});
    s.step(2);
    // The level here has only a spawn point, so the start object comes from the story code and not
    // from level data.
    ASSERT_NE(s.game->inters.find("race_start"), nullptr);
    EXPECT_FLOAT_EQ(s.game->ch3->finish_x(), StoryCh3::RACE_FINISH_DEFAULT);
    int marks = 0;
    // Marks are counted by node name among the world's direct children.
    for (const auto& c : s.game->world->children())
        if (c->name() == "RaceMarks") ++marks;
    EXPECT_EQ(marks, 1) << "the start mark only";
}
