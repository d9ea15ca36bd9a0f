// The in-game HUD over a real game scene: message timing and replacement, the flash, hearts, the
// mission panel, the party slots and portrait taps, the prompt, the top bar's hiding rule, the
// chapter card, and the English texts.

#include "engine/ui/touch_button.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "../game/party_fixture.h"
#include "core/loc.h"
#include "core/save_manager.h"
#include "engine/gfx/camera_2d.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/translation.h"
#include "game/character_switcher.h"
#include "game/companion_ai.h"
#include "game/interactable.h"
#include "game/interaction_system.h"
#include "game/quest_manager.h"
#include "ui/tap_button.h"
#include "ui_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// A start state that sets nothing but the unlocked kinds. Their order matters, because the party
// slots follow it.
Json unlocked(std::vector<std::string> kinds) {
    return {{"unlocked", kinds}};
}

// Holds one scene at a time. A test may call start() again, which builds the new scene and then
// destroys the old one, so references into the earlier HUD must not be used afterwards.
class HudTest : public ::testing::Test {
protected:
    // The viewport size and the Gui state are static and outlive a test, so both are set here.
    // Screen positions checked below count on 1280 by 720.
    void SetUp() override {
        ASSERT_TRUE(gl_context().ok());
        Control::set_viewport_size({1280, 720});
        Gui::reset();
    }
    // Users go before what they use: the scene first, then Loc, which was built on the save
    // manager, then the save manager itself. The scratch folder is deleted only when nothing can
    // write to it any more.
    void TearDown() override {
        scene.reset();
        loc.reset();
        saves.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
        Gui::detach();
        Gui::reset();
    }
    // The spawn point is appended to the caller's entities, so these must be a JSON array. One
    // step runs before the HUD is handed out, so it has already been through a frame.
    UIManager& start(Json state = Json::object(), Json entities = Json::array()) {
        entities.push_back(spawn_at(300, 640));
        scene = std::make_unique<PartyScene>(flat(), std::move(entities), std::move(state));
        scene->step();
        return *scene->hud;
    }
    // Turns seconds into whole frames at 60 per second: 0.05 becomes 3 and 1.35 becomes 81.
    // Rounding matters, since a product just under 81 would be cut to 80.
    void run(float seconds) { scene->step(static_cast<int>(std::lround(seconds * 60.0f))); }
    // Call this before start(), so that the HUD builds its first texts in English. An ASSERT that
    // fails in here leaves only this helper, not the test that called it.
    void english() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pexo_hud_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // mkdtemp fills in the X's inside pattern, which now holds the real name. dir is set only
        // after that worked, so TearDown has no folder to delete otherwise.
        dir = pattern + "/";
        saves = std::make_unique<SaveManager>(dir);
        saves->load_settings();
        Loc::Options o;
        o.system_language = "en";
        loc = std::make_unique<Loc>(*saves, o);
        loc->set_language("en");
    }
    Game& game() { return *scene->game; }

    // Members die in reverse order, so even without TearDown the scene would go before loc, and
    // loc before saves.
    std::unique_ptr<SaveManager> saves;
    std::unique_ptr<Loc> loc;
    std::unique_ptr<PartyScene> scene;
    std::string dir;
};

// ---- messages ----

TEST_F(HudTest, ToastReplacesAndBumpsOnlyWhenNothingShows) {
    UIManager& hud = start();
    hud.toast("Erste", true);
    // The plain toast replaces the warning within the same frame. Text, timer and colour must all
    // be set anew, or the warning's red would stay on the new message.
    hud.toast("Zweite");
    EXPECT_EQ(hud.last_toast(), "Zweite");
    EXPECT_FLOAT_EQ(hud.toast_t, UIManager::TOAST_TIME);
    EXPECT_EQ(hud.toast_l->get_theme_color("font_color"), (Color{1, 1, 1, 1}))
        << "a warning then a plain toast";
    run(0.05f);
    EXPECT_GT(hud.toast_l->scale.x, 1.0f) << "the first toast bumps";

    // Long enough for the bump to settle, yet the toast is still showing, which the next toast
    // needs: only then does it count as a replacement.
    run(1.0f);
    ASSERT_FLOAT_EQ(hud.toast_l->scale.x, 1.0f);
    hud.toast("Dritte", true);
    run(0.05f);
    EXPECT_FLOAT_EQ(hud.toast_l->scale.x, 1.0f) << "a toast over a showing one does not bump";
    EXPECT_EQ(hud.toast_l->get_theme_color("font_color"), (Color{1, 0.55f, 0.5f}));
    // The replacement starts the full time again although it does not bump.
    EXPECT_NEAR(hud.toast_t, UIManager::TOAST_TIME - 0.05f, 1e-3f);
}

