// The contract between a minigame panel and its caller, over a real game scene: one panel at a time
// under the HUD with the scene held, one result however the round ends, nothing when the panel goes
// mid-round, no finger left captured, and nothing of the scene beneath drawn under the field.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/gfx/canvas.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "engine/ui/gui.h"
#include "game/game.h"
#include "minigame_fixture.h"
#include "minigames/basket_game.h"
#include "minigames/cafe_game.h"
#include "minigames/minigames.h"
#include "ui/tap_button.h"
#include "ui/ui_manager.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// open() gives null when the panel is refused, so the second open here must come back null while
// the slot still holds the first panel.
TEST_F(MinigameTest, OneAtATimeOverTheHudWithTheSceneHeld) {
    BasketGame* b = open<BasketGame>([](BasketGame& g) { g.start(20); });
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(game().cutscene);
    EXPECT_EQ(game().minigame.get(), static_cast<Node*>(b));
    EXPECT_EQ(b->parent(), scene->hud);
    EXPECT_EQ(b->index_in_parent(), scene->hud->child_count() - 1) << "over every other HUD element";
    EXPECT_EQ(b->get_size(), (Vec2{1280, 720}));
    EXPECT_STREQ(b->state_name(), "running");

    EXPECT_EQ(open<CafeGame>([](CafeGame& g) { g.start(); }), nullptr);
    EXPECT_EQ(game().minigame.get(), static_cast<Node*>(b));
    // The pause is set on the tree itself. A second later the clock must have lost more than 0.9
    // s; the other 0.1 s is slack for frame steps.
    game().tree()->paused = true;
    run(1.0f);
    EXPECT_LT(b->time_left, BasketGame::TIME - 0.9f) << "the panel runs on while the game is paused";
}

// Three ways to end a round: a call from code, the player's button, and the round's own clock.
enum class Close { Abort, QuitButton, RulesEnd };

class MinigameClose : public MinigameTest, public ::testing::WithParamInterface<Close> {};

TEST_P(MinigameClose, OneResultAndTheCallerResumesAtOnce) {
    CafeGame* c = open<CafeGame>([](CafeGame& g) { g.start(8, 7); });
    ASSERT_NE(c, nullptr);
    // The panel may be gone by the second abort() below, so that call goes through a handle that
    // can be tested instead of the raw pointer.
    Handle<CafeGame> alive = c->handle_as<CafeGame>();
    run(0.5f);
    switch (GetParam()) {
    case Close::Abort:
        c->abort();
        break;
    case Close::QuitButton: {
        // A missing child and a child of another type both give null here, so one assertion covers
        // both.
        auto* quit = dynamic_cast<TapButton*>(c->find_child("QuitButton"));
        ASSERT_NE(quit, nullptr);
        quit->pressed.emit();
        break;
    }
    case Close::RulesEnd:
        // 0.01 s is less than the frame of about 0.0167 s run next, so the clock runs out within
        // that one frame.
        c->time_left = 0.01f;
        run(1.0f / 60.0f);
        break;
    }
    // After abort() or the button no frame has run yet, so the result and the cleared state must
    // come from the ending call itself, not from a later update.
    EXPECT_EQ(booked, 1);
    EXPECT_FALSE(game().cutscene) << "cleared before the frame ends";
    EXPECT_FALSE(game().minigame);
    EXPECT_EQ(last["served"], 0);
    EXPECT_EQ(last["won"], false);
    if (alive) alive->abort();
    EXPECT_EQ(booked, 1) << "a second ending hands back nothing";
    run(1.0f / 60.0f);
    EXPECT_EQ(scene->hud->find_child("Minigame"), nullptr) << "freed at the end of the frame";
}

INSTANTIATE_TEST_SUITE_P(Ways, MinigameClose,
                         ::testing::Values(Close::Abort, Close::QuitButton, Close::RulesEnd));

// A panel opens over the running area, so every picture it draws must come from the area's read-ahead:
// one read on the main thread there is a stalled frame.
TEST_F(MinigameTest, EveryPictureAPanelDrawsIsReadAheadByTheAreaThatOpensIt) {
    Minigames::install();
    for (std::string_view id : Minigames::IDS) {
        std::vector<std::string> pics = minigame_kinds().pictures(id);
        ASSERT_FALSE(pics.empty()) << id;
        // Loading the whole list first fills the cache. The count taken after it can then grow
        // only if opening and starting the panel loads a picture outside the list.
        for (const std::string& p : pics)
            EXPECT_TRUE(Texture::load(p)) << id << ": " << p;
        size_t before = Texture::cached_count();
        MinigameKinds& kinds = minigame_kinds();
        ASSERT_TRUE(open_minigame(
            game(), kinds.make(id), [&kinds](MinigamePanel& m) { kinds.start(m, 20, 7); },
            [](const Json&) {}))
            << id;
        EXPECT_EQ(Texture::cached_count(), before) << id << " read a picture it does not list";
        // A second panel is refused while one is open, so this one is ended and given 0.1 s to go
        // before the next id opens.
        static_cast<MinigamePanel*>(game().minigame.get())->abort();
        run(0.1f);
    }
    // The park opens basketball and the café.
    std::vector<std::string> park = Game::pictures_for({{"area", "park"}}, 2);
    for (std::string_view id : {"basket", "cafe"})
        for (const std::string& p : minigame_kinds().pictures(id))
            EXPECT_NE(std::find(park.begin(), park.end(), p), park.end()) << id << ": " << p;
    // A set drops duplicates: a list of a, b, a would give 2 against 3.
    EXPECT_EQ(std::set<std::string>(park.begin(), park.end()).size(), park.size()) << "read twice";
}

