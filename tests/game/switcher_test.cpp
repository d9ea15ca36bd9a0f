// Switching the controlled member: the order members were made in, the buttons' refusals and
// toasts, and who waits and who follows afterwards.

#include "game/character_switcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/save_manager.h"
#include "core/tutorials.h"
#include "game/companion_ai.h"
#include "party_fixture.h"
#include "ui/ui_manager.h"

using namespace pexo;
using namespace pexo::test;

namespace {

constexpr float FLOOR_Y = 640.0f;

std::vector<std::string> flat() {
    std::vector<std::string> rows(10, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    rows.push_back(std::string(40, '#'));
    return rows;
}

struct Party : PartyScene {
    explicit Party(Json unlocked, const std::string& active = "orig")
        : PartyScene(flat(), Json::array({spawn_at(1200, FLOOR_Y)}),
                     {{"unlocked", std::move(unlocked)}, {"active", active}}) {}
    void tap(const char* action) {
        press(action);
        step();
        release(action);
        step();
    }
    std::string kind() { return active() ? active()->kind : ""; }
    std::string toast() { return hud->last_toast(); }
};

namespace fs = std::filesystem;

// The game run headless from the factory entrance with orig and tech through
// scripts/factory_switch.txt for `frames` frames; the dump, or null.
Json factory_run(int frames) {
    const char* exe = std::getenv("PEXO_EXE");
    if (!exe || !fs::exists(exe)) return nullptr;
    fs::path dir = fs::temp_directory_path() /
                   ("pexo_switch_" + std::to_string(::getpid()) + "_" + std::to_string(frames));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    Json state = {
        {"area", "factory"}, {"spawn", "from_workshop"}, {"unlocked", {"orig", "tech"}}, {"active", "orig"},
        {"story", 5},        {"checkpoint", 0}};
    std::ofstream(dir / "data" / "save.json") << SaveManager::envelope(state);
    // Every tutorial card seen: the cards have their own tests, and these runs play past them.
    std::ofstream(dir / "data" / "settings.json")
        << SaveManager::envelope({{"tutorials_seen", Tutorials::all_seen()}});
    fs::path script = fs::path(PEXO_SOURCE_DIR) / "tests/game/scripts/factory_switch.txt";
    std::string cmd = std::string(exe) + " --headless --scene scenes/game --seed 1 --frames " +
                      std::to_string(frames) + " --input-script " + script.string() + " --data-dir " +
                      (dir / "data").string() + " --dump " + (dir / "dump.json").string() + " > " +
                      (dir / "log.txt").string() + " 2>&1";
    if (std::system(cmd.c_str()) != 0) return nullptr;
    std::ifstream in(dir / "dump.json");
    Json dump = Json::parse(in, nullptr, false);
    fs::remove_all(dir);
    return dump;
}

Json member_of(const Json& dump, const std::string& kind) {
    for (const Json& m : dump["party"])
        if (m["kind"] == kind) return m;
    return nullptr;
}

float x_of(const Json& m) {
    return m["position"][0].get<float>();
}

} // namespace

TEST(Switcher, CyclesInCreationOrderWithJoinersLast) {
    Party s({"mini", "sport", "orig", "tech"});
    s.step();
    // Switching three times and wrapping; a member made mid-visit comes after the others.
    std::vector<std::string> seen{s.kind()};
    for (int i = 0; i < 4; ++i) {
        s.tap("switch");
        seen.push_back(s.kind());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"orig", "tech", "sport", "mini", "orig"}));
    s.game->make_pexo("chaos", {1000, FLOOR_Y});
    EXPECT_FALSE(s.member("chaos")->controlled);
    for (const char* want : {"tech", "sport", "mini", "chaos", "orig"}) {
        s.tap("switch");
        EXPECT_EQ(s.kind(), want);
    }
    // Exactly one member is controlled and drawn on top.
    int controlled = 0;
    for (auto& h : s.game->switcher->pexos) {
        controlled += h->controlled;
        EXPECT_EQ(h->z_index, h->controlled ? 5 : 4);
    }
    EXPECT_EQ(controlled, 1);
}

TEST(Switcher, AloneTheButtonsRefuse) {
    Party s(Json::array({"orig"}));
    s.step();
    s.tap("switch");
    EXPECT_EQ(s.toast(), "Noch keine Kopie da!");
    EXPECT_EQ(s.kind(), "orig");
    s.hud->toast("", false);
    s.tap("command");
    EXPECT_EQ(s.toast(), "Noch keine Kopie da!");
    EXPECT_EQ(s.member("orig")->ai->mode, "follow");
    EXPECT_FALSE(s.game->switcher->switch_next());
}