TEST_F(HudTest, ToastAndHintFadeOverTheirLastHalfSecond) {
    UIManager& hud = start();
    hud.toast("Hallo");
    hud.flash_hint("Tipp");
    run(1.0f);
    EXPECT_FLOAT_EQ(hud.toast_l->modulate.a, 1.0f);
    EXPECT_GE(hud.hint_l->modulate.a, 0.5f);
    EXPECT_LE(hud.hint_l->modulate.a, 1.0f);
    // That makes 2.35 s of the toast's 2.6 s. In the last half second alpha is the time left
    // divided by 0.5, so 0.25 / 0.5 = 0.5.
    run(1.35f); // 0.25 s of toast left
    EXPECT_NEAR(hud.toast_l->modulate.a, 0.5f, 0.02f);
    run(0.3f);
    EXPECT_EQ(hud.toast_l->modulate.a, 0.0f);
    EXPECT_GT(hud.hint_l->modulate.a, 0.0f) << "the hint lasts 4 s";
    // 4.05 s have now passed since the hint appeared, so its 4 s are over and hint_t stands near
    // -0.05. Code asking whether a message is over has to test for zero or less, not for zero
    // exactly.
    run(1.4f);
    EXPECT_EQ(hud.hint_l->modulate.a, 0.0f);
    EXPECT_LT(hud.hint_t, 0.0f) << "the timers keep falling";
}

TEST_F(HudTest, MessagesKeepFadingWhileTheGameIsPaused) {
    UIManager& hud = start();
    hud.toast("Hallo");
    hud.flash_screen({0, 0, 0});
    // The HUD has to go on updating in a paused tree. Three seconds outlast both the toast and the
    // flash, so any alpha left over would mean that it stopped.
    scene->tree.paused = true;
    run(3.0f);
    EXPECT_EQ(hud.toast_l->modulate.a, 0.0f);
    EXPECT_EQ(hud.flash->color.a, 0.0f);
}

TEST_F(HudTest, FlashFadesAndFadeOutHoldsBlack) {
    UIManager& hud = start();
    hud.flash_screen({1, 0.15f, 0.3f}, 0.22f);
    EXPECT_FLOAT_EQ(hud.flash->color.a, 0.22f);
    run(0.1f);
    // The flash loses 1.8 alpha per second, which is 0.18 in 0.1 s. Another 0.18 would take the
    // remaining 0.04 below zero, so it has to stop at 0.
    EXPECT_NEAR(hud.flash->color.a, 0.22f - 0.18f, 1e-3f);
    run(0.1f);
    EXPECT_EQ(hud.flash->color.a, 0.0f);
    EXPECT_EQ(hud.root->child(0), hud.flash) << "the flash lies under every other element";

    // Unlike a flash, this one rises and must not fall again: 0.15 s in it is partly dark, and
    // after 0.65 s it is still fully black.
    hud.fade_out();
    run(0.15f);
    EXPECT_GT(hud.flash->color.a, 0.2f);
    EXPECT_LT(hud.flash->color.a, 0.9f);
    run(0.5f);
    EXPECT_EQ(hud.flash->color, (Color{0, 0, 0, 1})) << "black until the scene changes";
}

// ---- top bar ----

