// The café's rules: seeded guests, the serving moves and mistakes, tips, the spawning rule, the end
// of the round, and how the barista is dressed from a state that may be hostile.

#include <gtest/gtest.h>

#include "minigame_fixture.h"
#include "minigames/cafe_game.h"

using namespace pexo;
using namespace pexo::test;

namespace {

class CafeTest : public MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        c = open<CafeGame>([](CafeGame& g) { g.start(8, 7); });
        ASSERT_NE(c, nullptr);
    }
    // A waiting guest with this order at place 0, alone in the café.
    CafeGame::Guest& guest(std::vector<std::string> order, float patience = 20, bool vip = false) {
        CafeGame::Guest g;
        g.order = std::move(order);
        // Stores the order in one fixed sequence however the test wrote it: Kaffee, Croissant
        // becomes Croissant, Kaffee.
        std::sort(g.order.begin(), g.order.end());
        g.patience = g.max = patience;
        g.state = "wait";
        g.vip = vip;
        g.x = c->place_x(0);
        // Replaces the whole list, so a reference from an earlier guest() call must not be used
        // afterwards. The returned one likewise holds only until the list changes.
        c->guests = {g};
        return c->guests.front();
    }
    CafeGame* c = nullptr;
};

TEST_F(CafeTest, ASeedRepeatsTheSameGuests) {
    // Added straight to the scene's tree instead of through open(), so its result would not reach
    // booked or last. It gets the same start arguments as c, which is what makes the guests
    // comparable.
    CafeGame& other = *scene->tree.root()->add<CafeGame>();
    other.start(8, 7);
    run(0.1f);
    for (int i = 0; i < 6; ++i) {
        // Keeps just the newest guest, which then is set to leave so that spawn() can bring
        // another. The range needs at least one guest in the list, since end() - 1 is invalid on
        // an empty one.
        c->guests.erase(c->guests.begin(), c->guests.end() - 1);
        other.guests.erase(other.guests.begin(), other.guests.end() - 1);
        c->guests.front().state = other.guests.front().state = "leave";
        ASSERT_TRUE(c->spawn());
        ASSERT_TRUE(other.spawn());
        EXPECT_EQ(c->guests.back().order, other.guests.back().order);
        EXPECT_EQ(c->guests.back().tex, other.guests.back().tex);
        EXPECT_EQ(c->guests.back().vip, other.guests.back().vip);
    }
}

TEST_F(CafeTest, ATrayServesInAnyOrderAndAnExtraItemIsAMistake) {
    CafeGame::Guest& g = guest({"Kaffee", "Croissant"});
    c->add_item("Croissant");
    c->add_item("Kaffee");
    c->serve(g);
    EXPECT_EQ(c->served, 1);
    EXPECT_EQ(g.state, "leave");
    EXPECT_TRUE(c->tray.empty());

    CafeGame::Guest& h = guest({"Kaffee", "Croissant"});
    for (const char* item : {"Kaffee", "Croissant", "Muffin"})
        c->add_item(item);
    // One item too many spoils the whole tray, though both ordered items are on it. Patience drops
    // from 20 to 16, and no frame runs in between to wear it down further.
    c->serve(h);
    EXPECT_EQ(c->mistakes, 1);
    EXPECT_EQ(h.state, "wait");
    EXPECT_TRUE(c->tray.empty()) << "emptied either way";
    EXPECT_FLOAT_EQ(h.patience, 16);
}

TEST_F(CafeTest, AWrongItemCostsAMistakeAndFourSecondsTheRightOnesServe) {
    // With 3 s of patience the 4 s penalty would give -1, so the lower bound of 0.5 applies.
    CafeGame::Guest& g = guest({"Kakao", "Muffin"}, 3);
    c->give_item(g, "Kaffee");
    EXPECT_EQ(c->mistakes, 1);
    EXPECT_FLOAT_EQ(g.patience, 0.5f) << "never below half a second";
    EXPECT_EQ(g.state, "wait");
    // A correct item that leaves the order incomplete keeps the guest waiting; the serving counts
    // with the last one, here Kakao.
    c->give_item(g, "Muffin");
    EXPECT_EQ(g.state, "wait");
    c->give_item(g, "Kakao");
    EXPECT_EQ(c->served, 1);
}

struct Tip {
    float left;
    bool vip;
    int coins;
};

class CafeTip : public CafeTest, public ::testing::WithParamInterface<Tip> {};

