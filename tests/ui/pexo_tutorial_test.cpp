// The party-kind tutorial card over a game scene with the running services: which kind's card the
// game opens and when, its wait behind scripted sequences, dialogues and minigames, what closing and
// skipping record and give back, the replay from the settings, the frame animation, the layout and the
// kept picture of the paused world beneath it.

#include "ui/pexo_tutorial.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "../game/party_fixture.h"
#include "core/services.h"
#include "core/tutorials.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "engine/os.h"
#include "engine/ui/cached_control.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/texture_rect.h"
#include "game/dialogue_system.h"
#include "game/minigame_panel.h"
#include "ui/settings_panel.h"
#include "ui/tap_button.h"
#include "ui/ui_manager.h"
#include "ui_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl_context().ok());
        Control::set_viewport_size({1280, 720});
        Gui::reset();
        run_svc = std::make_unique<RunningServices>("pexo_tut_");
        services = run_svc->services.get();
        services->loc.set_language("de");
        PexoTutorial::install();
    }
    void TearDown() override {
        scene.reset();
        run_svc.reset();
        SettingsPanel::tutorial_opener() = nullptr;
        Os::clear_forced_features();
        Os::set_safe_area({});
        Control::set_viewport_size({1280, 720});
        Gui::detach();
        Gui::reset();
    }
    void start(Json state = Json::object()) {
        scene = std::make_unique<PartyScene>(flat(), Json::array({spawn_at(300, 640)}), std::move(state));
        PexoTutorial::bind(*scene->game);
        scene->input.bind_ui_defaults();
        Gui::attach(scene->input, scene->tree);
    }
    void run(float seconds) { scene->step(static_cast<int>(std::lround(seconds * 60.0f))); }
    void key(SDL_Scancode k) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = k;
            scene->input.handle_event(e);
            scene->step();
        }
    }
    void see(std::initializer_list<const char*> kinds) {
        Json list = Json::array();
        for (const char* k : kinds)
            list.push_back(k);
        services->saves.set_setting("tutorials_seen", list);
    }
    bool seen(const char* k) { return Tutorials::seen(services->saves, k); }
    PexoTutorial* card() { return PexoTutorial::current(); }
    Game& game() { return *scene->game; }
    UIManager& hud() { return *scene->hud; }

    std::unique_ptr<RunningServices> run_svc;
    Services* services = nullptr;
    std::unique_ptr<PartyScene> scene;
};

} // namespace

TEST_F(TutorialTest, FirstSecondOfFreePlayOpensTheControlledKindsCardOnce) {
    start({{"unlocked", {"orig", "tech"}}});
    run(0.9f);
    EXPECT_EQ(card(), nullptr);
    run(0.2f);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->kind, "orig");
    EXPECT_EQ(card()->tag->text(), "Neu im Team!");
    EXPECT_NE(card()->skip_button, nullptr);
    EXPECT_EQ(card()->main_button->text(), "Los geht's!");
    EXPECT_TRUE(scene->tree.paused);
    EXPECT_TRUE(game().tutorial);
    // The accept key presses the focused main button; the game runs on.
    run(0.1f);
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(card(), nullptr);
    EXPECT_FALSE(scene->tree.paused);
    EXPECT_TRUE(seen("orig"));
    // Then the first unseen member in party order, though orig is still controlled.
    run(1.1f);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->kind, "tech");
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(card(), nullptr);
    EXPECT_FALSE(hud().pause_shown()) << "the key that closes a card opens no pause menu";
    run(2);
    EXPECT_EQ(card(), nullptr) << "every member's card was seen";
}

TEST_F(TutorialTest, CardsWaitBehindScriptedSequencesDialoguesAndMinigames) {
    start();
    struct Hold {
        const char* name;
        std::function<void()> on, off;
    };
    auto mg = std::make_shared<std::unique_ptr<FakeMinigame>>();
    const Hold holds[] = {
        {"cutscene", [&] { game().cutscene = true; }, [&] { game().cutscene = false; }},
        {"dialogue",
         [&] {
             game().dialogue->start({{"Pexo", "Hallo!", {}}});
         },
         [&] { game().dialogue->skip(); }},
        {"minigame",
         [&] {
             auto m = std::make_unique<FakeMinigame>();
             game().minigame = m->handle();
             hud().add_child(std::move(m));
         },
         [&] {
             if (Node* m = game().minigame.get()) m->queue_free();
             game().minigame.reset();
         }},
    };
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.name);
        run(0.8f);
        h.on();
        run(3);
        EXPECT_EQ(card(), nullptr);
        h.off();
        // The wait starts again from nothing.
        run(0.9f);
        EXPECT_EQ(card(), nullptr);
        run(0.2f);
        ASSERT_NE(card(), nullptr);
        EXPECT_EQ(card()->kind, "orig");
        card()->close();
        scene->step();
        see({});
    }
}