TEST_F(HudTest, HeartsFollowDamageAndTheUpgrade) {
    UIManager& hud = start();
    EXPECT_EQ(hud.hearts_ctl->max, 3);
    EXPECT_EQ(hud.hearts_ctl->full, 3);
    // No step runs between the hit and the check, so the damage call itself has to bring the
    // hearts up to date.
    game().damage(*scene->active(), 0.0f, false);
    EXPECT_EQ(hud.hearts_ctl->full, 2);

    UIManager& four = start({{"upgrades", {"heart4"}}});
    EXPECT_EQ(four.hearts_ctl->max, 4);
    EXPECT_EQ(four.hearts_ctl->full, 4);
}

TEST_F(HudTest, HeartOutlineIsTheScaledCurveAroundItsCentre) {
    // The 40 points go once around the curve, so index 10 is a quarter turn and index 20 half of
    // it. Screen y grows downwards: with the scale of 1.15 the dip is at y 16.25, the lower point
    // at 41.55 and the right side at x 38.4.
    std::vector<Vec2> pts = UIManager::Hearts::outline({20, 22});
    ASSERT_EQ(pts.size(), 40u);
    EXPECT_NEAR(pts[0].x, 20.0f, 1e-4f);
    EXPECT_NEAR(pts[0].y, 22.0f - 5.0f * 1.15f, 1e-4f);   // the dip at the top
    EXPECT_NEAR(pts[20].y, 22.0f + 17.0f * 1.15f, 1e-4f); // the point at the bottom
    EXPECT_NEAR(pts[10].x, 20.0f + 16.0f * 1.15f, 1e-4f); // the widest point
}

TEST_F(HudTest, MissionPanelFollowsTheStep) {
    UIManager& hud = start({{"story", 2}});
    EXPECT_EQ(hud.mission_l->text(), game().quest->text());
    EXPECT_EQ(hud.mission_h->text(), "★ " + UIManager::mission_header(2));
    // The panel changes within set_step(), without waiting for a frame.
    game().quest->set_step(5);
    EXPECT_EQ(hud.mission_l->text(), game().quest->text());
    EXPECT_EQ(hud.mission_h->text(), "★ " + UIManager::mission_header(5));
    EXPECT_EQ(UIManager::mission_header(0), "M1 · Ein kleines Missgeschick");
    // Steps outside the range use the nearest valid header, so -3 reads as 0 and 500 as 67. A
    // saved step that is out of range therefore still gets a title.
    EXPECT_EQ(UIManager::mission_header(-3), UIManager::mission_header(0));
    EXPECT_EQ(UIManager::mission_header(500), UIManager::mission_header(67));
}

TEST_F(HudTest, CoinLineShowsBothWalletsAndTheShield) {
    // Coins are counted as collected ids plus the bonus, 2 + 10 = 12, while gears count their ids
    // alone. The snowflake stands for the shield.
    UIManager& hud = start({{"coins", {"c1", "c2"}}, {"bonus", 10}, {"gears", {"g1"}}, {"ice_shield", true}});
    EXPECT_EQ(hud.coin_l->text(), "● 12   ⚙ 1  ❄");
    // Writing to the state tells nobody, so the HUD has to be refreshed by hand.
    game().state()["ice_shield"] = false;
    hud.refresh_all();
    EXPECT_EQ(hud.coin_l->text().find("❄"), std::string::npos);
}

