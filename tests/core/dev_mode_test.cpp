// Developer mode: switching on moves the data folder and the story jumps rewrite the game state (its
// cheats on a running game scene are tested with the game, in tests/game/dev_cheats_test.cpp).
#include "core/dev_mode.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "core/tutorials.h"
#include "core_test_util.h"
#include "engine/os.h"
#include "engine/tree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

using namespace pexo;
using pexo::test::TempDir;

namespace {

// Restores the user arguments a test changed.
struct UserArgs {
    // saved copies the current arguments before the body replaces them, so the destructor can put
    // them back even when an ASSERT leaves the test early.
    explicit UserArgs(std::vector<std::string> args) : saved(Os::user_args()) {
        Os::set_user_args(std::move(args));
    }
    ~UserArgs() { Os::set_user_args(saved); }
    std::vector<std::string> saved;
};

// A save store, a game state and developer mode over a scratch folder.
struct DevFixture : ::testing::Test {
    // Members are built in this order and destroyed in reverse: the folder outlives the stores in
    // it, and args must stand before dev because Dev reads the user arguments in its constructor.
    // With args after dev, developer mode would stay off in a normal build.
    TempDir dir;
    SaveManager saves{dir.path};
    GameManager gm{saves};
    UserArgs args{{"--dev"}};
    Dev dev{saves, gm, nullptr};
    // An alias of the game's state: assigning to s replaces the contents of gm.state, and the
    // checks see what dev writes there.
    Json& s = gm.state;
    DevFixture() { s = GameManager::new_state(); }
};

// Builds the array one text at a time, so a single entry still gives an array with one element.
Json strings(std::initializer_list<const char*> list) {
    Json out = Json::array();
    for (const char* x : list)
        out.push_back(x);
    return out;
}

} // namespace

TEST(DevMode, OffWithoutFeatureOrArgument) {
    if (Os::has_feature("dev")) GTEST_SKIP() << "a developer build is always in developer mode";
    TempDir dir;
    SaveManager saves(dir.path);
    GameManager gm(saves);
    // A list that is not empty but lacks "--dev" shows that having some argument is not enough.
    UserArgs args({"--other"});
    Dev dev(saves, gm, nullptr);
    EXPECT_FALSE(dev.enabled);
    EXPECT_TRUE(dev.god);
    EXPECT_FALSE(dev.god_on()) << "god mode acts only in developer mode";
    EXPECT_EQ(saves.base_dir, dir.path);
    EXPECT_FALSE(dir.has("dev"));
    // The constructor registers the instance even when developer mode is off, so callers can ask
    // Dev::get() in both cases.
    EXPECT_EQ(Dev::get(), &dev);
}

TEST(DevMode, ArgumentMovesTheDataFolderAndReloadsTheSettingsSilently) {
    TempDir dir;
    {
        // Both stores go out of scope before the store under test opens the same folder. The two
        // languages differ, so the value read later tells which file it came from.
        SaveManager root(dir.path);
        root.set_setting("language", "de");
        SaveManager dev_store(dir.path + "dev/");
        dev_store.set_setting("language", "en");
        dev_store.set_setting("music", 0.25);
    }
    SaveManager saves(dir.path);
    saves.load_settings();
    // Proves the settings came from the root folder first; the "en" below can then only come from
    // the reload in Dev's constructor.
    ASSERT_EQ(saves.settings["language"], "de");
    int signals = 0;
    // Connected before Dev is built, because a signal sent from its constructor would otherwise go
    // uncounted.
    auto conn = saves.settings_changed.connect({}, [&] { ++signals; });
    GameManager gm(saves);
    UserArgs args({"--dev"});
    Dev dev(saves, gm, nullptr);

    EXPECT_TRUE(dev.enabled);
    EXPECT_TRUE(dev.god_on());
    EXPECT_EQ(saves.base_dir, dir.path + "dev/");
    EXPECT_EQ(saves.settings["language"], "en");
    EXPECT_EQ(saves.settings["music"], 0.25);
    EXPECT_EQ(signals, 0) << "services that read the settings before keep what they read";

    // Switching on again does not nest the folder; the save goes to the developer folder only.
    dev.enable(true);
    EXPECT_EQ(saves.base_dir, dir.path + "dev/");
    gm.state = GameManager::new_state();
    ASSERT_TRUE(gm.save());
    // save() hands the state to the writer and flush() tells whether the write itself worked, so
    // the files are looked at after it.
    ASSERT_TRUE(saves.flush());
    EXPECT_TRUE(dir.has("dev/save.json"));
    EXPECT_FALSE(dir.has("save.json"));
    EXPECT_FALSE(dir.has("dev/dev"));
}