TEST_F(TutorialTest, SkippingMarksEveryKindSoLaterMembersGetNoCard) {
    start();
    run(1.1f);
    ASSERT_NE(card(), nullptr);
    card()->skip_button->pressed.emit();
    scene->step();
    EXPECT_EQ(card(), nullptr);
    for (std::string_view k : Tutorials::KINDS)
        EXPECT_TRUE(Tutorials::seen(services->saves, k)) << k;
    game().make_pexo("chaos", {400, 640});
    run(2);
    EXPECT_EQ(card(), nullptr);
    // What the settings file holds after a fresh read.
    services->saves.flush();
    services->saves.load_settings();
    EXPECT_TRUE(seen("power"));
}

TEST_F(TutorialTest, ReplayFromThePauseMenuClosesBackIntoIt) {
    see({"orig"});
    start({{"unlocked", {"orig", "sport"}}});
    see({"orig", "sport"});
    scene->step();
    hud().open_pause();
    hud().pause_rows["Einstellungen"]->pressed.emit();
    scene->step();
    hud().settings->tutorials->pressed.emit();
    auto* pick = dynamic_cast<TapButton*>(hud().settings->find_child("tut_sport", true));
    ASSERT_NE(pick, nullptr);
    pick->pressed.emit();
    scene->step();
    ASSERT_NE(card(), nullptr);
    EXPECT_TRUE(card()->forced);
    EXPECT_EQ(card()->tag->text(), "Pexo-Tutorial");
    EXPECT_EQ(card()->main_button->text(), "Schließen");
    EXPECT_EQ(card()->skip_button, nullptr);
    // Escape and the back key close only the card.
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(hud().shown_panel(), "settings");
    EXPECT_TRUE(scene->tree.paused);
    pick = dynamic_cast<TapButton*>(hud().settings->find_child("tut_sport", true));
    pick->pressed.emit();
    scene->step();
    scene->actions.back();
    scene->step();
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(hud().shown_panel(), "settings");
    EXPECT_TRUE(scene->tree.paused);
}

TEST_F(TutorialTest, FramesCycleWhileThePauseHoldsTheGame) {
    start();
    PexoTutorial* c = PexoTutorial::open(game(), "tech", true);
    scene->step();
    // Frames that exist, in order; "repair" shows twice.
    std::vector<std::shared_ptr<Texture>> want;
    for (const char* f : {"idle0", "repair", "repair", "happy"})
        want.push_back(Texture::load(std::string("assets/chars/tech/") + f + ".png"));
    ASSERT_EQ(c->frames.size(), 4u);
    EXPECT_TRUE(scene->tree.paused);
    EXPECT_EQ(c->anim->texture, want[0]);
    for (size_t i = 1; i <= 4; ++i) {
        run(PexoTutorial::FRAME_TIME);
        EXPECT_EQ(c->anim->texture, want[i % 4]) << "after " << i << " frame times";
    }
    c->close();
    c->close();
    scene->step();
    EXPECT_EQ(card(), nullptr);
    EXPECT_FALSE(scene->tree.paused) << "a replay opened in play gives the game back";
    EXPECT_TRUE(seen("tech")) << "a replay marks its kind too";
}

TEST_F(TutorialTest, CardIsCentredInTheSafeAreaAndAtMost1000Wide) {
    Os::force_feature("mobile");
    Os::set_safe_area({90, 0, 0, 0});
    start();
    see({"orig"});
    struct Case {
        Vec2 viewport;
        float width;
    };
    for (const Case& c :
         {Case{{1280, 720}, 1000}, Case{{960, 720}, 960 - 90 - 16 - 32}, Case{{1600, 720}, 1000}}) {
        SCOPED_TRACE(c.viewport.x);
        Control::set_viewport_size(c.viewport);
        PexoTutorial* t = PexoTutorial::open(game(), "mini", false);
        run(0.5f); // past the pop-in
        Rect2 r = t->card->get_global_rect();
        EXPECT_NEAR(r.size.x, c.width, 0.5f);
        float area_l = 90, area_r = c.viewport.x - 16;
        EXPECT_NEAR(r.pos.x - area_l, area_r - r.end().x, 0.5f);
        EXPECT_NEAR(r.pos.y - 10, c.viewport.y - 10 - r.end().y, 0.5f);
        t->close();
        scene->step();
    }
}

