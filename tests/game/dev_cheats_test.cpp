// Developer mode's work on the real game scene: unlock all, the enemy switch, and what a scene load
// does with the switches and a pending chapter end.
#include "game/dev_cheats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/dev_mode.h"
#include "core/game_manager.h"
#include "core/outfits_data.h"
#include "core/save_manager.h"
#include "engine/os.h"
#include "engine/ui/label.h"
#include "game/character_switcher.h"
#include "game/entity_marker.h"
#include "party_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

std::vector<std::string> flat() {
    std::vector<std::string> rows(6, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    return rows;
}

Json enemies() {
    return Json::array({spawn_at(300, 384),
                        {{"kind", "robot"}, {"id", "r1"}, {"pos", {600, 384}}},
                        {{"kind", "drone"}, {"id", "d1"}, {"pos", {800, 300}}},
                        {{"kind", "crab"}, {"id", "c1"}, {"pos", {1000, 384}}},
                        {{"kind", "turret"}, {"pos", {1200, 384}}}});
}

// A scratch data folder and the user argument "--dev", both undone at the end.
struct DevArgs {
    std::string dir;
    std::vector<std::string> saved = Os::user_args();
    DevArgs() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pexo_dev_XXXXXX").string();
        dir = std::string(mkdtemp(pattern.data())) + "/";
        Os::set_user_args({"--dev"});
    }
    ~DevArgs() {
        Os::set_user_args(saved);
        std::filesystem::remove_all(dir);
    }
};

// Developer mode on over a scratch folder; the scenes made while it lives see it.
struct DevCheats : ::testing::Test {
    DevArgs args;
    SaveManager saves{args.dir};
    GameManager gm{saves};
    Dev dev{saves, gm, nullptr};

    std::vector<Node*> of(PartyScene& s, const char* kind) { return s.game->objects.group(kind); }
};

} // namespace

TEST_F(DevCheats, UnlockAllGivesEveryKindOutfitAndExactly999Coins) {
    struct Case {
        int coins, bonus, spent;
        bool lead;
    };
    for (const Case& c : {Case{1200, 0, 0, true}, Case{3, 10, 5, true}, Case{0, 0, 0, false}}) {
        Json coins = Json::array();
        for (int i = 0; i < c.coins; ++i)
            coins.push_back("c" + std::to_string(i));
        PartyScene s(flat(), Json::array({spawn_at(300, 384)}),
                     {{"unlocked", {"sport", "orig"}},
                      {"active", "orig"},
                      {"coins", coins},
                      {"bonus", c.bonus},
                      {"spent", c.spent}});
        Game& g = *s.game;
        if (!c.lead) g.switcher->index = -1;
        Vec2 lead_at = c.lead ? s.member("orig")->position : Vec2{};
        g.state()["area"] = "elsewhere";

        dev::unlock_all(g);

        EXPECT_EQ(g.wallet(), 999);
        EXPECT_NE(s.hud->coin_l->text().find(" 999 "), std::string::npos) << "the HUD refreshed";
        EXPECT_EQ(g.state()["area"], g.area) << "the game persisted";
        // In party order: the members there first, then the newcomers in kind order.
        EXPECT_EQ(g.state()["unlocked"], Json::array({"orig", "sport", "tech", "power", "mini", "chaos"}));
        Json every = Json::array();
        for (std::string_view id : OutfitsData::ORDER)
            every.push_back(id);
        EXPECT_EQ(g.state()["outfits"], every);
        // Members already there stay first; the new ones join beside the controlled member.
        ASSERT_EQ(g.pexos.size(), 6u);
        EXPECT_EQ(g.pexos[1].first, "sport");
        EXPECT_EQ(g.pexos[2].first, "tech");
        EXPECT_EQ(g.pexos[2].second->position, lead_at + dev::JOIN_OFFSET);
    }
}

TEST_F(DevCheats, EnemiesSwitchOffAndOnAndStayOffAfterALoad) {
    PartyScene s(flat(), enemies());
    dev::set_enemies(dev, *s.game, false);
    EXPECT_FALSE(dev.enemies);
    for (const char* kind : {"robot", "drone", "crab"}) {
        ASSERT_EQ(of(s, kind).size(), 1u) << kind;
        EXPECT_FALSE(of(s, kind)[0]->visible) << kind;
        EXPECT_EQ(of(s, kind)[0]->process_mode, ProcessMode::Disabled) << kind;
    }
    Node* turret = s.game->objects.find("turret");
    ASSERT_TRUE(turret);
    EXPECT_TRUE(turret->visible) << "the turret stays in sight";
    EXPECT_EQ(turret->process_mode, ProcessMode::Disabled);

    dev::set_enemies(dev, *s.game, true);
    EXPECT_TRUE(of(s, "crab")[0]->visible);
    EXPECT_EQ(of(s, "crab")[0]->process_mode, ProcessMode::Inherit);
    EXPECT_EQ(turret->process_mode, ProcessMode::Inherit);

    // A new area with the switch off comes up with its enemies off too.
    dev.enemies = false;
    PartyScene next(flat(), enemies());
    EXPECT_FALSE(of(next, "robot")[0]->visible);
    EXPECT_EQ(next.game->objects.find("turret")->process_mode, ProcessMode::Disabled);
}

TEST_F(DevCheats, ALoadTakesThePendingChapterEndOnce) {
    for (int row : {11, 19, 10}) {
        ASSERT_TRUE(dev.prepare_jump(row));
        PartyScene s(flat(), enemies());
        EXPECT_EQ(dev.pending, "") << row;
        dev.pending = "ch9_end";
        dev::after_load(dev, *s.game);
        EXPECT_EQ(dev.pending, "ch9_end") << "only a known chapter end is taken";
        dev.pending.clear();
    }
}

TEST_F(DevCheats, ALoadDoesNothingOutsideDeveloperMode) {
    dev.enable(false);
    ASSERT_TRUE(dev.prepare_jump(11));
    dev.enemies = false;
    PartyScene s(flat(), enemies());
    EXPECT_TRUE(of(s, "crab")[0]->visible);
    EXPECT_EQ(dev.pending, Dev::CH2_END);
}