TEST(DevMode, FolderCreatedWithMissingParents) {
    TempDir dir;
    // The test makes no folder itself, so "a/b/dev" has to come from the code under test, parents
    // included.
    SaveManager saves(dir.path + "a/b/");
    GameManager gm(saves);
    UserArgs args({"--dev"});
    Dev dev(saves, gm, nullptr);
    EXPECT_TRUE(dir.has("a/b/dev"));
    // Switching off must give back the exact earlier path, trailing slash included, since file
    // names are appended to it.
    dev.enable(false);
    EXPECT_EQ(saves.base_dir, dir.path + "a/b/");
}

TEST(DevMode, SpeedSetsTheGlobalTimeScale) {
    TempDir dir;
    SaveManager saves(dir.path);
    GameManager gm(saves);
    Tree tree;
    // No "--dev" is given here: set_speed() stores the factor and passes it to the tree without
    // asking for the argument. 0.25 is exact in binary, so plain equality holds.
    Dev dev(saves, gm, &tree);
    dev.set_speed(0.25f);
    EXPECT_EQ(dev.speed, 0.25f);
    EXPECT_EQ(tree.time_scale, 0.25f);
}

TEST_F(DevFixture, JumpRowsRewriteTheState) {
    // row is an index into Dev::JUMPS() and step the story number it must lead to. The flag lists
    // are samples on both sides of that step, not the full set; pending is the scene text the jump
    // leaves waiting, empty for none.
    struct Case {
        int row;
        int step;
        const char* area;
        const char* spawn;
        Json party;
        std::vector<const char*> has_flags, lacks_flags;
        const char* pending;
    };
    const Json all = strings({"orig", "tech", "sport", "power", "mini", "chaos"});
    const Json three = strings({"orig", "tech", "sport"});
    // The samples catch a flag granted too early or too late. Row 3 at step 13 has "terminal" and
    // "bridge" but neither "boss_intro" nor "ch1_done"; row 6 at step 16 has "boss_down" but still
    // no "ch1_done"; row 7 at step 18 has "ch1_done".
    const std::vector<Case> cases{
        {0, 0, "workshop", "start", strings({"orig"}), {}, {"terminal", "ch1_done"}, ""},
        {1, 2, "factory", "from_workshop", strings({"orig", "tech"}), {}, {"terminal"}, ""},
        {3, 13, "boss", "start", three, {"terminal", "bridge"}, {"boss_intro", "ch1_done"}, ""},
        {6, 16, "city", "start", three, {"cpl_r", "boss_down"}, {"city_intro", "ch1_done", "hp1"}, ""},
        {7, 18, "harbor", "start", three, {"ch1_done", "city_intro"}, {"hp1"}, ""},
        {8,
         26,
         "park",
         "start",
         strings({"orig", "tech", "sport", "power", "mini"}),
         {"chip_stolen"},
         {"chip"},
         ""},
        {11, 36, "harbor", "crane", all, {"chip", "hatch_switch"}, {"scooter"}, "ch2_end"},
        {15, 42, "night", "after_gap", all, {"scooter", "roof_lever1"}, {"night_lever"}, ""},
        {19,
         48,
         "labor",
         "core",
         all,
         {"lab_entry", "lab_sec", "lab_boss_down", "lab_exit"},
         {"shadow_boss_down"},
         "ch3_end"},
        {24,
         58,
         "palace",
         "start",
         all,
         {"shadow_boss_down", "falls_turbine", "snow_generator"},
         {"pal_terminal"},
         ""},
        {27,
         64,
         "control",
         "start",
         all,
         {"pal_terminal", "night_bridge", "terminal"},
         {"ch3_gallery_hint"},
         ""},
    };
    for (const Case& c : cases) {
        // The label is read before prepare_jump() checks the row, so each row in the table above
        // must exist in JUMPS().
        SCOPED_TRACE(Dev::JUMPS()[static_cast<size_t>(c.row)].label);
        // Each pass first plants values the jump must overwrite: checkpoint 3 becomes 0, completed
        // turns false and intro_done true. The planted flag must go too, which row 27 checks by
        // listing "ch3_gallery_hint" as lacking.
        s["flags"] = Json{{"ch3_gallery_hint", true}};
        s["checkpoint"] = 3;
        s["completed"] = true;
        s["intro_done"] = false;
        ASSERT_TRUE(dev.prepare_jump(c.row));
        EXPECT_EQ(s["story"], c.step);
        EXPECT_EQ(s["area"], c.area);
        EXPECT_EQ(s["spawn"], c.spawn);
        EXPECT_EQ(s["unlocked"], c.party);
        EXPECT_EQ(s["active"], "orig");
        EXPECT_EQ(s["checkpoint"], 0);
        EXPECT_EQ(s["completed"], false);
        EXPECT_EQ(s["intro_done"], true);
        EXPECT_EQ(dev.pending, c.pending);
        // value() gives false for an absent key, so a flag that was not set fails the check
        // instead of throwing.
        for (const char* f : c.has_flags)
            EXPECT_EQ(s["flags"].value(f, false), true) << f;
        // A flag not yet reached has to be absent, not stored as false; the loop after this one
        // holds the same rule for the whole object.
        for (const char* f : c.lacks_flags)
            EXPECT_FALSE(s["flags"].contains(f)) << f;
        for (auto& [k, v] : s["flags"].items())
            EXPECT_EQ(v, true) << k;
    }
}

