/*
 * Runs the achievement rules on JSON game states built from a fresh state plus a patch. sync takes
 * a state and a time, returns the ids that are newly unlocked and records each with that time in
 * the state's "achievements"; progress and is_unlocked answer from the same state. The tests cover
 * the limits of the rules, fields of the wrong type and the lasting nature of a recorded unlock.
 */
#include "core/achievements.h"

#include "core/game_manager.h"
#include "core/outfits_data.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pexo;

namespace {

// Replaces whole top-level values and does not merge them: a patch of "side" with only "korb"
// leaves a state whose "side" has no other quest.
Json state_with(const Json& patch) {
    Json s = GameManager::new_state();
    for (auto& [k, v] : patch.items())
        s[k] = v;
    return s;
}

// Takes ids in shop-table order; n must not exceed the length of ORDER.
Json first_outfits(size_t n) {
    Json out = Json::array();
    for (size_t i = 0; i < n; ++i)
        out.push_back(OutfitsData::ORDER[i]);
    return out;
}

// Every side quest done except those named.
Json side_done_but(std::vector<std::string> open) {
    // A copy of the fresh quests, so its keys are the full set. stage refers into that copy, and
    // writing 3 marks the quest done.
    Json side = GameManager::new_state()["side"];
    for (auto& [id, stage] : side.items())
        if (std::find(open.begin(), open.end(), id) == open.end()) stage = 3;
    return side;
}

} // namespace

// One fixture state per rule: the achievements it unlocks beyond those a fresh state has.
TEST(Achievements, OneStatePerRule) {
    // In a braced Json, a list made up only of pairs that start with a string becomes an object,
    // and other lists become arrays. So {{"korb", 2}} is a map, and {"a", "b", "c"} is an array.
    struct Case {
        Json patch;
        std::vector<std::string> unlocks;
    };
    // Limits are tried from both sides: best_sled unlocks at 14.0 but not at 14.1 or 0.0, and
    // raft_hits at 0 but not at -1. The ids in unlocks must stand in the order sync returns them,
    // because the vectors are compared element by element.
    const Case cases[] = {
        {{{"story", 18}}, {"ch1", "boss1"}},
        {{{"flags", {{"ch1_done", true}}}}, {"ch1", "boss1"}},
        {{{"flags", {{"ch3_campfire", true}}}}, {"campfire"}},
        {{{"ch2_done", true}}, {"crane"}},
        {{{"ch3_done", true}}, {"lab", "boss2"}},
        {{{"ch4_done", true}}, {"palace", "boss3"}},
        {{{"ch5_done", true}}, {"finale"}},
        {{{"flags", {{"boss_down", true}}}}, {"boss1"}},
        {{{"flags", {{"lab_boss_down", true}}}}, {"boss2"}},
        {{{"flags", {{"shadow_boss_down", true}}}}, {"boss3"}},
        {{{"unlocked", {"orig", "tech", "sport", "power", "mini", "chaos"}}}, {"team"}},
        {{{"outfits", first_outfits(2)}}, {"outfit1"}},
        {{{"outfits", first_outfits(8)}}, {"outfit1", "outfit8", "cafe"}}, // barista is among the first 8
        {{{"outfits", first_outfits(15)}}, {"outfit1", "outfit8", "outfit_all", "basket", "cafe"}},
        {{{"outfits", {"klassisch", "nicht_im_laden"}}}, {}},
        {{{"side", {{"korb", 2}}}}, {"basket"}},
        {{{"outfits", {"klassisch", "korbjaegerin"}}}, {"outfit1", "basket"}},
        {{{"side", {{"cafe", 2}}}}, {"cafe"}},
        {{{"outfits", {"klassisch", "barista"}}}, {"outfit1", "cafe"}},
        {{{"race_stars", 3}}, {"race"}},
        {{{"race_stars", 2}}, {}},
        {{{"best_sled", 13.9}}, {"sled"}},
        {{{"best_sled", 14.0}}, {"sled"}},
        {{{"best_sled", 14.1}}, {}},
        {{{"best_sled", 0.0}}, {}},
        {{{"raft_hits", 0}}, {"raft"}},
        {{{"raft_hits", -1}}, {}},
        {{{"side", side_done_but({})}}, {"basket", "cafe", "helper"}},
        {{{"side", side_done_but({"lab"})}}, {"basket", "cafe"}},
        {{{"secrets", {"a", "b", "c", "d", "e", "f"}}}, {"secrets"}},
        {{{"viewpoints", {"a", "b", "c", "d"}}}, {"views"}},
        {{{"viewpoints", {"a", "b", "c"}}}, {}},
    };
    for (const auto& c : cases) {
        Json s = state_with(c.patch);
        EXPECT_EQ(Achievements::sync(s, 1000), c.unlocks) << dump_json(c.patch);
        for (const auto& id : c.unlocks)
            EXPECT_EQ(s["achievements"][id], 1000) << id;
    }
}