// The slots hold the party without its active member, in party order, and then placeholders. In
// these cases at least two slots show and at most five: one member gives two placeholders, four
// members give three faces and one placeholder, six fill all five slots.
TEST_F(HudTest, SlotsListTheOthersWithPlaceholders) {
    struct Case {
        std::vector<std::string> party;
        // per slot: a kind, "?" for a placeholder, "" for hidden
        std::array<std::string, 5> slots;
        std::array<std::string, 5> names;
    };
    const std::vector<Case> cases{
        {{"orig"}, {"?", "?", "", "", ""}, {"???", "???", "", "", ""}},
        {{"orig", "tech"}, {"tech", "?", "", "", ""}, {"Technik", "???", "", "", ""}},
        {{"orig", "tech", "sport", "power"},
         {"tech", "sport", "power", "?", ""},
         {"Technik", "Sport", "Power", "???", ""}},
        {{"orig", "tech", "sport", "power", "mini"},
         {"tech", "sport", "power", "mini", "?"},
         {"Technik", "Sport", "Power", "Mini", "???"}},
        {{"orig", "tech", "sport", "power", "mini", "chaos"},
         {"tech", "sport", "power", "mini", "chaos"},
         {"Technik", "Sport", "Power", "Mini", "Chaos"}},
    };
    for (const Case& c : cases) {
        UIManager& hud = start(unlocked(c.party));
        std::string label = std::to_string(c.party.size()) + " members";
        EXPECT_EQ(hud.portrait_a->kind, "orig") << label;
        EXPECT_EQ(hud.name_a->text(), "Pexo") << label;
        for (int i = 0; i < 5; ++i) {
            const std::string& want = c.slots[i];
            EXPECT_EQ(hud.slot_p[i]->visible, !want.empty()) << label << " slot " << i;
            EXPECT_EQ(hud.slot_n[i]->visible, !want.empty()) << label << " slot " << i;
            if (want.empty()) continue;
            // A placeholder has an empty kind and a half-transparent black tint. Both have to be
            // reset when a real member takes the slot.
            EXPECT_EQ(hud.slot_p[i]->kind, want == "?" ? "" : want) << label << " slot " << i;
            Color tint = want == "?" ? Color{0, 0, 0, 0.5f} : Color{1, 1, 1, 0.95f};
            EXPECT_EQ(hud.slot_p[i]->tint, tint) << label;
            EXPECT_EQ(hud.slot_n[i]->text(), c.names[i]) << label << " slot " << i;
        }
    }
}

TEST_F(HudTest, WaitBadgeMarksWaitingMembersAndSwitchMovesTheActivePortrait) {
    UIManager& hud = start(unlocked({"orig", "tech", "sport"}));
    // The active member takes no slot, so sport is in slot 1, behind tech. Setting the mode
    // directly needs the refresh below to reach the badge.
    scene->member("sport")->ai->mode = "wait";
    hud.refresh_all();
    EXPECT_FALSE(hud.slot_w[0]->visible);
    EXPECT_TRUE(hud.slot_w[1]->visible);
    EXPECT_FALSE(hud.slot_w[2]->visible) << "the placeholder never waits";

    // The new active member leaves the slots and the old one returns at its place in party order,
    // here slot 0 ahead of sport.
    game().switcher->set_kind_switch("tech");
    scene->step();
    EXPECT_EQ(hud.portrait_a->kind, "tech");
    EXPECT_EQ(hud.quest_portrait->kind, "tech");
    EXPECT_EQ(hud.name_a->text(), "Technik-Pexo");
    EXPECT_EQ(hud.slot_p[0]->kind, "orig");
    EXPECT_EQ(hud.slot_n[0]->text(), "Original");
    EXPECT_GT(hud.portrait_a->scale.x, 1.0f) << "a new face bumps";
}

TEST_F(HudTest, PortraitTapsSwitchOnlyToAnotherMember) {
    UIManager& hud = start(unlocked({"orig", "tech"}));
    // Calls the portrait's handler directly, without a touch, then runs a step and reports who is
    // active. Each check builds on the one before, so a wrong switch would show in the later ones
    // too.
    auto tap = [&](UIManager::Portrait* p) {
        p->tapped(*p);
        scene->step();
        return scene->active()->kind;
    };
    EXPECT_EQ(tap(hud.slot_p[1]), "orig") << "placeholder";
    EXPECT_EQ(tap(hud.portrait_a), "orig") << "active portrait";
    game().cutscene = true;
    EXPECT_EQ(tap(hud.slot_p[0]), "orig") << "scripted sequence";
    game().cutscene = false;
    EXPECT_EQ(tap(hud.slot_p[0]), "tech");
}