TEST(Switcher, SwitchLeavesTheOldLeaderWaitingAndCommandTogglesAll) {
    Party s({"orig", "tech", "sport"});
    s.step();
    CompanionAI& orig = *s.member("orig")->ai;
    CompanionAI& tech = *s.member("tech")->ai;
    CompanionAI& sport = *s.member("sport")->ai;
    s.tap("switch");
    EXPECT_EQ(s.kind(), "tech");
    EXPECT_EQ(s.toast(), "Pexo wartet hier.  (Folgen ruft alle)");
    EXPECT_EQ(orig.mode, "wait");
    EXPECT_EQ(tech.mode, "follow");
    EXPECT_EQ(sport.mode, "follow") << "a follower keeps following the new leader";

    // One waiting member is enough to call everyone.
    s.tap("command");
    EXPECT_EQ(s.toast(), "Alle folgen dir!");
    EXPECT_EQ(orig.mode, "follow");
    EXPECT_EQ(sport.mode, "follow");
    s.tap("command");
    EXPECT_EQ(s.toast(), "Die anderen warten hier.");
    EXPECT_EQ(orig.mode, "wait");
    EXPECT_EQ(sport.mode, "wait");
    EXPECT_EQ(tech.mode, "follow") << "the leader's own brain is untouched";
}

TEST(Switcher, PortraitTapAndAreaLoad) {
    Party s({"orig", "tech", "mini"}, "mini");
    s.step();
    // The area load controls the saved kind and leaves the first member waiting.
    EXPECT_EQ(s.kind(), "mini");
    EXPECT_EQ(s.member("orig")->ai->mode, "wait");
    EXPECT_EQ(s.game->switcher->previous(), s.member("orig"));
    CharacterSwitcher& sw = *s.game->switcher;
    sw.set_kind_switch("mini");
    EXPECT_EQ(sw.prev_index, 0) << "a tap on the active portrait does nothing";
    sw.set_kind_switch("chaos");
    EXPECT_EQ(s.kind(), "mini");
    sw.set_kind_switch("tech");
    EXPECT_EQ(s.kind(), "tech");
    EXPECT_EQ(sw.previous(), s.member("mini"));
    EXPECT_EQ(s.member("mini")->ai->mode, "wait");
    // An unknown kind keeps the current member but announces it again.
    sw.set_active_kind("power");
    EXPECT_EQ(s.kind(), "tech");
}

TEST(Switcher, DuringACutsceneASwitchShowsNothingAndNobodyWaits) {
    Party s(Json::array({"orig", "tech"}));
    s.step();
    s.hud->toast("", false);
    s.game->cutscene = true;
    s.game->switcher->switch_next();
    EXPECT_EQ(s.kind(), "tech");
    EXPECT_EQ(s.member("orig")->ai->mode, "follow");
    EXPECT_EQ(s.toast(), "");
}

TEST(SwitcherRun, FactoryFollowSwitchWaitAndCall) {
    struct Case {
        int frames;
        const char* when;
        const char* controlled;
        bool orig_waits;
        float max_gap; // horizontal distance between the two, at most
    };
    // Before the switch tech was stuck at the wide pit and put back behind orig, so it stands past it.
    for (Case c : {Case{830, "after the switch orig waits where it stood", "tech", true, 400},
                   Case{1100, "after command orig followed tech back", "tech", false, 90}}) {
        Json d = factory_run(c.frames);
        ASSERT_TRUE(d.is_object()) << c.when;
        Json orig = member_of(d, "orig"), tech = member_of(d, "tech");
        ASSERT_TRUE(orig.is_object() && tech.is_object());
        EXPECT_EQ(d["hearts"], 3) << c.when << ": nobody fell";
        EXPECT_TRUE(orig["on_floor"].get<bool>() && tech["on_floor"].get<bool>()) << c.when;
        EXPECT_EQ(d["party"][c.controlled == std::string("orig") ? 0 : 1]["controlled"], true) << c.when;
        EXPECT_EQ(orig["waiting"], c.orig_waits) << c.when;
        EXPECT_LE(std::abs(x_of(orig) - x_of(tech)), c.max_gap) << c.when;
        // Past the wide pit (x 2368..2560), which tech cannot jump.
        EXPECT_GT(x_of(tech), 2560.0f) << c.when;
    }
}