// new_state() starts with both "orig" and "tech", so this jump has to shrink the party as well as
// drop the old flag.
TEST_F(DevFixture, FirstJumpStartsTheWorkshopWithoutFlags) {
    s["flags"] = Json{{"terminal", true}};
    ASSERT_TRUE(dev.prepare_jump(0));
    EXPECT_EQ(s["flags"], Json::object());
    EXPECT_EQ(s["unlocked"], strings({"orig"}));
    EXPECT_EQ(s["visited"], Json::array());
    EXPECT_EQ(s["ch2_done"], false);
}

TEST_F(DevFixture, JumpsGrowChapterMarksItemsAndVisitsButNeverClearThem) {
    // Progress from before the jump: the item, the coins and the bonus must survive every jump
    // below.
    s["qitems"] = strings({"mail1"});
    s["coins"] = strings({"c1", "c2"});
    s["bonus"] = 40;

    // Step 44 lies past the second chapter's end and before the third's, so one mark turns true
    // and the other stays false.
    ASSERT_TRUE(dev.prepare_jump(16)); // step 44
    EXPECT_EQ(s["qitems"], strings({"mail1"}));
    EXPECT_EQ(s["ch2_done"], true);
    EXPECT_EQ(s["ch3_done"], false);
    EXPECT_EQ(s["visited"], strings({"wohn", "night", "labor"}));

    ASSERT_TRUE(dev.prepare_jump(17)); // step 46
    // The same jump twice must not add "keycard" a second time.
    ASSERT_TRUE(dev.prepare_jump(17));
    EXPECT_EQ(s["qitems"], strings({"mail1", "keycard"}));

    // New areas are appended behind the three already there, so the order of the earlier visits
    // stays.
    ASSERT_TRUE(dev.prepare_jump(25)); // step 60
    EXPECT_EQ(s["visited"],
              strings({"wohn", "night", "labor", "aufgang", "falls", "snow", "palace", "plaza", "strand"}));
    EXPECT_EQ(s["ch3_done"], true);
    EXPECT_EQ(s["ch4_done"], true);

    // A jump back to an early row sets the story back but keeps the marks and the nine visited
    // areas gained on the way.
    ASSERT_TRUE(dev.prepare_jump(2));
    EXPECT_EQ(s["ch2_done"], true);
    EXPECT_EQ(s["ch3_done"], true);
    EXPECT_EQ(s["ch4_done"], true);
    EXPECT_EQ(s["visited"].size(), 9u);
    EXPECT_EQ(s["coins"], strings({"c1", "c2"}));
    EXPECT_EQ(s["bonus"], 40);

    ASSERT_TRUE(dev.prepare_jump(27)); // step 64
    // "control" was not among the nine areas, so it is added at the end.
    EXPECT_EQ(s["visited"].back(), "control");
}

TEST_F(DevFixture, JumpRepairsMissingListsAndEmptyStates) {
    // An object without keys stands for "no game yet"; the jump has to fill in keys it does not
    // set itself, such as "side".
    s = Json::object();
    ASSERT_TRUE(dev.prepare_jump(17));
    EXPECT_EQ(s["qitems"], strings({"keycard"}));
    EXPECT_TRUE(s.contains("side")) << "a jump with no game yet gives a whole state";

    // Values of the wrong type count as missing lists. The text "keycard" must not pass for a list
    // that already holds the item, and 7 must not stop the areas from being added.
    s["qitems"] = "keycard";
    s["visited"] = 7;
    ASSERT_TRUE(dev.prepare_jump(17));
    EXPECT_EQ(s["qitems"], strings({"keycard"}));
    EXPECT_EQ(s["visited"], strings({"wohn", "night", "labor"}));
}