TEST_F(HudTest, RefreshWithoutActiveMemberKeepsTheActivePortrait) {
    UIManager& hud = start(unlocked({"orig", "tech"}));
    // Nobody is active at this index. The large portrait must keep its last face, and since there
    // is no one to leave out, the slots list the whole party, orig included.
    game().switcher->index = -1;
    ASSERT_FALSE(game().active_pexo());
    hud.refresh_all();
    EXPECT_EQ(hud.portrait_a->kind, "orig");
    EXPECT_EQ(hud.slot_p[0]->kind, "orig");
    EXPECT_EQ(hud.slot_p[1]->kind, "tech");
}

TEST_F(HudTest, TopBarHidesDuringScriptedSequences) {
    UIManager& hud = start();
    // With an empty list the loops below would check nothing and still pass.
    ASSERT_FALSE(hud.top_nodes.empty());
    game().cutscene = true;
    scene->step();
    for (Control* c : hud.top_nodes)
        EXPECT_FALSE(c->visible);
    EXPECT_TRUE(hud.toast_l->visible);
    game().cutscene = false;
    scene->step();
    for (Control* c : hud.top_nodes)
        EXPECT_TRUE(c->visible);
}

// ---- prompt ----

TEST_F(HudTest, PromptShowsOnlyWithATargetOutsideScriptedSequences) {
    Json lever = {{"kind", "lever"}, {"id", "l1"}, {"pos", {330, 640}}};
    UIManager& hud = start(Json::object(), Json::array({lever}));
    // The lever stands 30 px from the spawn point. The extra steps let the interaction system pick
    // it as its target.
    scene->step(2);
    ASSERT_TRUE(game().interaction->current.get()) << "the lever is in reach";
    EXPECT_TRUE(hud.prompt_l->visible);
    EXPECT_EQ(hud.prompt_l->text(), "▶ AKTION: Schalter umlegen");
    // The prompt hangs from a point 150 px above the object in the world. That point is turned
    // into screen coordinates first, and the offset of 210 to the left is then in screen pixels.
    Vec2 anchor =
        game().camera->world_to_screen(game().interaction->current->global_position() + Vec2{0, -150});
    EXPECT_NEAR(hud.prompt_l->get_position().x, anchor.x - 210, 0.5f);
    EXPECT_NEAR(hud.prompt_l->get_position().y, anchor.y, 0.5f);

    game().cutscene = true;
    scene->step();
    EXPECT_FALSE(hud.prompt_l->visible);
    game().cutscene = false;
    // Far out of reach of the lever, so the target is lost and the prompt must go even though no
    // scripted sequence runs.
    scene->active()->teleport({1500, 640});
    scene->step(3);
    EXPECT_FALSE(hud.prompt_l->visible);
}

TEST_F(HudTest, PromptBesideTheAreaEdgeStaysOnScreen) {
    // The camera cannot scroll past the level's left edge, so an object there sits at the screen's
    // edge; its prompt must not run off it (nor off the right edge in the mirror case).
    Json warp = {{"kind", "warp"}, {"pos", {40, 640}}, {"to", "boss"}, {"label", "Zur Steuerhalle"}};
    UIManager& hud = start(Json::object(), Json::array({warp}));
    scene->active()->teleport({60, 640});
    scene->step(3);
    ASSERT_TRUE(hud.prompt_l->visible);
    // With the usual 210 px offset to the left, a prompt this close to the edge would start at a
    // negative x, so its position has to be limited.
    EXPECT_GE(hud.prompt_l->get_global_rect().pos.x, 0.0f);
    EXPECT_LE(hud.prompt_l->get_global_rect().end().x, 1280.0f);
}

