/*
 * Feeds saves, good and broken, through GameManager::adopt() and checks the state that comes out,
 * then checks what save() announces and writes. Data from a file passes from
 * SaveManager::load_game() to adopt(), which filters it key by key into gm.state; on the way back
 * save() records new achievements in the state, signals them and hands the result to the store's
 * writer. A game state must exist before save() will write. Stores work in a scratch folder of
 * their own test, so nothing carries over from one test to the next.
 */
#include "core/game_manager.h"

#include "core/achievements.h"
#include "core_test_util.h"

#include <gtest/gtest.h>

using namespace pexo;
using pexo::test::TempDir;

namespace {

// Runs one adopt() on a manager of its own and returns a copy of the state, since the manager is
// gone when the function ends.
Json adopted(const Json& d) {
    TempDir dir;
    SaveManager saves(dir.path);
    GameManager gm(saves);
    gm.adopt(d);
    return gm.state;
}

// s must have a "flags" key, which adopt() guarantees. A flag that is absent or not a bool reads
// as false.
bool flag(const Json& s, const char* name) {
    return json_bool(s["flags"], name, false);
}

} // namespace

TEST(GameState, NewStateHasItsKeysInOrderOfMeaning) {
    Json s = GameManager::new_state();
    // A key added to the state changes this number here and in the adopt tests below, where it
    // proves that no key was lost or let in.
    EXPECT_EQ(s.size(), 39u);
    EXPECT_EQ(s["area"], "workshop");
    EXPECT_EQ(s["unlocked"], Json({"orig", "tech"}));
    EXPECT_EQ(s["side"].size(), 14u);
    // -1 stands apart from 0 because 0 hits is a result of its own, one that counts for the "raft"
    // achievement.
    EXPECT_EQ(s["raft_hits"], -1);
    EXPECT_TRUE(s["best_sled"].is_number_float());
    EXPECT_EQ(s["story_rev"], GameManager::STORY_REV);
}

TEST(GameState, AdoptKeepsKnownKeysAndDropsTheRest) {
    Json d = GameManager::new_state();
    d["story"] = 12;
    d["coins"] = {"c1", "c2"};
    // save() puts the settings into the file next to the game's keys, so they come back on load
    // and must not end up in the state.
    d["settings"] = {{"music", 0.1}};
    d["saved_at"] = 1.7e9;
    d["hack"] = true;
    Json s = adopted(d);
    EXPECT_EQ(s["story"], 12);
    EXPECT_EQ(s["coins"], Json({"c1", "c2"}));
    EXPECT_FALSE(s.contains("settings"));
    EXPECT_FALSE(s.contains("saved_at"));
    EXPECT_FALSE(s.contains("hack"));
    EXPECT_EQ(s.size(), 39u);
}

