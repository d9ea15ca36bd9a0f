// The chapter-2 puzzles played by the real party on the shipped levels: in the warehouses the power clone
// pushes the block into the dip onto the first plate, throws the crate up onto the high plate, and
// the tiny clone climbs the steps and crawls through the duct to the quay switch; on the roofs only a
// bomb thrown beyond the lift bridge reaches the barrels, and the party left behind follows over that
// bridge only once it is out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files.h"
#include "game/character_switcher.h"
#include "game/companion_ai.h"
#include "game/game.h"
#include "game/heavy_plate.h"
#include "game/interactable.h"
#include "game/pexo.h"
#include "game/quest_manager.h"
#include "game/story_director.h"
#include "party_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

constexpr float T = 64;
constexpr float FLOOR = 12 * T;

struct Area : PartyScene {
    explicit Area(int story, Json unlocked, const char* active, const char* area = "harbor")
        : PartyScene(rows_of(level(area)), level(area)["entities"],
                     {{"area", area},
                      {"spawn", std::string(area) == "harbor" ? "from_city" : "from_harbor"},
                      {"story", story},
                      {"unlocked", std::move(unlocked)},
                      {"active", active}}) {
        step(5);
    }
    static Json level(const std::string& area) {
        std::optional<std::string> text =
            Files::read_file(std::string(PEXO_SOURCE_DIR) + "/data/" + area + ".json");
        return text ? Json::parse(*text) : Json::object();
    }
    static std::vector<std::string> rows_of(const Json& l) {
        std::vector<std::string> rows;
        for (const Json& r : l["rows"])
            rows.push_back(r.get<std::string>());
        return rows;
    }
    // Every member but the controlled one waits, so only it moves.
    Pexo* alone_at(float x, float y) {
        Pexo* p = active();
        for (auto& [k, h] : game->pexos)
            if (Pexo* m = h.get(); m && m != p) m->place_safe({x - 400, FLOOR});
        p->place_safe({x, y});
        step(5);
        return p;
    }
    // Runs towards x until past it.
    void run_to(float x, int max_ticks, bool hop = false) {
        Pexo* p = active();
        const float dir = x > p->position.x ? 1.0f : -1.0f;
        const char* move = dir > 0 ? "move_right" : "move_left";
        press(move);
        for (int i = 0; i < max_ticks && (x - p->position.x) * dir > 0; ++i) {
            // A fresh press on the ground, held through the rise.
            if (hop && p->on_floor) {
                release("jump");
                step();
                press("jump");
            }
            step();
        }
        release(move);
        release("jump");
        step(10);
    }
    void tap(const char* action) {
        press(action);
        step();
        release(action);
        step();
    }
};

} // namespace

TEST(HarbourRoute, ThePowerClonePushesTheBlockOntoTheFirstPlate) {
    Area s(20, {"orig", "power"}, "power");
    s.alone_at(16.5f * T, FLOOR);
    s.run_to(21 * T, 600);
    s.step(30);
    EXPECT_TRUE(s.game->heavy_plates.find("hp1")->pressed);
    EXPECT_TRUE(s.game->flag("hp1"));
    EXPECT_EQ(s.game->quest->step, 21);
}

TEST(HarbourRoute, ACrateThrownFromTheHallLandsOnTheHighPlate) {
    Area s(22, {"orig", "power"}, "power");
    Pexo* p = s.alone_at(33 * T, FLOOR);
    p->facing = 1;
    s.game->story->interact(*p, *s.game->inters.find("crate1"));
    s.step(5);
    ASSERT_TRUE(p->carrying);
    s.run_to(36.5f * T, 200);
    s.tap("action");
    s.step(120);
    EXPECT_TRUE(s.game->heavy_plates.find("hp2")->pressed);
    EXPECT_EQ(s.game->quest->step, 23);
}

TEST(HarbourRoute, TheTinyCloneClimbsToTheDuctAndReachesTheQuaySwitch) {
    Area s(24, {"orig", "mini"}, "mini");
    Pexo* p = s.alone_at(47 * T, FLOOR);
    s.run_to(58 * T, 900, true);
    // Through the duct over the closed door, out on the switch's ledge.
    EXPECT_GT(p->position.x, 58 * T);
    EXPECT_LT(p->position.y, 9 * T);
    s.step(20);
    Interactable* sw = s.game->inters.find("duct_switch");
    ASSERT_TRUE(sw);
    s.game->story->interact(*p, *sw);
    EXPECT_TRUE(s.game->flag("duct_switch"));
    EXPECT_EQ(s.game->quest->step, 25);
}

TEST(HarbourRoute, TheTinyCloneWhoDropsToTheQuayFirstClimbsBackToTheSwitch) {
    Area s(24, {"orig", "mini"}, "mini");
    Pexo* p = s.alone_at(70 * T, FLOOR);
    s.run_to(61.5f * T, 900, true);
    EXPECT_LT(p->position.y, 9 * T) << "up on the switch's ledge";
    s.step(20);
    s.game->story->interact(*p, *s.game->inters.find("duct_switch"));
    EXPECT_EQ(s.game->quest->step, 25);
}

TEST(HarbourRoute, NobodyTallerGetsPastTheClosedQuayDoor) {
    for (const char* kind : {"orig", "sport"}) {
        Area s(24, {"orig", "sport", "mini"}, kind);
        Pexo* p = s.alone_at(47 * T, FLOOR);
        s.run_to(62 * T, 900, true);
        EXPECT_LT(p->position.x, 59 * T) << kind;
    }
}

TEST(RoofRoute, OnlyABombThrownBeyondTheLiftBridgeToppleTheBarrelsIntoTheGirder) {
    struct Throw {
        float x;
        bool jump;
        bool topples;
    };
    for (const Throw& t :
         {Throw{22.5f * T, false, false}, Throw{22.5f * T, true, false}, Throw{42 * T, false, true}}) {
        SCOPED_TRACE(t.x);
        Area s(31, {"orig", "chaos"}, "chaos", "roof");
        Pexo* p = s.alone_at(t.x, FLOOR);
        p->facing = 1;
        if (t.jump) {
            s.press("jump");
            s.step(20);
        }
        s.tap("action");
        s.release("jump");
        s.step(180);
        EXPECT_EQ(s.game->flag("br2"), t.topples);
        EXPECT_EQ(s.game->quest->step, t.topples ? 32 : 31);
    }
}

TEST(RoofRoute, FollowersLeftBeforeTheLiftBridgeCatchUpOnlyOnceItIsOut) {
    for (bool out : {false, true}) {
        SCOPED_TRACE(out);
        Area s(out ? 31 : 30, {"orig", "chaos"}, "chaos", "roof");
        Pexo* lead = s.active();
        Pexo* orig = s.member("orig");
        ASSERT_TRUE(orig && orig != lead);
        if (out) {
            s.game->set_flag("roof_lever1");
            s.game->show_bridge("br1");
        }
        orig->ai->mode = "follow";
        orig->place_safe({20 * T, FLOOR});
        lead->place_safe({42 * T, FLOOR});
        s.step(240);
        if (out)
            EXPECT_GT(orig->position.x, 37 * T);
        else
            EXPECT_LT(orig->position.x, 23 * T);
    }
}
