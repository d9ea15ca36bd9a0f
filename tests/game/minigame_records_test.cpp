// The sled and raft records in the game state: only a win books, only a better one replaces, and a
// state or result holding nonsense never turns into a record.

#include <gtest/gtest.h>

#include <limits>

#include "core/game_manager.h"
#include "game/minigame_records.h"

using namespace pexo;

namespace {

// One row of the table. The keys in before go over a fresh state, result is booked under id, and
// changed is the return value expected from the booking. Only the keys listed in after are
// compared, so a row that cares about a second record has to name it.
struct Booking {
    const char* name;
    const char* id;
    Json before; // keys laid over a fresh state
    Json result;
    Json after; // the keys expected afterwards
    bool changed;
};

class MinigameRecords : public ::testing::TestWithParam<Booking> {};

TEST_P(MinigameRecords, OnlyABetterWinReplacesARecord) {
    const Booking& b = GetParam();
    // Rows with an empty before rely on the defaults set here: 0.0 for a best time and -1 for
    // raft_hits stand for no record yet.
    Json s = GameManager::new_state();
    for (auto& [k, v] : b.before.items())
        s[k] = v;
    // The return value covers the whole booking. In FewerHitsOnASlowerRide the time 17.0 loses to
    // 15.0 but 0 hits beat 2, so one record moves and the answer is true.
    EXPECT_EQ(book_minigame_records(s, b.id, b.result), b.changed);
    for (auto& [k, v] : b.after.items())
        EXPECT_EQ(s[k], v) << k;
}

// Every ordered comparison with NaN is false, so a guard written as time <= 0 would let it
// through. The NotANumberTime row pins that case.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// The lambda turns each row's name into the test's name, so names must be unique and hold no
// spaces or punctuation. Time and hits are separate raft records, hence the rows where one
// improves while the other gets worse.
INSTANTIATE_TEST_SUITE_P(
    Results, MinigameRecords,
    ::testing::Values(
        Booking{"FirstSledWin", "sled", {}, {{"won", true}, {"time", 14.5}}, {{"best_sled", 14.5}}, true},
        Booking{"SlowerSledWinKeeps",
                "sled",
                {{"best_sled", 13.0}},
                {{"won", true}, {"time", 14.5}},
                {{"best_sled", 13.0}},
                false},
        Booking{"FasterSledWinReplaces",
                "sled",
                {{"best_sled", 15.0}},
                {{"won", true}, {"time", 14.5}},
                {{"best_sled", 14.5}},
                true},
        Booking{
            "SledLossBooksNothing", "sled", {}, {{"won", false}, {"time", 9.0}}, {{"best_sled", 0.0}}, false},
        Booking{"FirstRaftWin",
                "raft",
                {},
                {{"won", true}, {"time", 16.0}, {"hits", 2}},
                {{"best_raft", 16.0}, {"raft_hits", 2}},
                true},
        Booking{"FewerHitsOnASlowerRide",
                "raft",
                {{"best_raft", 15.0}, {"raft_hits", 2}},
                {{"won", true}, {"time", 17.0}, {"hits", 0}},
                {{"best_raft", 15.0}, {"raft_hits", 0}},
                true},
        Booking{"MoreHitsOnAFasterRide",
                "raft",
                {{"best_raft", 15.0}, {"raft_hits", 0}},
                {{"won", true}, {"time", 14.0}, {"hits", 2}},
                {{"best_raft", 14.0}, {"raft_hits", 0}},
                true},
        Booking{"RaftLossBooksNothing",
                "raft",
                {},
                {{"won", false}, {"time", 5.0}, {"hits", 3}},
                {{"best_raft", 0.0}, {"raft_hits", -1}},
                false},
        Booking{"NoUsableTime", "sled", {}, {{"won", true}, {"time", -1}}, {{"best_sled", 0.0}}, false},
        Booking{"NotANumberTime", "sled", {}, {{"won", true}, {"time", NaN}}, {{"best_sled", 0.0}}, false},
        Booking{"WonAsText", "sled", {}, {{"won", "yes"}, {"time", 12.0}}, {{"best_sled", 0.0}}, false},
        Booking{"StoredRecordNotANumber",
                "sled",
                {{"best_sled", "fast"}},
                {{"won", true}, {"time", 12.0}},
                {{"best_sled", 12.0}},
                true},
        Booking{"OtherGame", "basket", {}, {{"won", true}, {"time", 12.0}}, {{"best_sled", 0.0}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