// A save file is outside input: every value that cannot be right falls back to something safe.
TEST(GameState, AdoptOfHostileSaves) {
    // Only the keys in expect are compared. A patch may hold more, as the last row does with
    // "side", whose values then just have to pass through without trouble.
    struct Case {
        const char* what;
        Json patch;  // merged into a fresh state at story_rev 2
        Json expect; // keys that must hold these values after adopt
    };
    // Numbers are cut and clamped, other types fall back: story 5.7 gives 5, 1e12 gives 67, -4 and
    // the text "12" give 1. Some keys depend on each other. An unknown area also resets its spawn,
    // while a bad spawn leaves a good area alone. active must be in unlocked, or the first member
    // there takes over: with only "tech" owned, "power" becomes "tech". A list that must not be
    // empty gets its default entry back.
    const Case cases[] = {
        {"story as text", {{"story", "12"}}, {{"story", 1}}},
        {"story a real", {{"story", 5.7}}, {{"story", 5}}},
        {"story far past the end", {{"story", 1e12}}, {{"story", 67}}},
        {"negative story", {{"story", -4}}, {{"story", 1}}},
        {"flags a list", {{"flags", {1, 2}}}, {{"flags", Json::object()}}},
        {"flag values not truths", {{"flags", {{"a", 1}, {"b", true}}}}, {{"flags", {{"b", true}}}}},
        {"side a list", {{"side", {3}}}, {{"side", GameManager::new_state()["side"]}}},
        {"area outside the map",
         {{"area", "../../etc/passwd"}, {"spawn", "door"}},
         {{"area", "workshop"}, {"spawn", "start"}}},
        {"area not text", {{"area", 7}}, {{"area", "workshop"}, {"spawn", "start"}}},
        {"spawn with a path", {{"area", "city"}, {"spawn", "../x"}}, {{"area", "city"}, {"spawn", "start"}}},
        {"good area and spawn stay",
         {{"area", "harbor"}, {"spawn", "from_city"}},
         {{"area", "harbor"}, {"spawn", "from_city"}}},
        {"unknown kinds dropped",
         {{"unlocked", {"orig", "ghost", "sport", "sport", 4}}, {"active", "sport"}},
         {{"unlocked", {"orig", "sport"}}, {"active", "sport"}}},
        {"empty party gets orig",
         {{"unlocked", Json::array()}, {"active", "tech"}},
         {{"unlocked", {"orig"}}, {"active", "orig"}}},
        {"active not owned", {{"unlocked", {"tech"}}, {"active", "power"}}, {{"active", "tech"}}},
        {"unknown outfits dropped",
         {{"outfits", {"neon", "x/../y"}}, {"outfit", "x/../y"}},
         {{"outfits", {"neon"}}, {"outfit", "klassisch"}}},
        {"no outfit left", {{"outfits", {"nope"}}}, {{"outfits", {"klassisch"}}}},
        {"id lists keep texts only", {{"coins", {"a", 1, nullptr, "b"}}}, {{"coins", {"a", "b"}}}},
        {"achievements a list", {{"achievements", {1}}}, {{"achievements", Json::object()}}},
        {"bool as number", {{"ch2_done", 1}}, {{"ch2_done", false}}},
        {"real where an integer was", {{"spent", 2.0}}, {{"spent", 2.0}}},
        {"counters past any play",
         {{"bonus", 1e300},
          {"spent", 1e18},
          {"gear_bonus", -1e18},
          {"gears_spent", -5},
          {"checkpoint", 1e15}},
         {{"bonus", 1000000000},
          {"spent", 1000000000},
          {"gear_bonus", -1000000000},
          {"gears_spent", 0},
          {"checkpoint", 1000000}}},
        {"small counters in their ranges",
         {{"race_stars", 9}, {"raft_hits", -7}, {"splitters", -1}, {"best_sled", -3.5}, {"race_best", 1e99}},
         {{"race_stars", 3}, {"raft_hits", -1}, {"splitters", 0}, {"best_sled", 0.0}, {"race_best", 1e6}}},
        {"stages and achievement times",
         {{"side", {{"bread", 1e30}, {"kite", -2}}},
          {"cq", {{"c_x", 2.5}}},
          {"achievements", {{"ch1", 1e30}}}},
         {{"cq", {{"c_x", 2}}}, {"achievements", {{"ch1", 1000000000000}}}}},
    };
    for (const auto& c : cases) {
        Json d = GameManager::new_state();
        d.merge_patch(Json::object());
        // Each patched key replaces the whole value instead of merging into it, so adopt() sees
        // just the patch's own entries in an object like "side" or "flags".
        for (auto& [k, v] : c.patch.items())
            d[k] = v;
        Json s = adopted(d);
        for (auto& [k, want] : c.expect.items())
            EXPECT_EQ(s[k], want) << c.what << ": " << k;
        EXPECT_EQ(s.size(), 39u) << c.what;
    }
}