namespace {

// One frame of the tree drawn into a picture of `scale` pixels per unit.
std::vector<uint8_t> draw_frame(Tree& tree, Renderer& r, float scale = 1.0f) {
    RenderTarget target(int(1280 * scale), int(720 * scale));
    Canvas canvas;
    canvas.begin(target, scale);
    canvas.clear(r.clear_color);
    r.draw_tree(tree, canvas);
    canvas.end();
    return canvas.read_pixels(0, 0, target.width(), target.height());
}

// Pixels whose colour differs by more than `slack` in a channel.
size_t differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int slack = 0) {
    size_t n = a.size() == b.size() ? 0 : a.size() + b.size();
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        for (size_t k = i; k < i + 3; ++k)
            if (std::abs(int(a[k]) - int(b[k])) > slack) {
                ++n;
                break;
            }
    return n;
}

} // namespace

// The paused world beneath the card is drawn once and shown from its picture: it looks as drawn
// afresh, it is drawn again when something moves it, the window's size or the language changes, and
// the card closing gives the world back to drawing every frame.
TEST_F(TutorialTest, PausedWorldBeneathTheCardIsKeptAndLooksAsDrawnAfresh) {
    start({{"unlocked", {"orig", "tech"}}});
    run(1.1f);
    ASSERT_NE(card(), nullptr);
    run(0.5f); // past the pop-in
    Renderer kept, fresh;
    fresh.draw_everything = true;
    auto same = [&](float scale = 1.0f) {
        std::vector<uint8_t> a = draw_frame(scene->tree, kept, scale);
        return differing(a, draw_frame(scene->tree, fresh, scale));
    };
    EXPECT_EQ(same(), 0u);
    EXPECT_GT(kept.kept_layers(), 0) << "the world comes from the kept picture";
    int n = kept.kept_redraws();
    for (int i = 0; i < 40; ++i) {
        scene->step();
        draw_frame(scene->tree, kept);
    }
    EXPECT_EQ(kept.kept_redraws(), n) << "nothing beneath the card changed";

    struct Change {
        const char* what;
        std::function<void()> apply;
        float scale;
    };
    for (const Change& c :
         {Change{"a member moved while paused", [&] { scene->active()->position.x += 40; }, 1},
          Change{"a bigger window", [] {}, 1.25f},
          Change{"the language", [&] { services->loc.set_language("en"); }, 1.25f}}) {
        SCOPED_TRACE(c.what);
        c.apply();
        scene->step();
        EXPECT_EQ(same(c.scale), 0u);
        EXPECT_EQ(kept.kept_redraws(), ++n);
    }

    key(SDL_SCANCODE_RETURN);
    ASSERT_EQ(card(), nullptr);
    run(0.5f);
    EXPECT_EQ(same(1.25f), 0u);
    EXPECT_EQ(kept.kept_layers(), 0) << "the running world is drawn every frame again";
}

// The card is shown from a kept picture with its animation drawn over it: it looks as drawn directly,
// its frames move on without the card being drawn again, and a button taking the focus draws it again.
TEST_F(TutorialTest, CardComesFromAKeptPictureWithItsAnimationOverIt) {
    start();
    PexoTutorial* c = PexoTutorial::open(game(), "tech", false);
    run(0.5f); // past the pop-in
    auto* picture = dynamic_cast<CachedControl*>(c->card->parent());
    ASSERT_NE(picture, nullptr);
    Renderer r;
    std::vector<uint8_t> first = draw_frame(scene->tree, r);
    int n = picture->redraws();
    size_t fi = c->fi;
    for (int i = 0; i < int(PexoTutorial::FRAME_TIME * 60) + 2; ++i) {
        scene->step();
        draw_frame(scene->tree, r);
    }
    EXPECT_NE(c->fi, fi);
    EXPECT_EQ(picture->redraws(), n) << "only the animation changed";
    std::vector<uint8_t> shown = draw_frame(scene->tree, r);
    EXPECT_GT(differing(first, shown), 100u) << "the new frame shows";

    // Drawn directly, out of the picture (the move takes the focus): the same but for rounding.
    c->root->add_child(picture->remove_child(c->card));
    c->main_button->grab_focus();
    EXPECT_EQ(differing(shown, draw_frame(scene->tree, r), 2), 0u);
    picture->add_child(c->root->remove_child(c->card));
    c->main_button->grab_focus();
    draw_frame(scene->tree, r);
    n = picture->redraws();

    c->skip_button->grab_focus();
    scene->step();
    draw_frame(scene->tree, r);
    EXPECT_EQ(picture->redraws(), n + 1);
}
