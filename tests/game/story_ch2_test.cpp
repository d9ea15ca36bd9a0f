// The morning in the workshop: the montage plays once on arrival and a skip counts as seen, the trail
// scene works with or without the tech member and opens the way, and the factory door refuses only
// while the trail is still to be found.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/gfx/texture.h"
#include "engine/ui/label.h"
#include "game/cutscene_player.h"
#include "game/interactable.h"
#include "game/quest_manager.h"
#include "game/story_ch2.h"
#include "game/story_director.h"
#include "game/story_stage.h"
#include "../engine/ui/ui_fixture.h"
#include "story_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// The workshop at step 1 before anything of the morning happened, with the exit to the factory.
Json morning(Json extra = Json::object()) {
    Json s = {{"story", 1}, {"area", "workshop"}, {"flags", Json::object()}};
    for (auto& [k, v] : extra.items())
        s[k] = v;
    return s;
}

struct Workshop : PartyScene {
    explicit Workshop(Json state)
        : PartyScene(
              story_rows(60),
              Json::array({spawn_at(1700, STORY_FLOOR), on_floor("warp", "out", 2400, {{"to", "factory"}}),
                           on_floor("warp", "yard", 600, {{"to", "harbor"}})}),
              std::move(state)) {
        step(2);
    }
    Interactable* find(const std::string& key) { return game->inters.find(key); }
    Interactable* warp(const std::string& to) {
        for (auto& [key, h] : game->inters.items)
            if (h && h->kind == "warp" && json_str(h->data, "to", "") == to) return h.get();
        return nullptr;
    }
    bool playing() const { return game->cs && game->cs->active; }
    // Taps through the staged lines until they end.
    void tap_through() {
        for (int i = 0; i < 80 && playing(); ++i) {
            press("action");
            step();
            release("action");
            step(2);
        }
    }
};

} // namespace

TEST(StoryCh2, MontageSkippedCountsAsSeenAndNeverReplays) {
    Json saved;
    {
        Workshop s(morning());
        ASSERT_TRUE(s.playing()) << "the montage starts on arrival";
        EXPECT_TRUE(s.game->cutscene);
        StoryStage* stage = s.game->ch2->stage.get();
        ASSERT_NE(stage, nullptr);
        EXPECT_TRUE(stage->active());
        EXPECT_NE(stage->find_actor("power"), nullptr) << "the harbour shot is up";
        // Skipped on its first line: the later shots never open, the stage closes after the end.
        s.game->cs->skip();
        s.step(40);
        EXPECT_FALSE(s.game->cutscene);
        EXPECT_FALSE(stage->active());
        EXPECT_TRUE(s.game->flag("ch2_montage"));
        EXPECT_FALSE(s.game->flag("ch2_trail"));
        EXPECT_EQ(s.hud->hint_l->text(), "Untersuch die Spur hinten an der Tür");
        saved = s.game->state();
    }
    Workshop again(saved);
    again.step(5);
    EXPECT_FALSE(again.playing());
    EXPECT_EQ(again.game->ch2->stage.get(), nullptr);
    // The trail still waits.
    EXPECT_NE(again.find("ch2_trail"), nullptr);
}

TEST(StoryCh2, MontageWithAGameLeadsBackToTheWorkshopsBackDoor) {
    Workshop s(morning());
    const std::vector<CsLine>& lines = s.game->cs->lines;
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[13].who, "Erzählerin");
    EXPECT_EQ(lines[14].emo, "sad");
    ASSERT_TRUE(lines[15].cam.has_value());
    EXPECT_EQ(*lines[15].cam, (Vec2{StoryCh2::TRAIL_X, StoryCh2::CAM_Y}));
    // The gallery's has no game and ends with Chaos-Pexo.
    EXPECT_EQ(StoryCh2::montage_lines(*s.game->ch2->stage.get()).size(), 13u);
    s.tap_through();
    EXPECT_FALSE(s.playing());
    EXPECT_FALSE(s.game->has_cam_override()) << "the camera follows the party again";
    EXPECT_TRUE(s.game->flag("ch2_montage"));
}