TEST(GameState, AdoptOfNonObjectsGivesAFreshState) {
    // The null value is the important one: it is what a caller passes on when load_game() returned
    // nothing.
    for (const Json& d : {Json(), Json(5), Json::array(), Json("save")}) {
        Json s = adopted(d);
        Json fresh = GameManager::new_state();
        EXPECT_EQ(s["area"], fresh["area"]);
        EXPECT_EQ(s["story"], fresh["story"]);
        EXPECT_EQ(s.size(), 39u);
    }
}

TEST(GameState, StoryRevisionMigration) {
    // d holds just the keys that matter and adopt() fills in the rest. set and unset name flags
    // that the migration must have added or left out.
    struct Case {
        const char* what;
        Json d;
        std::vector<const char*> set;
        std::vector<const char*> unset;
    };
    // The story number decides which flags an old save is given: at 24 it gets "ch3_fight1", at 23
    // it gets "ch3_race" but not yet the fight. Some need proof from elsewhere, as "ch3_intro"
    // needs the "city_intro" flag, and at story 1 a visit to the factory brings the ch2 flags.
    // Revision 1 gets a different set than no revision, without "ch2_trail", and revision 2 gets
    // nothing.
    const Case cases[] = {
        {"no revision at 24",
         {{"story", 24}},
         {"ch2_montage", "ch2_trail", "ch3_race_intro", "ch3_race", "ch3_fight1"},
         {"ch3_intro", "ch3_mini"}},
        {"no revision at 24 after the city intro",
         {{"story", 24}, {"flags", {{"city_intro", true}}}},
         {"ch3_intro"},
         {}},
        {"no revision at 23", {{"story", 23}}, {"ch3_race"}, {"ch3_fight1"}},
        {"no revision at 1 having seen the factory",
         {{"story", 1}, {"visited", {"factory"}}},
         {"ch2_montage", "ch2_trail"},
         {}},
        {"no revision at 1", {{"story", 1}}, {}, {"ch2_montage", "ch2_trail"}},
        {"revision 1 at 30",
         {{"story", 30}, {"story_rev", 1}},
         {"ch2_montage", "ch3_mini", "ch3_crane", "ch3_fight2", "ch3_campfire", "ch3_gallery_hint"},
         {"ch2_trail"}},
        {"revision 2 is left alone", {{"story", 30}, {"story_rev", 2}}, {}, {"ch2_montage", "ch3_campfire"}},
        {"revision as text counts as none", {{"story", 2}, {"story_rev", "2"}}, {"ch2_montage"}, {}},
    };
    for (const auto& c : cases) {
        Json s = adopted(c.d);
        for (const char* f : c.set)
            EXPECT_TRUE(flag(s, f)) << c.what << ": " << f;
        for (const char* f : c.unset)
            EXPECT_FALSE(flag(s, f)) << c.what << ": " << f;
        // The new revision is stored in every case, so adopting the result again takes the
        // revision 2 path and adds no flags.
        EXPECT_EQ(s["story_rev"], 2) << c.what;
    }
}

TEST(GameState, AdoptingTheStateItselfKeepsIt) {
    TempDir dir;
    SaveManager saves(dir.path);
    GameManager gm(saves);
    gm.state = GameManager::new_state();
    gm.state["story"] = 30;
    gm.state["coins"] = {"c1"};
    // Source and target are the same object here. adopt() must not clear or overwrite the state
    // before it has read what it needs from it.
    gm.adopt(gm.state);
    EXPECT_EQ(gm.state["story"], 30);
    EXPECT_EQ(gm.state["coins"], Json({"c1"}));
}

TEST(GameState, StoryZeroBecomesOneWithTech) {
    // Revision 2 keeps the migration out, so the changes come from story 0 alone: the intro counts
    // as done and "tech" joins behind "orig".
    Json s = adopted({{"story", 0}, {"unlocked", {"orig"}}, {"intro_done", false}, {"story_rev", 2}});
    EXPECT_EQ(s["story"], 1);
    EXPECT_EQ(s["intro_done"], true);
    EXPECT_EQ(s["unlocked"], Json({"orig", "tech"}));
}