// Of 10 s of patience, 6.1 left tips 2 coins but exactly 6.0 tips 1, so the limit itself no longer
// counts as quick. A VIP doubles either amount, to 4 or 2.
TEST_P(CafeTip, QuickServiceTipsTwoAndVipsDouble) {
    CafeGame::Guest& g = guest({"Kaffee"}, 10, GetParam().vip);
    // Lowered after guest(), which sets patience and max together, so max stays 10 as for a guest
    // who has waited a while.
    g.patience = GetParam().left;
    c->give_item(g, "Kaffee");
    EXPECT_EQ(c->tips, GetParam().coins);
    EXPECT_EQ(c->vips, GetParam().vip ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Tips, CafeTip,
                         ::testing::Values(Tip{6.1f, false, 2}, Tip{6.1f, true, 4}, Tip{6.0f, false, 1},
                                           Tip{2.0f, true, 2}));

TEST_F(CafeTest, TheTrayHoldsFourAndAnEmptyCafeCallsTheNextGuestSoon) {
    // The fifth Muffin is dropped, and so is a different item after it: the limit counts items,
    // not kinds.
    for (int i = 0; i < 5; ++i)
        c->add_item("Muffin");
    EXPECT_EQ(c->tray.size(), CafeGame::TRAY_MAX);
    c->add_item("Tee");
    EXPECT_EQ(c->tray.size(), CafeGame::TRAY_MAX);

    c->guests.clear();
    // With 4 s on the timer no guest would be due within the 63 frames below; one comes because
    // the café is empty.
    c->spawn_timer = 4;
    int before = c->spawned;
    run(1.05f);
    EXPECT_EQ(c->spawned, before + 1);
}

TEST_F(CafeTest, TheRoundEndsOnTheGoalOrTheThirdMistake) {
    // Lowered after the start so that two servings reach it. The result is booked from within
    // give_item, without a frame being run.
    c->goal = 2;
    for (int i = 0; i < 2; ++i) {
        CafeGame::Guest& g = guest({"Kakao"});
        c->give_item(g, "Kakao");
    }
    EXPECT_FALSE(c->running()) << "time was left";
    ASSERT_EQ(booked, 1);
    EXPECT_EQ(last["won"], true);
    EXPECT_EQ(last["served"], 2);
}

TEST_F(CafeTest, GuestsWhoRunOutOfPatienceLeaveAsMistakes) {
    CafeGame::Guest& g = guest({"Kakao"}, 0.5f);
    // Cleared so that the angry mood can come only from the frames below.
    g.mood = "";
    run(0.6f);
    // Read through the list again, because g may no longer be valid after frames have run.
    EXPECT_EQ(c->guests.front().mood, "angry");
    EXPECT_EQ(c->mistakes, 1);
    // Two mistakes are preset, so the next guest to lose patience makes the third.
    c->mistakes = 2;
    guest({"Kakao"}).patience = 0.2f;
    run(0.3f);
    ASSERT_EQ(booked, 1) << "the third mistake ends the round";
    EXPECT_EQ(last["mistakes"], 3);
    EXPECT_EQ(last["won"], false);
}

struct Dress {
    const char* name;
    Json state;
    const char* outfit;
};

// Derives from MinigameTest rather than CafeTest, whose SetUp would open a café before the test
// has put its state in place.
class CafeDress : public MinigameTest, public ::testing::WithParamInterface<Dress> {};

TEST_P(CafeDress, TheBaristaWearsTheBowWhenOwnedElseHerOutfit) {
    // Must come before open(), because the barista's outfit is chosen from the state when the café
    // starts.
    game().state() = GetParam().state;
    CafeGame* c = open<CafeGame>([](CafeGame& g) { g.start(); });
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->outfit, GetParam().outfit);
}

// Owned shows that the bow wins over the outfit being worn. Unknown names an outfit that does not
// exist, and Hostile has a number and an array where a list and a name belong; both fall back to
// klassisch.
INSTANTIATE_TEST_SUITE_P(
    States, CafeDress,
    ::testing::Values(Dress{"Owned", {{"outfits", {"neon", "barista"}}, {"outfit", "neon"}}, "barista"},
                      Dress{"Worn", {{"outfits", {"neon"}}, {"outfit", "neon"}}, "neon"},
                      Dress{"Unknown", {{"outfit", "pyjama"}}, "klassisch"},
                      Dress{"Hostile", {{"outfits", 5}, {"outfit", {1, 2}}}, "klassisch"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