// Freeing the node goes past abort() and the rules of the round, so the slot, the scene hold and
// the finger must all be released by the panel's removal itself.
TEST_F(MinigameTest, FreedMidRoundHandsBackNothingAndLetsGoOfTheFinger) {
    BasketGame* b = open<BasketGame>([](BasketGame& g) { g.start(20); });
    ASSERT_NE(b, nullptr);
    touch(0, {300, 500}, true);
    // Checks that the finger was captured at all; otherwise the last check of this test would
    // prove nothing.
    EXPECT_TRUE(Gui::holds_pointer(0));
    b->queue_free();
    run(1.0f / 60.0f);
    EXPECT_EQ(booked, 0);
    EXPECT_FALSE(game().cutscene);
    EXPECT_FALSE(game().minigame);
    EXPECT_FALSE(Gui::holds_pointer(0));
}

TEST_F(MinigameTest, SuspendDropsTheDragItHeld) {
    BasketGame* b = open<BasketGame>([](BasketGame& g) { g.start(20); });
    ASSERT_NE(b, nullptr);
    touch(0, {300, 500}, true);
    drag(0, {500, 300});
    // The finger is down and has moved, which is a throw but for the release. That release arrives
    // only after the resume and must not complete it.
    scene->input.suspend();
    scene->input.resume();
    touch(0, {500, 300}, false);
    run(0.1f);
    EXPECT_EQ(b->throws, 0) << "a finger held through a suspend throws nothing";
    EXPECT_TRUE(b->running()) << "a suspend does not end the round";
}

} // namespace

namespace {

enum class Key { Back, Pause, Cancel };

class MinigameBackKey : public MinigameTest, public ::testing::WithParamInterface<Key> {};

// Unlike a freed panel, one ended by a key books a result. The same press must not reach the pause
// menu as well, so both the HUD and the tree are checked.
TEST_P(MinigameBackKey, EndsTheRoundAndOpensNoPauseMenu) {
    BasketGame* b = open<BasketGame>([](BasketGame& g) { g.start(20); });
    ASSERT_NE(b, nullptr);
    run(0.2f);
    switch (GetParam()) {
    case Key::Back:
        scene->hud->handle_back(); // what the back request calls on every back handler
        break;
    case Key::Pause:
        scene->press("pause");
        break;
    case Key::Cancel:
        scene->press("ui_cancel");
        break;
    }
    run(0.1f);
    EXPECT_EQ(booked, 1);
    EXPECT_FALSE(game().minigame);
    EXPECT_FALSE(scene->hud->pause_shown());
    EXPECT_FALSE(scene->tree.paused);
}

INSTANTIATE_TEST_SUITE_P(Keys, MinigameBackKey, ::testing::Values(Key::Back, Key::Pause, Key::Cancel));

} // namespace

namespace {

class MinigameCover : public MinigameTest, public ::testing::WithParamInterface<const char*> {};

// Each field paints the whole view, at the usual width and a wide phone's: the picture is the same
// with the world and the HUD beneath it left out, in fewer draw calls.
TEST_P(MinigameCover, TheSceneBeneathIsLeftOutAndThePictureStaysTheSame) {
    for (float w : {1280.0f, 1600.0f}) {
        SCOPED_TRACE(w);
        // Set before the panel is made, so that it is built and opened at this width.
        Control::set_viewport_size({w, 720});
        std::unique_ptr<MinigamePanel> made = Minigames::make(GetParam());
        ASSERT_NE(made, nullptr);
        // Taken before the move below, which leaves made empty.
        MinigamePanel* p = made.get();
        ASSERT_TRUE(open_minigame(game(), std::move(made),
                                  [](MinigamePanel& m) { Minigames::start_default(m); }, {}));
        run(1.0f);
        RenderTarget target(int(w), 720);
        Canvas canvas;
        // Draws the scene as it stands without advancing it, so two calls show the same moment and
        // can differ only through draw_everything.
        auto frame = [&](bool everything, int& calls) {
            Renderer r;
            r.draw_everything = everything;
            canvas.begin(target);
            // Opaque black shows up gaps: a spot the field leaves unpainted stays black when the
            // scene is left out but shows the scene in the full drawing, and the pictures no
            // longer match.
            canvas.clear({0, 0, 0, 1});
            r.draw_tree(scene->tree, canvas);
            canvas.end();
            calls = canvas.draw_calls();
            return canvas.read_pixels(0, 0, target.width(), target.height());
        };
        int covered = 0, all = 0;
        std::vector<uint8_t> a = frame(false, covered), b = frame(true, all);
        EXPECT_TRUE(a == b);
        // Equal pictures would also come out if nothing were skipped; the strictly lower count
        // rules that out.
        EXPECT_LT(covered, all);
        p->abort();
        run(0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, MinigameCover, ::testing::Values("basket", "cafe", "sled", "raft"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