TEST_F(HudTest, PromptStaysClearOfTheTouchButtons) {
    // At the level's right end the object sits under the right-hand buttons, which are drawn over
    // the prompt.
    Json lever = {{"kind", "lever"}, {"id", "l1"}, {"pos", {2500, 640}}};
    UIManager& hud = start(Json::object(), Json::array({lever}));
    // The buttons have to be shown for this test, or there would be nothing to collide with.
    hud.set_controls_visible(true);
    scene->active()->teleport({2470, 640});
    scene->step(3);
    ASSERT_TRUE(hud.prompt_l->visible);
    Rect2 prompt = hud.prompt_l->get_global_rect();
    EXPECT_GE(prompt.pos.x, 0.0f);
    EXPECT_LE(prompt.end().x, 1280.0f);
    int checked = 0;
    for (auto& [key, b] : hud.tbuttons)
        if (b->is_visible_in_tree()) {
            ++checked;
            // Both corners go through to_global, so the tested square is the one on the screen,
            // with any offset or scale of the parents included.
            Vec2 lo = b->to_global({0, 0}), hi = b->to_global({b->diameter, b->diameter});
            EXPECT_FALSE(prompt.intersects(Rect2(lo, hi - lo))) << key;
        }
    // Makes sure that at least one button was really compared.
    EXPECT_GT(checked, 0);
}

TEST_F(HudTest, ArrowKeysInPlayGiveNoBarButtonTheFocus) {
    // The arrows walk and Space jumps; a bar button holding the focus would open the pause box on
    // the next jump.
    UIManager& hud = start(unlocked({"orig", "tech"}));
    for (const char* a : {"ui_right", "ui_left", "ui_down", "ui_up"})
        Gui::feed_action(scene->tree, a);
    EXPECT_EQ(Gui::focused(), nullptr);
    // Nothing has the focus, so accept must not press any button.
    Gui::feed_action(scene->tree, "ui_accept");
    scene->step(2);
    // The box counts as closed both when it was never built and when it exists but is hidden.
    EXPECT_FALSE(hud.pause_box && hud.pause_box->is_visible_in_tree());
}

// ---- chapter card ----

TEST_F(HudTest, ChapterCardTitleAndSummary) {
    struct Case {
        int chapter;
        int rev;
        std::string title;
        std::string want;
    };
    // A title passed in wins. Without one, chapter 3 has its own wording under story_rev 2 but not
    // under 1, and other chapters get the numbered sentence.
    const std::vector<Case> cases{
        {3, 2, "", "Das Untergrund-Labor geschafft!"},
        {3, 1, "", "Kapitel 3 geschafft!"},
        {1, 2, "", "Kapitel 1 geschafft!"},
        {4, 2, "Eigener Titel", "Eigener Titel"},
    };
    for (const Case& c : cases) {
        // Side quests count only at value 3. s1 and s3 have it and s2 stands at 2, which makes 2
        // of 14.
        UIManager& hud = start({{"story_rev", c.rev},
                                {"coins", {"a", "b"}},
                                {"gears", {"g"}},
                                {"side", {{"s1", 3}, {"s2", 2}, {"s3", 3}}}});
        hud.show_complete(c.chapter, c.title);
        scene->step();
        ASSERT_TRUE(hud.complete_box->visible);
        auto* col = hud.complete_box->child(hud.complete_box->child_count() - 1);
        auto* title = dynamic_cast<Label*>(col->child(0));
        auto* summary = dynamic_cast<Label*>(col->child(1));
        ASSERT_TRUE(title && summary);
        EXPECT_EQ(title->text(), c.want) << c.chapter;
        // Only the part before the first blank line is compared, so whatever text follows is left
        // open.
        EXPECT_EQ(summary->text().substr(0, summary->text().find("\n\n")),
                  "Münzen gesammelt: 2\nZahnräder: 1\nNebenaufträge: 2 / 14\nOutfits: 1 / 15");
    }
    // Shown again, the card holds one content only.
    UIManager& hud = start();
    hud.show_complete(1);
    hud.show_complete(2);
    // Counted after a step, when the content of the first call must be gone.
    scene->step();
    EXPECT_EQ(hud.complete_box->child_count(), 1u);
}

TEST_F(HudTest, ContinueHidesTheCard) {
    UIManager& hud = start();
    hud.show_complete(1);
    scene->step();
    Node* col = hud.complete_box->child(0);
    // The column holds the title, the summary and then this button, so the index has to follow any
    // change to that order.
    auto* more = dynamic_cast<Button*>(col->child(2));
    ASSERT_TRUE(more);
    EXPECT_EQ(more->text(), "Weiterspielen");
    more->pressed.emit();
    EXPECT_FALSE(hud.complete_box->visible);
}