TEST(GameState, AdoptRecordsReachedAchievementsSilently) {
    TempDir dir;
    SaveManager saves(dir.path);
    GameManager gm(saves);
    int announced = 0;
    auto conn = gm.achievements_unlocked.connect({}, [&](const std::vector<std::string>&) { ++announced; });
    // Story 18 is past both achievements. They are entered in the state without a signal, so
    // loading a save does not announce old successes again.
    gm.adopt({{"story", 18}, {"story_rev", 2}});
    EXPECT_TRUE(gm.state["achievements"].contains("ch1"));
    EXPECT_TRUE(gm.state["achievements"].contains("boss1"));
    EXPECT_EQ(announced, 0);
}

TEST(GameState, SaveAnnouncesNewAchievementsOnceAndWrites) {
    TempDir dir;
    SaveManager saves(dir.path);
    GameManager gm(saves);
    gm.state = GameManager::new_state();
    // One inner list per signal, so the test can tell one signal with two ids from two signals
    // with one each.
    std::vector<std::vector<std::string>> got;
    auto conn = gm.achievements_unlocked.connect(
        {}, [&](const std::vector<std::string>& ids) { got.push_back(ids); });
    gm.state["ch2_done"] = true;
    gm.state["raft_hits"] = 0;
    EXPECT_TRUE(gm.save());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (std::vector<std::string>{"crane", "raft"}));
    // The ids are now in the state's "achievements", so the second save finds nothing new and
    // sends no signal.
    EXPECT_TRUE(gm.save());
    EXPECT_EQ(got.size(), 1u);

    // There is no flush() in between: load_game() has to return the save that was just handed to
    // the writer.
    auto loaded = saves.load_game();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE((*loaded)["achievements"].contains("raft"));
    EXPECT_EQ((*loaded)["settings"], saves.settings);
}

TEST(GameState, SaveWithoutAGameKeepsTheSaveOnDisk) {
    TempDir dir;
    SaveManager saves(dir.path);
    ASSERT_TRUE(saves.save_game({{"story", 40}}));
    GameManager gm(saves);
    // gm has a store but no state was set. Writing it anyway would replace story 40 on disk with
    // nothing, so save() refuses and returns false.
    EXPECT_FALSE(gm.save());
    EXPECT_EQ(json_int(*saves.load_game(), "story", 0), 40);
}

TEST(GameState, SaveAnnouncesEvenWhenTheWriteFails) {
    TempDir dir;
    // A folder where the temporary file belongs makes the write fail, while the data folder stays
    // usable.
    std::filesystem::create_directory(dir.file("save.json.tmp"));
    SaveManager saves(dir.path);
    GameManager gm(saves);
    gm.state = GameManager::new_state();
    gm.state["ch3_done"] = true;
    std::vector<std::string> got;
    auto conn = gm.achievements_unlocked.connect({}, [&](const std::vector<std::string>& ids) { got = ids; });
    EXPECT_TRUE(gm.save()) << "handed to the writer";
    EXPECT_FALSE(saves.flush()) << "the write itself failed";
    EXPECT_EQ(got, (std::vector<std::string>{"lab", "boss2"}));
}

TEST(GameState, LoadingADeeplyNestedSaveNeitherCrashesNorLoads) {
    TempDir dir;
    const std::string body =
        "{\"flags\":{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "},\"story\":9}";
    // data carries the body as a quoted text and the checksum is taken over that same body. The
    // checksum therefore matches, and the nesting is what makes the load fail.
    dir.write("save.json",
              "{\"checksum\":\"" + sha256_hex(body) + "\",\"data\":" + dump_json(body) + ",\"version\":5}");
    SaveManager saves(dir.path);
    GameManager gm(saves);
    auto d = saves.load_game();
    EXPECT_FALSE(d);
    // The empty result becomes a null value, from which adopt() makes a fresh state: story is 1,
    // not the 9 in the file.
    gm.adopt(d.value_or(Json()));
    EXPECT_EQ(gm.state["story"], 1);
}