// The montage opens a new game: a shot read as its line shows is a stalled frame, so the workshop's
// build reads every picture of it ahead, and only while the montage is still to come.
TEST(StoryCh2, TheMontageShowsOnlyPicturesItsAreaReadAhead) {
    ASSERT_TRUE(gl_context().ok());
    Json state = GameManager::new_state();
    Json m = morning();
    for (auto& [k, v] : m.items())
        state[k] = v;
    {
        // Everything the workshop itself draws, made by an earlier build.
        Workshop seen(morning({{"flags", {{"ch2_montage", true}}}}));
        seen.step(5);
    }
    for (const std::string& p : Game::pictures_for(state, 2))
        Texture::load(p);
    size_t before = Texture::cached_count();
    Workshop s(morning());
    s.tap_through();
    EXPECT_TRUE(s.game->flag("ch2_montage"));
    EXPECT_EQ(Texture::cached_count(), before) << "the montage read a picture as it played";
    state["flags"]["ch2_montage"] = true;
    EXPECT_TRUE(StoryCh2::pictures_due(state).empty());
}

TEST(StoryCh2, TrailSceneWithAndWithoutTheTechMember) {
    struct Case {
        const char* name;
        Json unlocked;
    };
    for (const Case& c : {Case{"orig and tech", {"orig", "tech"}}, Case{"orig alone", {"orig"}}}) {
        SCOPED_TRACE(c.name);
        Workshop s(morning({{"flags", {{"ch2_montage", true}}}, {"unlocked", c.unlocked}}));
        Interactable* trail = s.find("ch2_trail");
        ASSERT_NE(trail, nullptr);
        EXPECT_EQ(trail->kind, "trail");
        EXPECT_FLOAT_EQ(trail->position.x, StoryCh2::TRAIL_X);
        EXPECT_NE(s.game->world->find_child("TrailMarks"), nullptr);
        const Vec2 orig_at = s.member("orig")->position;

        EXPECT_TRUE(s.game->ch2->interact(*s.active(), *trail));
        EXPECT_TRUE(s.playing());
        EXPECT_EQ(s.game->cs->lines.size(), 5u);
        if (Pexo* tech = s.member("tech")) {
            EXPECT_FLOAT_EQ(tech->position.x, StoryCh2::TRAIL_X - 90.0f);
            EXPECT_EQ(tech->facing, 1);
        }
        EXPECT_EQ(s.member("orig")->position, orig_at) << "the party plays where it stands";
        s.tap_through();

        EXPECT_TRUE(s.game->flag("ch2_trail"));
        EXPECT_TRUE(trail->used);
        EXPECT_FALSE(trail->visible);
        EXPECT_EQ(s.game->quest->step, 1);
        EXPECT_EQ(s.game->quest->text(), "Geh mit Technik-Pexo zur Fabrik (Tür rechts)");
        EXPECT_EQ(s.hud->hint_l->text(), "Auf zur Fabrik – Tür rechts!");
        // Used once: a second use plays nothing.
        EXPECT_TRUE(s.game->ch2->interact(*s.active(), *trail));
        EXPECT_FALSE(s.playing());
    }
    // Once found, no trail is placed again.
    Workshop later(morning({{"flags", {{"ch2_montage", true}, {"ch2_trail", true}}}}));
    EXPECT_EQ(later.find("ch2_trail"), nullptr);
    EXPECT_EQ(later.game->world->find_child("TrailMarks"), nullptr);
}

TEST(StoryCh2, FactoryDoorRefusesOnlyAtStepOneInTheWorkshopUntilTheTrailIsFound) {
    struct Case {
        const char* name;
        Json state;
        const char* to;
        bool refused;
    };
    const Json seen = {{"ch2_montage", true}};
    const Json found = {{"ch2_montage", true}, {"ch2_trail", true}};
    const std::vector<Case> cases = {
        {"step 1, trail open", morning({{"flags", seen}}), "factory", true},
        {"step 1, trail found", morning({{"flags", found}}), "factory", false},
        {"a later step", morning({{"flags", seen}, {"story", 2}}), "factory", false},
        {"another warp", morning({{"flags", seen}}), "harbor", false},
        {"another area", morning({{"flags", seen}, {"area", "factory"}}), "factory", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workshop s(c.state);
        Interactable* w = s.warp(c.to);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(s.game->ch2->interact(*s.active(), *w), c.refused);
        if (c.refused) {
            EXPECT_EQ(s.hud->last_toast(), "Erst herausfinden, wohin das Helfer-Gerät verschwunden ist!");
            // Through the whole chain the door stays shut.
            s.game->story->interact(*s.active(), *w);
            EXPECT_FALSE(s.game->leaving);
        }
    }
}
