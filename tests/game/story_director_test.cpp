// The story hub in a real game scene: which chapter the interaction chain reaches in which order,
// the lever and warp handlers every chapter shares, the quest marks of the harbour people, and the
// shared helpers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/interactable.h"
#include "game/quest_manager.h"
#include "game/story_director.h"
#include "story_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

struct Hub : PartyScene {
    explicit Hub(Json entities, Json state = Json::object())
        : PartyScene(
              story_rows(),
              [&] {
                  entities.push_back(spawn_at(100, STORY_FLOOR));
                  return entities;
              }(),
              std::move(state)) {
        step(2);
    }
    Interactable* find(const std::string& id) {
        for (auto& [key, h] : game->inters.items)
            if (h && h->id == id) return h.get();
        return nullptr;
    }
    // Hands an interactable to the hub as the action button would.
    void use(const std::string& id) { game->story->interact(*active(), *find(id)); }
    std::string toast() const { return hud->last_toast(); }
};

} // namespace

TEST(StoryDirector, ChainAsksTheChaptersInOrderAndStopsAtTheFirstClaim) {
    Hub s(Json::array({on_floor("lever", "ctl_lever", 900), on_floor("lever", "snow_lever", 1000),
                       on_floor("cracked_wall", "cwall", 1100), on_floor("lever", "lever_cart", 1200)}));
    // Recording chapters claiming what the ownership table gives them.
    struct Owns {
        std::string_view owner, id;
    };
    const std::vector<Owns> owns = {{"Story6", "ctl_lever"}, {"Story5", "snow_lever"}, {"Story2", "cwall"}};
    std::vector<std::string> asked;
    for (StoryDirector::Link& link : s.game->story->links) {
        std::string_view owner = link.owner;
        link.claim = [&, owner](Pexo&, Interactable& it) {
            asked.push_back(std::string(owner));
            for (const Owns& o : owns)
                if (o.owner == owner && o.id == it.id) return true;
            return false;
        };
    }
    struct Case {
        const char* id;
        std::vector<std::string> asked;
    };
    const std::vector<Case> cases = {
        {"ctl_lever", {"StoryCh2", "StoryCh3", "Story6"}},
        {"snow_lever", {"StoryCh2", "StoryCh3", "Story6", "Story5"}},
        {"cwall", {"StoryCh2", "StoryCh3", "Story6", "Story5", "Story3", "Story2"}},
        {"lever_cart", {"StoryCh2", "StoryCh3", "Story6", "Story5", "Story3", "Story2"}},
    };
    for (const Case& c : cases) {
        asked.clear();
        s.use(c.id);
        EXPECT_EQ(asked, c.asked) << c.id;
    }
    // A lever a chapter claimed never reaches the hub's handler; one nobody claims does.
    EXPECT_FALSE(s.game->flag("ctl_lever"));
    EXPECT_FALSE(s.game->flag("snow_lever"));
    EXPECT_TRUE(s.game->flag("lever_cart"));
    EXPECT_TRUE(s.find("lever_cart")->used);
}

TEST(StoryDirector, LeverHandlerSetsTheFlagMarksItUsedAndSaves) {
    Hub s(Json::array({on_floor("lever", "roof_lever2", 900)}));
    s.game->state()["story"] = 0;
    s.use("roof_lever2");
    EXPECT_TRUE(s.game->flag("roof_lever2"));
    EXPECT_TRUE(s.find("roof_lever2")->used);
    EXPECT_EQ(s.game->state()["active"], "orig"); // persisted
}

TEST(StoryDirector, WarpHandlerRefusesBelowItsStepAndTheBossExitUntilTheBossIsDown) {
    Hub s(Json::array({on_floor("warp", "w", 900, {{"to", "factory"}, {"need", 5}}),
                       on_floor("warp", "c", 1000, {{"to", "city"}, {"spawn", "start"}})}),
          {{"story", 2}});
    s.use("w");
    EXPECT_EQ(s.toast(), "Noch nicht: " + QuestManager::text_at(2, s.game->state()));
    EXPECT_FALSE(s.game->leaving);
    s.game->area = "boss";
    s.use("c");
    EXPECT_EQ(s.toast(), "Der Schrottbrummer versperrt den Weg!");
    EXPECT_FALSE(s.game->leaving);
    s.game->set_flag("boss_down");
    s.use("c");
    EXPECT_TRUE(s.game->leaving);
    EXPECT_EQ(s.game->state()["area"], "city");
}

TEST(StoryDirector, HarbourMarksFollowTheQuestStagesAndTheGreetingStep) {
    Json state = {{"story", 16}, {"side", {{"bread", 2}, {"tackle", 1}}}, {"talked", {"fisher", "kid"}}};
    Hub s(Json::array(
              {on_floor("npc", "baker", 900), on_floor("npc", "fisher", 1000), on_floor("npc", "kid", 1100)}),
          state);
    EXPECT_EQ(s.find("baker")->data["mark"], "!"); // not greeted yet
    EXPECT_EQ(s.find("fisher")->data["mark"], "");
    EXPECT_EQ(s.find("kid")->data["mark"], "!"); // quest not taken
    s.game->quest->set_step(17);
    s.game->story->renew_harbour_marks();
    EXPECT_EQ(s.find("baker")->data["mark"], "?");
}

TEST(StoryDirector, SharedHelpers) {
    Hub s(Json::array({on_floor("warp", "a", 900, {{"to", "harbor"}}),
                       on_floor("warp", "b", 1000, {{"to", "city"}}),
                       on_floor("warp", "c", 1500, {{"to", "city"}})}),
          {{"outfits", {"klassisch"}}});
    StoryDirector& hub = *s.game->story;
    EXPECT_FLOAT_EQ(hub._warp_pos("city").x, 1000);
    EXPECT_EQ(hub._warp_pos("labor"), Vec2{});

    // An owned outfit: nothing at all.
    s.game->toast("vorher");
    hub.unlock_outfit("klassisch");
    EXPECT_EQ(s.toast(), "vorher");
    hub.unlock_outfit("mitternacht");
    EXPECT_EQ(s.toast(), "Neues Outfit: Mitternacht!");
    EXPECT_EQ(s.game->state()["outfits"], Json::array({"klassisch", "mitternacht"}));

    // The dog only informs before its quest is taken.
    hub.corgi_found();
    EXPECT_EQ(json_int(s.game->state()["side"], "corgi", 0), 0);

    // A repair holds the world for a second, then calls back.
    bool done = false;
    hub._repair_then([&] { done = true; });
    EXPECT_TRUE(s.game->cutscene);
    s.step(55);
    EXPECT_FALSE(done);
    s.step(10);
    EXPECT_TRUE(done);
    EXPECT_FALSE(s.game->cutscene);
}