// ---- names and language ----

TEST_F(HudTest, ShortNames) {
    // The short name drops the ending "-Pexo". Plain "Pexo" has nothing in front to keep and
    // becomes "Original", and an empty name stays empty.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Technik-Pexo", "Technik"}, {"Pexo", "Original"}, {"Chaos-Pexo", "Chaos"}, {"", ""}};
    for (const auto& [name, want] : cases)
        EXPECT_EQ(UIManager::short_name(name), want) << name;
}

TEST_F(HudTest, EnglishTexts) {
    english();
    UIManager& hud = start(unlocked({"orig", "tech"}),
                           Json::array({Json{{"kind", "lever"}, {"id", "l1"}, {"pos", {330, 640}}}}));
    scene->step(2);
    hud.toast("Alle folgen dir!");
    scene->step();
    // shown_text() is the translated form of a label's text. The prompt and the card title are put
    // together from translated parts, so there text() itself is already English.
    EXPECT_EQ(hud.toast_l->shown_text(), "Everyone follows you!");
    EXPECT_EQ(hud.prompt_l->text(), "▶ ACTION: Flip the switch");
    EXPECT_EQ(hud.slot_n[0]->shown_text(), "Tech");
    EXPECT_EQ(hud.name_a->shown_text(), Loc::t("Pexo"));
    EXPECT_EQ(hud.map_btn->shown_text(), "Map");
    // rfind with position 0 tests for a prefix. The rest of the header is translated and left open
    // here.
    EXPECT_EQ(hud.mission_h->text().rfind("★ M1 · ", 0), 0u);
    hud.show_complete(1);
    scene->step();
    auto* title = dynamic_cast<Label*>(hud.complete_box->child(0)->child(0));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Chapter 1 complete!");

    // Labels shown from code follow a language change.
    loc->set_language("de");
    // The prompt's text was composed in English, so the HUD has to compose it again; the step
    // gives it the chance.
    scene->step();
    EXPECT_EQ(hud.slot_n[0]->shown_text(), "Technik");
    EXPECT_EQ(hud.prompt_l->text(), "▶ AKTION: Schalter umlegen");
}

// A broken translation file once held one 200,000-letter word: wrapping it took longer with every
// letter and ran again on every frame, so the game scene hung. Labels lay out a capped prefix in one
// pass and keep it.
TEST_F(HudTest, ARunawayTranslationDoesNotStallTheScene) {
    const std::string huge(200000, 'W');
    // The lambda refers to the local string, so it must be taken out again before the test ends.
    // Empty texts stay empty, and any other text becomes the huge word.
    Translation::set_translator([&](const std::string& s) { return s.empty() ? s : huge; });
    Translation::language_changed();
    UIManager& hud = start(unlocked({"orig", "tech"}));
    hud.toast("Hallo");
    hud.flash_hint("Tipp");
    run(0.1f);
    RenderTarget target(640, 360);
    Canvas canvas;
    Renderer renderer;
    // Several rounds of drawing and stepping, because a layout repeated on every frame shows only
    // over more than one. Nothing is timed: a stall would show as a test that does not finish.
    for (int i = 0; i < 3; ++i) {
        canvas.begin(target);
        renderer.draw_tree(scene->tree, canvas);
        canvas.end();
        scene->step();
    }
    for (Label* l : {hud.toast_l, hud.hint_l, hud.mission_l}) {
        ASSERT_TRUE(l);
        std::string joined;
        for (const std::string& line : l->lines())
            joined += line;
        // Put together, the lines must give exactly the capped prefix, with no letter lost or
        // doubled at a break. W takes one byte, so bytes and letters count the same.
        EXPECT_EQ(joined, huge.substr(0, Label::MAX_TEXT_BYTES)) << l->name();
    }
    // The translator is global. Left in place it would reach into the next test, through a
    // reference to a string that is gone.
    Translation::set_translator(nullptr);
    Translation::language_changed();
}

} // namespace