TEST(Achievements, ProgressIsClampedToTarget) {
    // Seven secrets are one more than the target, so the value has to stop at 6 of 6, while three
    // of six team members pass through unchanged.
    Json s = state_with(
        {{"unlocked", {"orig", "tech", "sport"}}, {"secrets", {"1", "2", "3", "4", "5", "6", "7"}}});
    EXPECT_EQ(Achievements::progress(s, "team"), (Progress{3, 6}));
    EXPECT_EQ(Achievements::progress(s, "secrets"), (Progress{6, 6}));
    EXPECT_EQ(Achievements::progress(state_with({{"race_stars", -5}}), "race"), (Progress{0, 3}));
    // An unknown id gets an empty answer, 0 of 0 and an entry without an id, instead of an error.
    EXPECT_EQ(Achievements::progress(s, "nope"), (Progress{0, 0}));
    EXPECT_TRUE(Achievements::entry("nope").id.empty());
    EXPECT_EQ(Achievements::entry("views").title, "Aussichtsreich");
}

TEST(Achievements, WrongTypesCountAsEmpty) {
    // The wrong values are chosen to look like success if misread: "abcdef" has as many characters
    // as there are secrets to find, and 15 is the outfit count that completes the set.
    Json s = state_with({{"side", {3, 3, 3}},
                         {"flags", "ch1_done"},
                         {"secrets", "abcdef"},
                         {"outfits", 15},
                         {"story", "99"},
                         {"achievements", {1, 2}}});
    EXPECT_EQ(Achievements::progress(s, "helper").value, 0);
    EXPECT_EQ(Achievements::progress(s, "secrets").value, 0);
    EXPECT_EQ(Achievements::progress(s, "outfit1").value, 0);
    EXPECT_FALSE(Achievements::is_unlocked(s, "ch1"));
    EXPECT_EQ(Achievements::stored(s), Json::object());
    EXPECT_TRUE(Achievements::sync(s, 5).empty());
    // sync also replaces the malformed record with an empty object.
    EXPECT_EQ(s["achievements"], Json::object());
}

TEST(Achievements, RecordedStaysRecordedAndSyncIsIdempotent) {
    Json s = state_with({{"raft_hits", 0}});
    EXPECT_EQ(Achievements::sync(s, 10), (std::vector<std::string>{"raft"}));
    // The second call finds "raft" recorded, so it returns nothing and keeps the time 10 instead
    // of writing 20.
    EXPECT_TRUE(Achievements::sync(s, 20).empty());
    s["raft_hits"] = 4;
    EXPECT_TRUE(Achievements::is_unlocked(s, "raft"));
    EXPECT_EQ(s["achievements"]["raft"], 10);
    EXPECT_EQ(Achievements::count_unlocked(s), 1);
    // Only ids that are real achievements count, so "bogus" is left out and the result is 1.
    EXPECT_EQ(Achievements::count_unlocked(state_with({{"achievements", {{"ch1", 1}, {"bogus", 2}}}})), 1);
}
