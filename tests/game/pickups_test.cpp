// Checkpoints lit by the controlled member, pickups collected by any member, the coin magnet and the
// wallets.

#include <gtest/gtest.h>

#include "game/checkpoint.h"
#include "game/collectible.h"
#include "game/companion_ai.h"
#include "game/game.h"
#include "game/pexo.h"
#include "game/quest_manager.h"
#include "party_fixture.h"
#include "ui/ui_manager.h"

using namespace pexo;
using namespace pexo::test;

namespace {

std::vector<std::string> flat() {
    std::vector<std::string> rows(6, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    rows.push_back(std::string(40, '#'));
    return rows;
}

Json checkpoint(int id, float x, int min_step = 0) {
    return {{"kind", "checkpoint"}, {"id", id}, {"pos", {x, 384}}, {"min_step", min_step}};
}

Json duo() {
    return {{"unlocked", {"orig", "tech"}}, {"active", "orig"}};
}

// Puts a member at x on the floor and lets the triggers notice.
void walk_to(PartyScene& s, Pexo* p, float x) {
    p->teleport({x, 384});
    s.step(2);
}

} // namespace

TEST(Checkpoints, LightRefillAndSaveByTheirRules) {
    PartyScene s(
        flat(),
        Json::array({spawn_at(100, 384), checkpoint(3, 1000), checkpoint(2, 600), checkpoint(4, 1600, 30)}),
        duo());
    Pexo* p = s.active();
    s.step(2);
    s.game->hearts = 1;
    walk_to(s, p, 1000);
    EXPECT_TRUE(s.game->checkpoints[3]->active);
    EXPECT_EQ(s.game->state()["checkpoint"], 3);
    EXPECT_EQ(s.game->hearts, 3);
    EXPECT_EQ(s.hud->last_toast(), "Checkpoint! Spiel gespeichert.");

    // An unlit lower checkpoint still lights and refills; the state keeps the higher id.
    s.game->hearts = 2;
    walk_to(s, p, 600);
    EXPECT_TRUE(s.game->checkpoints[2]->active);
    EXPECT_EQ(s.game->state()["checkpoint"], 3);
    EXPECT_EQ(s.game->hearts, 3);

    // Lit and not above the state's: nothing at all.
    s.game->hearts = 2;
    s.hud->toast("");
    walk_to(s, p, 100);
    walk_to(s, p, 1000);
    EXPECT_EQ(s.game->hearts, 2);
    EXPECT_EQ(s.hud->last_toast(), "");

    // Below its story step it does nothing; from that step on it lights.
    s.game->quest->step = 29;
    walk_to(s, p, 1600);
    EXPECT_FALSE(s.game->checkpoints[4]->active);
    walk_to(s, p, 1300);
    s.game->quest->step = 30;
    walk_to(s, p, 1600);
    EXPECT_TRUE(s.game->checkpoints[4]->active);
    EXPECT_EQ(s.game->state()["checkpoint"], 4);
}

TEST(Checkpoints, CompanionsRunThroughWithoutLighting) {
    PartyScene s(flat(), Json::array({spawn_at(100, 384), checkpoint(1, 1000)}), duo());
    s.step(2);
    Pexo* c = s.member("tech");
    c->ai->mode = "wait";
    walk_to(s, c, 1000);
    EXPECT_FALSE(s.game->checkpoints[1]->active);
    EXPECT_EQ(s.game->state()["checkpoint"], 0);
}

TEST(Pickups, AnyMemberCollectsOnceAndNothingIsSaved) {
    Json coin = {{"kind", "coin"}, {"id", "c1"}, {"pos", {1000, 352}}};
    Json gear = {{"kind", "gear"}, {"id", "g1"}, {"pos", {1400, 354}}};
    Json secret = {{"kind", "secret"}, {"id", "s1"}, {"pos", {1800, 418}}};
    PartyScene s(flat(), Json::array({spawn_at(100, 384), coin, gear, secret}), duo());
    s.step(2);
    Pexo* c = s.member("tech");
    c->ai->mode = "wait";
    walk_to(s, c, 1000);
    walk_to(s, c, 1400);
    walk_to(s, s.active(), 1800);
    EXPECT_EQ(s.game->state()["coins"], Json::array({"c1"}));
    EXPECT_EQ(s.game->state()["gears"], Json::array({"g1"}));
    EXPECT_EQ(s.game->state()["secrets"], Json::array({"s1"}));
    s.step();
    EXPECT_TRUE(std::all_of(s.game->collectibles.begin(), s.game->collectibles.end(), [](auto& h) {
        return !h;
    })) << "collected pickups are freed";
    // The id is in the list once even if the same id is met again.
    PartyScene again(flat(), Json::array({spawn_at(100, 384), coin}), {{"coins", Json::array()}});
    again.step(2);
    Collectible* p = again.game->collectibles[0].get();
    again.game->collect(*p);
    again.game->collect(*p);
    EXPECT_EQ(again.game->state()["coins"], Json::array({"c1"}));
}

TEST(Pickups, MagnetPullsCoinsWithinItsReach) {
    for (auto [dist, pulled] : {std::pair{200.0f, true}, {240.0f, false}}) {
        // The coin rests at the height of the point 50 px above the feet.
        Json coin = {{"kind", "coin"}, {"id", "c1"}, {"pos", {300 + dist, 384 - 50 - 32}}};
        PartyScene s(flat(), Json::array({spawn_at(300, 384), coin}), {{"upgrades", {"magnet"}}});
        s.step(60);
        bool taken = !s.game->collectibles[0];
        EXPECT_EQ(taken, pulled) << dist;
    }
    Json coin = {{"kind", "coin"}, {"id", "c1"}, {"pos", {500, 302}}};
    PartyScene plain(flat(), Json::array({spawn_at(300, 384), coin}));
    plain.step(60);
    EXPECT_TRUE(plain.game->collectibles[0]) << "no magnet without the upgrade";
}

TEST(Wallets, CountIdsBonusAndSpent) {
    Json ids = Json::array();
    for (int i = 0; i < 12; ++i)
        ids.push_back("c" + std::to_string(i));
    PartyScene s(flat(), Json::array({spawn_at(100, 384)}),
                 {{"coins", ids},
                  {"bonus", 10},
                  {"spent", 5},
                  {"gears", {"g1", "g2"}},
                  {"gear_bonus", 1},
                  {"gears_spent", 3}});
    EXPECT_EQ(s.game->wallet(), 17);
    EXPECT_EQ(s.game->gears_wallet(), 0);
}

// Counters raised past the int range while playing (no adopt in between) neither wrap nor overflow.
TEST(Wallets, ExtremeCountersStayInRange) {
    struct Case {
        Json bonus, spent;
        int want;
    };
    const Case cases[] = {
        {2147483647, -2147483647, 2147483647},
        {-2147483647, 2147483647, -2147483647 - 1},
        {1e300, 0, 2147483647},
        {2147483647, 2147483647, 1},
    };
    for (const Case& c : cases) {
        PartyScene s(flat(), Json::array({spawn_at(100, 384)}),
                     {{"coins", {"c1"}}, {"bonus", c.bonus}, {"spent", c.spent}, {"gears", {"g1"}}});
        s.game->state()["gear_bonus"] = c.bonus;
        s.game->state()["gears_spent"] = c.spent;
        EXPECT_EQ(s.game->wallet(), c.want) << c.bonus << " " << c.spent;
        EXPECT_EQ(s.game->gears_wallet(), c.want) << c.bonus << " " << c.spent;
    }
}