TEST_F(DevFixture, UnknownRowsChangeNothing) {
    // A deep copy, so the later comparison covers the whole state and not a few keys.
    const Json before = s;
    dev.pending = "ch2_end";
    // 27 is the last row, so -1 and 28 are the nearest bad values on either side. pending holds a
    // text beforehand so that clearing it on refusal would show as well.
    for (int row : {-1, 28, 1000}) {
        EXPECT_FALSE(dev.prepare_jump(row));
        EXPECT_FALSE(dev.story_jump(row));
    }
    EXPECT_EQ(s, before);
    EXPECT_EQ(dev.pending, "ch2_end");
}

// The real game with "--dev" after "--": it reads its settings and its save from the developer
// folder and leaves the player's own untouched.
TEST(DevModeRun, GameUsesTheDeveloperFolder) {
    auto exe = Os::env("PEXO_EXE");
    if (!exe || !Files::exists(*exe)) GTEST_SKIP() << "no game executable";
    TempDir dir;
    {
        // The player's and the developer's folder differ in both the music volume and the area, so
        // each value in the dump shows which folder it was read from.
        SaveManager player(dir.path);
        player.set_setting("music", 0.5);
        Json own = GameManager::new_state();
        own["area"] = "harbor";
        ASSERT_TRUE(player.save_game(own));
        SaveManager dev_store(dir.path + "dev/");
        dev_store.set_setting("music", 0.25);
        Json dev_state = GameManager::new_state();
        dev_state["area"] = "factory";
        dev_state["spawn"] = "from_workshop";
        ASSERT_TRUE(dev_store.save_game(dev_state));
    }
    // Kept as raw text: the comparison after the run then notices any rewrite that changes a byte,
    // even one with equal game data.
    const std::string player_save = dir.read("save.json");
    // Arguments after the bare "--" are the user arguments that Dev looks at. Leak detection is
    // off because a leak report would change the exit status, which must be 0. The paths stand in
    // single quotes and so must not contain one.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" + *exe +
                            "' --headless --frames 5 --scene scenes/game --data-dir '" + dir.path +
                            "' --dump '" + dir.file("dump.json") + "' -- --dev >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto dump = parse_json(dir.read("dump.json"));
    ASSERT_TRUE(dump);
    EXPECT_EQ((*dump)["settings"]["music"], 0.25);
    EXPECT_EQ((*dump)["area"], "factory");
    EXPECT_EQ(dir.read("save.json"), player_save);
}

// God mode in the real game: the factory pit puts the member back on safe ground without a loss.
TEST(DevModeRun, PitFallCostsNoHeartInGodMode) {
    auto exe = Os::env("PEXO_EXE");
    auto repo = Os::env("PEXO_CONTENT_DIR");
    // This run needs the content folder too, because the input script is read from there.
    if (!exe || !Files::exists(*exe) || !repo) GTEST_SKIP() << "no game executable";
    TempDir dir;
    Json state{{"area", "factory"}, {"spawn", "from_workshop"}, {"unlocked", {"orig"}}, {"active", "orig"},
               {"story", 5},        {"checkpoint", 0}};
    // The save is written before the game runs, so the test makes the "dev" folder itself.
    ASSERT_TRUE(Files::make_dirs(dir.file("dev")));
    dir.write("dev/save.json", SaveManager::envelope(state));
    // Every tutorial card seen: the cards have their own tests, and these runs play past them.
    for (const char* f : {"settings.json", "dev/settings.json"})
        dir.write(f, SaveManager::envelope({{"tutorials_seen", Tutorials::all_seen()}}));
    // The fixed seed, input script and frame count make the run repeatable; the script and the
    // frame count belong together, since the fall and the return must both be over when the dump
    // is written.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" + *exe +
                            "' --headless --frames 280 --seed 1 --scene scenes/game --input-script '" +
                            *repo + "/tests/game/scripts/factory_pit.txt' --data-dir '" + dir.path +
                            "' --dump '" + dir.file("dump.json") + "' -- --dev >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto dump = parse_json(dir.read("dump.json"));
    ASSERT_TRUE(dump);
    EXPECT_EQ((*dump)["hearts"], 3);
    // The pit column starts at x 832; safe ground ends 20 px before it.
    double x = json_real(&(*dump)["party"][0]["position"][0], -1.0);
    EXPECT_GT(x, 700.0);
    EXPECT_LT(x, 812.0);
}
