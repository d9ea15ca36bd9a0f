// The HUD's touch controls, pause layer and back handling over a real game scene with the running
// services: the joystick's curve and modes, fingers on several buttons, the buttons' refresh, the
// per-frame visibility rule, the safe area, the back chain and the keys that run it, and suspend.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "../game/party_fixture.h"
#include "core/services.h"
#include "engine/os.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/touch_button.h"
#include "game/character_switcher.h"
#include "game/minigame_panel.h"
#include "ui/joystick.h"
#include "ui/screen_panel.h"
#include "ui/settings_panel.h"
#include "ui/tap_button.h"
#include "ui/ui_manager.h"
#include "ui_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// A stand-in for a later screen's panel: records how the host used it.
struct FakePanel : ScreenPanel {
    // The mode of each open() call in order, so back() is the latest one.
    std::vector<std::string> opened;
    int refreshed = 0;
    void refresh() override { ++refreshed; }
    void open(std::string_view mode) override { opened.emplace_back(mode); }
};

// Two worlds meet here: the services run on svc_tree and svc_input, while the game scene has a
// tree and an input of its own. Touches and keys must therefore go through scene->input. The
// services last for the whole test, but a test may build several scenes one after another.
class HudControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl_context().ok());
        Control::set_viewport_size({1280, 720});
        Gui::reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "pexo_hudc_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern + "/";
        services = std::make_unique<Services>(svc_tree, svc_input, dir);
    }
    void TearDown() override {
        // The scene goes before the services it ran with, and the directory after both. The panel
        // makers, forced features, safe area and Gui state are shared by the whole process, so
        // they are reset here or the next test would inherit them.
        scene.reset();
        services.reset();
        UIManager::panel_makers().clear();
        Os::clear_forced_features();
        Os::set_safe_area({});
        std::filesystem::remove_all(dir);
        Gui::detach();
        Gui::reset();
    }
    UIManager& start(Json state = Json::object()) {
        // Assigning builds the new scene before the old one is destroyed. Tests that start twice
        // call scene.reset() first, so that two scenes do not exist side by side.
        scene = std::make_unique<PartyScene>(flat(), Json::array({spawn_at(300, 640)}), std::move(state));
        scene->input.bind_ui_defaults();
        // One step runs before the HUD is handed out, so tests begin after a first frame.
        scene->step();
        return hud();
    }
    // The cast is unchecked and relies on the scene's HUD being a UIManager. The reference ends
    // with the scene, so a new start() needs a new one.
    UIManager& hud() { return *static_cast<UIManager*>(scene->game->hud); }
    Game& game() { return *scene->game; }
    InputManager& actions() { return scene->actions; }
    void touch(int finger, TouchPhase phase, Vec2 at) { scene->input.inject_touch(finger, phase, at); }
    // The middle is given in the button's own coordinates and to_global turns it into a screen
    // point, so tests still hit the button after a layout change.
    Vec2 centre_of(TouchButton* b) { return b->to_global({b->diameter / 2, b->diameter / 2}); }
    // One full tap: press, step, release, step. A key that toggles the pause menu must act once
    // over both steps, not twice.
    void key(SDL_Scancode k) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = k;
            scene->input.handle_event(e);
            scene->step();
        }
    }
    // Registers fake panels for the makers of later screens.
    std::map<std::string, FakePanel*> fake_panels() {
        // The makers share ownership of this map, so it is still there when they run, long after
        // this function has returned. It fills up only as panels are made.
        auto made = std::make_shared<std::map<std::string, FakePanel*>>();
        for (const char* name : {"quest_log", "world_map", "outfits", "dev_menu"}) {
            std::string n = name;
            // Makers have to be registered before start(), because the HUD decides which panels it
            // can offer when it is built. The raw pointer kept in the map owns nothing; the panel
            // belongs to whoever called the maker.
            UIManager::panel_makers()[n] = [made, n](UIManager&) {
                auto p = std::make_unique<FakePanel>();
                p->set_name(n);
                (*made)[n] = p.get();
                return p;
            };
        }
        made_ = made;
        return {};
    }
    // Null until fake_panels() has run and the maker for this name was called. Asking count()
    // first keeps operator[] from adding an empty entry.
    FakePanel* made(const std::string& n) { return made_ && made_->count(n) ? (*made_)[n] : nullptr; }

    // Members are destroyed from last to first. The services are built on svc_tree and svc_input
    // and so must stay declared below them, and the scene below the services.
    Tree svc_tree;
    Input svc_input;
    std::string dir;
    std::unique_ptr<Services> services;
    std::unique_ptr<PartyScene> scene;
    std::shared_ptr<std::map<std::string, FakePanel*>> made_;
};

// ---- the joystick ----

struct StickCase {
    const char* name;
    float share;   // of the radius
    float degrees; // 0 right, 90 down
    float axis, axis_y;
};

// Needs no scene: the stick is fed points directly and writes its result into an InputManager.
class JoystickCurve : public ::testing::TestWithParam<StickCase> {};

TEST_P(JoystickCurve, DeadZoneFullPointAndAxisCone) {
    const StickCase& c = GetParam();
    Input input;
    InputManager in(input);
    TouchJoystick j(&in);
    j.radius = 100;
    float a = c.degrees * static_cast<float>(M_PI) / 180.0f;
    // Turns angle and share into an offset from the stick's middle. With a radius of 100, 0.405 at
    // 0 degrees becomes (40.5, 0); since y points down, -90 degrees is a push up.
    j.update_point(Vec2{std::cos(a), std::sin(a)} * (c.share * 100));
    EXPECT_NEAR(in.touch_axis, c.axis, 1e-3f);
    EXPECT_NEAR(in.touch_axis_y, c.axis_y, 1e-3f);
}

// The push counts from 0.16 of the radius and is full at 0.65, so 0.405 gives (0.405 - 0.16) /
// (0.65 - 0.16) = 0.5. At -70 degrees the sideways part, cos 70 = 0.342, is dropped to 0 while the
// upward part stays at sin 70 = 0.9397. At 45 degrees both parts remain.
INSTANTIATE_TEST_SUITE_P(
    Pushes, JoystickCurve,
    ::testing::Values(StickCase{"inside_dead_zone", 0.16f, 0, 0, 0}, StickCase{"full_right", 0.65f, 0, 1, 0},
                      StickCase{"full_left", 0.9f, 180, -1, 0}, StickCase{"past_the_rim", 3.0f, 0, 1, 0},
                      StickCase{"half_way", 0.405f, 0, 0.5f, 0}, StickCase{"straight_up", 1.0f, -90, 0, -1},
                      StickCase{"near_vertical", 1.0f, -70, 0, -0.9397f},
                      StickCase{"diagonal", 1.0f, 45, 0.7071f, 0.7071f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudControlsTest, FixedStickIgnoresFarTouchesFloatingStickFollowsTheFinger) {
    // Setting 1 means the fixed stick, 0 the floating one.
    services->saves.set_setting("joystick", 1);
    UIManager& h = start();
    TouchJoystick* j = h.joystick;
    Vec2 home = j->home;
    // The square reaches 3r / 2 = 1.5 r to each side of home, so 1.6 r just misses it and no
    // finger is taken (idx stays -1).
    touch(0, TouchPhase::down, home + Vec2{1.6f * j->radius, 0}); // outside the 3r square
    EXPECT_EQ(j->idx, -1);
    touch(0, TouchPhase::up, home);
    touch(0, TouchPhase::down, home + Vec2{j->radius, 0});
    EXPECT_EQ(j->idx, 0);
    EXPECT_EQ(j->position, home);
    // One radius is beyond the 0.65 where the push is full, hence exactly 1.
    EXPECT_FLOAT_EQ(actions().touch_axis, 1.0f);
    touch(0, TouchPhase::up, home);
    EXPECT_FLOAT_EQ(actions().touch_axis, 0.0f);

    // The mode changes on the running HUD, with no new start().
    services->saves.set_setting("joystick", 0);
    ASSERT_TRUE(j->floating);
    Vec2 land{200, 500};
    touch(1, TouchPhase::down, land);
    EXPECT_EQ(j->position, land);
    touch(1, TouchPhase::move, land + Vec2{3 * j->radius, 0});
    // The stick is dragged along so that the finger is at most 1.6 r away. With a radius of 105
    // the finger is at 200 + 315 = 515 and the stick at 200 + 1.4 * 105 = 347.
    EXPECT_NEAR(j->position.x, land.x + (3 - 1.6f) * j->radius, 0.01f); // trails at 1.6 r
    touch(2, TouchPhase::down, land); // a second finger in the zone changes nothing
    EXPECT_EQ(j->idx, 1);
    touch(1, TouchPhase::up, land);
    EXPECT_EQ(j->position, j->home);
    touch(1, TouchPhase::down, {900, 100}); // outside the floating zone
    EXPECT_EQ(j->idx, -1);
}

TEST_F(HudControlsTest, ControlSizeAndJoystickModeApplyAtOnceEvenUnderThePauseMenu) {
    UIManager& h = start();
    h.open_pause();
    h.settings->show();
    scene->step();
    struct Case {
        size_t option;
        float scale, radius;
    };
    // The radius is 105 times the scale: 105 * 1.2 = 126 and 105 * 0.85 = 89.25. No step runs
    // between the click and the checks, so the change cannot wait for the next frame.
    for (const Case& c : {Case{2, 1.2f, 126}, Case{0, 0.85f, 89.25f}, Case{1, 1.0f, 105}}) {
        h.settings->options["control_size"][c.option]->pressed.emit();
        EXPECT_FLOAT_EQ(h.tbuttons["jump"]->scale.x, c.scale);
        EXPECT_FLOAT_EQ(h.joystick->radius, c.radius);
    }
    h.settings->options["joystick"][1]->pressed.emit();
    EXPECT_FALSE(h.joystick->floating);
    // A fixed stick listens in a square of 3 radii, measured with the radius of the size chosen
    // last.
    EXPECT_FLOAT_EQ(h.joystick->zone.size.x, 3 * h.joystick->radius);
}

// ---- the buttons ----

TEST_F(HudControlsTest, TwoFingersHoldTwoButtonsAndOnlyATouchThatStartsOnOnePresses) {
    UIManager& h = start();
    TouchButton* jump = h.tbuttons["jump"];
    TouchButton* act = h.tbuttons["action"];
    touch(0, TouchPhase::down, centre_of(jump));
    touch(1, TouchPhase::down, centre_of(act));
    EXPECT_TRUE(actions().pressed("jump"));
    EXPECT_TRUE(actions().pressed("action"));
    touch(0, TouchPhase::up, centre_of(jump));
    // Each button follows its own finger, so lifting one must leave the other button held.
    EXPECT_FALSE(actions().pressed("jump"));
    EXPECT_TRUE(actions().pressed("action"));
    touch(1, TouchPhase::move, centre_of(jump)); // slides off the action button onto jump
    EXPECT_FALSE(actions().pressed("action"));
    EXPECT_FALSE(actions().pressed("jump"));
    touch(1, TouchPhase::up, centre_of(jump));
    // A mouse copy of a touch presses nothing.
    scene->input.touch.emit(TouchEvent{3, TouchPhase::down, centre_of(jump), true});
    EXPECT_FALSE(actions().pressed("jump"));
}

TEST_F(HudControlsTest, ButtonsFollowTheParty) {
    // With a party of one there is nobody to switch to or command: both buttons are dimmed but
    // stay, while the ride button is hidden for want of the scooter flag.
    UIManager& h = start({{"unlocked", {"orig"}}});
    EXPECT_FLOAT_EQ(h.tbuttons["switch"]->modulate.a, UIManager::DIM);
    EXPECT_FLOAT_EQ(h.tbuttons["command"]->modulate.a, UIManager::DIM);
    EXPECT_FALSE(h.switch_face->visible);
    EXPECT_FALSE(h.tbuttons["ride"]->visible);
    EXPECT_EQ(h.cmd_label->text(), "Folgen");

    // This destroys the HUD behind h, so only the new reference may be used from here on.
    scene.reset();
    UIManager& two = start({{"unlocked", {"orig", "tech"}}, {"flags", {{"scooter", true}}}});
    EXPECT_FLOAT_EQ(two.tbuttons["switch"]->modulate.a, 1.0f);
    EXPECT_EQ(two.switch_face->kind, "tech");
    EXPECT_EQ(two.cmd_label->text(), "Warten");
    EXPECT_TRUE(two.tbuttons["ride"]->visible);
    game().switcher->set_kind_switch("tech");
    // Applies the switch at once, without waiting for a frame. The face shows the member a press
    // would switch to, so it turns from tech to orig.
    two.refresh_all();
    EXPECT_FLOAT_EQ(two.tbuttons["ride"]->modulate.a, UIManager::DIM); // only orig rides
    EXPECT_EQ(two.switch_face->kind, "orig");
}

// ---- visibility ----

TEST_F(HudControlsTest, TheFrameRuleDecidesWhatShows) {
    UIManager& h = start();
    // The first top node stands for the whole top bar.
    auto bar = [&] { return h.top_nodes.front()->visible; };
    EXPECT_TRUE(h.controls_visible());
    game().cutscene = true;
    h.set_controls_visible(true); // a direct call lasts until the rule disagrees
    scene->step();
    EXPECT_FALSE(h.controls_visible());
    EXPECT_FALSE(bar());
    game().cutscene = false;
    scene->step();
    EXPECT_TRUE(h.controls_visible());
    EXPECT_TRUE(bar());
    // A cutscene hides the bar and the controls. The pause menu and the chapter card hide the
    // controls only, which is why the bar is expected to stay from here on.
    h.open_pause();
    scene->step();
    EXPECT_FALSE(h.controls_visible());
    EXPECT_TRUE(bar());
    h.close_pause();
    h.show_complete(1);
    scene->step();
    EXPECT_FALSE(h.controls_visible());
    EXPECT_TRUE(bar());
}

TEST_F(HudControlsTest, HidingTheControlsUnderAFingerStopsTheMember) {
    UIManager& h = start();
    touch(0, TouchPhase::down, {200, 500});
    // The finger moves 130 to the right. With a radius of 105 that is 1.24 r: past the full push
    // at 0.65 r, but short of 1.6 r, where the stick would start to trail.
    touch(0, TouchPhase::move, {330, 500});
    touch(1, TouchPhase::down, centre_of(h.tbuttons["jump"]));
    ASSERT_FLOAT_EQ(actions().axis(), 1.0f);
    // Hiding must let go of the stick and the button by itself: the fingers are still down, and no
    // step runs before the checks.
    h.set_controls_visible(false);
    EXPECT_FLOAT_EQ(actions().axis(), 0.0f);
    EXPECT_FALSE(actions().pressed("jump"));
    touch(0, TouchPhase::move, {330, 500}); // the hidden stick takes nothing
    EXPECT_FLOAT_EQ(actions().axis(), 0.0f);
}

TEST_F(HudControlsTest, OnPhonesTheSafeAreaInsetsTheHud) {
    // Feature and safe area are set before start() so that the first layout already uses them.
    Os::force_feature("mobile");
    // The order is left, top, right, bottom. The HUD's root thus starts at x = 90 and is 1280 - 90
    // - 40 = 1150 wide, and the stick's home moves right by the same 90.
    Os::set_safe_area({90, 0, 40, 20});
    UIManager& h = start();
    EXPECT_FLOAT_EQ(h.root->get_position().x, 90);
    EXPECT_FLOAT_EQ(h.root->get_size().x, 1280 - 130);
    EXPECT_FLOAT_EQ(h.tbuttons["jump"]->position.x, 1280 - 40 - 26 - 172);
    EXPECT_FLOAT_EQ(h.tbuttons["jump"]->position.y, 720 - 20 - 22 - 172);
    EXPECT_FLOAT_EQ(h.joystick->home.x, 90 + 60 + 105);
    Os::clear_forced_features();
    h.layout_controls(); // the desktop keeps the whole screen
    EXPECT_FLOAT_EQ(h.margins[0], 0);
}

// ---- the pause layer and the back chain ----

TEST_F(HudControlsTest, PauseStopsTheWorldAndEveryInputOpensAndClosesIt) {
    UIManager& h = start();
    struct Way {
        const char* name;
        std::function<void()> open, close;
    };
    // The lambdas look up the HUD's buttons and rows only when they run. All four ways must end in
    // the same state, so each round starts from a closed menu.
    const std::vector<Way> ways = {
        {"escape", [&] { key(SDL_SCANCODE_ESCAPE); }, [&] { key(SDL_SCANCODE_ESCAPE); }},
        {"p_key", [&] { key(SDL_SCANCODE_P); }, [&] { key(SDL_SCANCODE_P); }},
        {"back_key", [&] { actions().back(); }, [&] { actions().back(); }},
        {"gear_and_continue", [&] { h.gear_btn->pressed.emit(); },
         [&] { h.pause_rows["Fortsetzen"]->pressed.emit(); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        w.open();
        // The gear and the back call run no frame of their own, so one is run here before the
        // state is read.
        scene->step();
        EXPECT_TRUE(h.pause_shown());
        EXPECT_EQ(h.shown_panel(), "pause");
        EXPECT_TRUE(scene->tree.paused);
        w.close();
        scene->step();
        EXPECT_FALSE(h.pause_shown());
        EXPECT_FALSE(scene->tree.paused);
    }
}

TEST_F(HudControlsTest, SettingsOpenFromThePauseBoxAndBackLeadsThere) {
    UIManager& h = start();
    h.open_pause();
    h.pause_rows["Einstellungen"]->pressed.emit();
    EXPECT_EQ(h.shown_panel(), "settings");
    EXPECT_EQ(h.settings->replay_intro, nullptr); // the film replay is the main menu's
    key(SDL_SCANCODE_ESCAPE);                     // one press: back to the pause box, no more
    EXPECT_EQ(h.shown_panel(), "pause");
    h.pause_rows["Einstellungen"]->pressed.emit();
    // The panel's own back button has to lead to the same place as Escape did.
    h.settings->back->pressed.emit();
    EXPECT_EQ(h.shown_panel(), "pause");
    h.handle_back();
    EXPECT_FALSE(h.pause_shown());
}

TEST_F(HudControlsTest, BackChainTakesTheFirstCaseThatHolds) {
    UIManager& h = start();
    // A minigame: aborted, no pause menu, also by Escape.
    auto mg = std::make_unique<FakeMinigame>();
    // Kept because ownership moves to the HUD on the next line. The pointer is good until the step
    // after queue_free(), so the abort count is read before that.
    FakeMinigame* m = mg.get();
    h.add_child(std::move(mg));
    game().minigame = m->handle();
    h.handle_back();
    key(SDL_SCANCODE_ESCAPE);
    // One abort from handle_back() and one from the Escape tap. The fake does not end itself on an
    // abort, so the second call meets the same minigame.
    EXPECT_EQ(m->aborts, 2);
    EXPECT_FALSE(h.pause_shown());
    EXPECT_FALSE(h.controls_visible());
    m->queue_free();
    scene->step();
    // The chapter card: hidden, no pause.
    h.show_complete(1);
    // With the minigame gone the chain moves on to the card. One back closes the card only; it
    // takes another to open the pause menu.
    h.handle_back();
    EXPECT_FALSE(h.complete_box->visible);
    EXPECT_FALSE(h.pause_shown());
    // Nothing open: the pause menu.
    h.handle_back();
    EXPECT_TRUE(h.pause_shown());
}

TEST_F(HudControlsTest, LaterPanelsReturnWhereTheyWereOpenedFrom) {
    // Must come before start(): the map button and the extra pause rows exist only if their makers
    // are known by then.
    fake_panels();
    UIManager& h = start();
    ASSERT_TRUE(h.map_btn->visible);
    // The map from the pause box closes straight into the game.
    h.open_pause();
    h.pause_rows["Weltkarte"]->pressed.emit();
    EXPECT_EQ(h.shown_panel(), "world_map");
    h.handle_back();
    EXPECT_FALSE(h.pause_shown());
    EXPECT_FALSE(scene->tree.paused);
    // The quest log: from the pause box back to it; from the notice board back to the game.
    h.open_pause();
    h.pause_rows["Aufträge"]->pressed.emit();
    EXPECT_EQ(made("quest_log")->opened.back(), "log");
    // Emitting closed plays the part of the panel's own close button, the other way out besides
    // handle_back().
    made("quest_log")->closed.emit();
    EXPECT_EQ(h.shown_panel(), "pause");
    h.close_pause();
    // The same panel has a different way back depending on who opened it, so the HUD has to
    // remember the origin for each opening.
    h.open_quest_log("board");
    EXPECT_EQ(h.shown_panel(), "quest_log");
    h.handle_back();
    EXPECT_FALSE(h.pause_shown());
    // Outfits: from a shop back to the game; from the pause box back to it.
    h.open_outfits(true);
    EXPECT_EQ(made("outfits")->opened.back(), "shop");
    h.handle_back();
    EXPECT_FALSE(h.pause_shown());
    h.open_pause();
    h.pause_rows["Outfits"]->pressed.emit();
    EXPECT_EQ(made("outfits")->opened.back(), "wardrobe");
    made("outfits")->closed.emit();
    EXPECT_EQ(h.shown_panel(), "pause");
    // No map over a minigame.
    h.close_pause();
    auto mg = std::make_unique<FakeMinigame>();
    game().minigame = mg->handle();
    h.add_child(std::move(mg));
    h.open_map();
    EXPECT_FALSE(h.pause_shown());
}

TEST_F(HudControlsTest, WithoutTheirPanelsTheMapAndItsRowsAreNotOffered) {
    UIManager& h = start();
    EXPECT_FALSE(h.map_btn->visible);
    for (const char* row : {"Aufträge", "Weltkarte", "Outfits", "DEV-Menü"})
        EXPECT_EQ(h.pause_rows.count(row), 0u) << row;
    // Without a maker the call must do nothing, rather than pause the game behind an empty layer.
    h.open_map();
    EXPECT_FALSE(h.pause_shown());
}

TEST_F(HudControlsTest, MainMenuRowSavesFirst) {
    UIManager& h = start();
    // The save is written in the background. Waiting for it first keeps a late write from bringing
    // back the files removed below, which would let the test pass without the row saving anything.
    services->saves.flush();
    for (const char* f : {"save.json", "save.json.bak"})
        std::filesystem::remove(dir + f);
    ASSERT_FALSE(services->saves.has_save());
    h.open_pause();
    h.pause_rows["Hauptmenü"]->pressed.emit();
    EXPECT_TRUE(services->saves.has_save());
}

// ---- suspend ----

TEST_F(HudControlsTest, SuspendReleasesAlwaysAndPausesAndSavesOnlyInPlay) {
    struct Case {
        const char* name;
        bool minigame, cutscene, paused_in_settings;
        bool pause_after, saved;
    };
    // The minigame and the scripted scene must be neither paused nor saved. In the last case the
    // settings are already open and must stay in front instead of giving way to the pause box.
    for (const Case& c : {Case{"playing", false, false, false, true, true},
                          Case{"minigame", true, false, false, false, false},
                          Case{"scripted", false, true, false, false, false},
                          Case{"in_settings", false, false, true, true, true}}) {
        SCOPED_TRACE(c.name);
        UIManager& h = start();
        services->saves.flush(); // a write still queued from the start would land after the removal
        for (const char* f : {"save.json", "save.json.bak"})
            std::filesystem::remove(dir + f);
        std::unique_ptr<FakeMinigame> mg;
        if (c.minigame) {
            mg = std::make_unique<FakeMinigame>();
            game().minigame = mg->handle();
            h.add_child(std::move(mg));
        }
        game().cutscene = c.cutscene;
        if (c.paused_in_settings) {
            h.open_pause();
            h.pause_rows["Einstellungen"]->pressed.emit();
        }
        // Key and stick both push to the right, so the checks below cover the release of either
        // source.
        scene->press("move_right");
        touch(0, TouchPhase::down, {200, 500});
        touch(0, TouchPhase::move, {330, 500});
        // Everything below is checked with no step in between, so the whole reaction has to happen
        // inside this call.
        scene->input.suspend();
        EXPECT_FALSE(actions().pressed("move_right"));
        EXPECT_FLOAT_EQ(actions().axis(), 0.0f);
        EXPECT_EQ(h.joystick->idx, -1);
        EXPECT_EQ(h.pause_shown(), c.pause_after);
        EXPECT_EQ(services->saves.has_save(), c.saved);
        // Settings if they were open, else the pause box if one is expected, else an empty name
        // for no panel.
        EXPECT_EQ(h.shown_panel(), c.paused_in_settings ? "settings" : c.pause_after ? "pause" : "");
        // Ends the round's HUD, minigame and held inputs before the next start().
        scene.reset();
    }
}

// ---- every screen shape ----

struct Shape {
    const char* name;
    float width; // logical units, 720 high
    const char* language;
};

// The base fixture is a plain Test, so the parameter comes in through WithParamInterface.
class HudLayout : public HudControlsTest, public ::testing::WithParamInterface<Shape> {};

// Half a unit of slack lets neighbours touch despite rounding: if a ends at 100, b may start at
// 99.5 without counting as an overlap, but not at 99.4.
bool overlap(const Rect2& a, const Rect2& b) {
    return a.pos.x < b.end().x - 0.5f && b.pos.x < a.end().x - 0.5f && a.pos.y < b.end().y - 0.5f &&
           b.pos.y < a.end().y - 0.5f;
}

// The same half unit, this time in favour of the inner rectangle, which may stick out by that much
// on each side.
bool inside(const Rect2& in, const Rect2& out) {
    return in.pos.x >= out.pos.x - 0.5f && in.pos.y >= out.pos.y - 0.5f && in.end().x <= out.end().x + 0.5f &&
           in.end().y <= out.end().y + 0.5f;
}

// The visible controls' rectangles must not overlap one another and must stay inside the frame.
void expect_apart(const std::vector<std::pair<std::string, Rect2>>& parts, const Rect2& frame) {
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(inside(parts[i].second, frame)) << parts[i].first << " leaves its frame";
        // Starting at i + 1 compares each pair once and no part with itself.
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(parts[i].second, parts[j].second))
                << parts[i].first << " / " << parts[j].first;
    }
}

// Direct children only, and only those that are visible along with all their parents. The
// rectangles are global, so they can be compared with parts from other containers.
std::vector<std::pair<std::string, Rect2>> shown_children(Control* parent) {
    std::vector<std::pair<std::string, Rect2>> out;
    for (const auto& c : parent->children())
        if (auto* ctl = dynamic_cast<Control*>(c.get()); ctl && ctl->is_visible_in_tree())
            out.push_back({ctl->name(), ctl->get_global_rect()});
    return out;
}

TEST_P(HudLayout, NothingCoversAnythingElse) {
    const Shape& sh = GetParam();
    Control::set_viewport_size({sh.width, 720});
    // Width and language are set before start(), so the HUD is built with the texts whose lengths
    // are to be tested.
    services->loc.set_language(sh.language);
    // Three members and the scooter bring up the switch face and the ride button, so the layout is
    // tested with them in place.
    UIManager& h = start({{"unlocked", {"orig", "tech", "sport"}}, {"flags", {{"scooter", true}}}});
    scene->step(3);
    const Rect2 screen{{0, 0}, {sh.width, 720}};

    // The top bar.
    Rect2 bar = h.top_right->get_global_rect();
    // The bar's own rectangle can be wider than what it holds. Only the strip its content needs,
    // measured from the right end, is compared with the others.
    float bar_w = h.top_right->get_combined_minimum_size().x;
    expect_apart({{"hearts", h.hearts_ctl->get_global_rect()},
                  {"mission", h.mission_panel->get_global_rect()},
                  {"party", h.party_group->get_global_rect()},
                  {"wallet and buttons", {{bar.end().x - bar_w, bar.pos.y}, {bar_w, bar.size.y}}}},
                 screen);

    // The touch controls: circles apart and on screen.
    std::vector<std::pair<Vec2, float>> discs{{h.joystick->home, h.joystick->radius + 14}};
    // A button's radius on screen is half its diameter times its scale. Hidden buttons are
    // included, so they may not share a place either.
    for (auto& [key, b] : h.tbuttons)
        discs.push_back({b->to_global({b->diameter / 2, b->diameter / 2}), b->diameter * b->scale.x / 2});
    for (size_t i = 0; i < discs.size(); ++i) {
        auto [c, r] = discs[i];
        // A circle is on screen if its middle is at least one radius from every edge. Two circles
        // are apart if their middles are further from each other than both radii together.
        EXPECT_TRUE(c.x - r >= 0 && c.y - r >= 0 && c.x + r <= sh.width && c.y + r <= 720) << i;
        for (size_t j = i + 1; j < discs.size(); ++j)
            EXPECT_GT((c - discs[j].first).length(), r + discs[j].second) << i << " / " << j;
    }

    // The pause box and its rows.
    h.open_pause();
    scene->step(20);
    Rect2 box = h.pause_box->get_global_rect();
    EXPECT_TRUE(inside(box, screen));
    expect_apart(shown_children(static_cast<Control*>(h.pause_box->child(0))), box);

    // The settings panel: its rows, and the controls in each row.
    h.pause_rows["Einstellungen"]->pressed.emit();
    scene->step(20);
    Rect2 panel = h.settings->get_global_rect();
    EXPECT_TRUE(inside(panel, screen));
    // If the content needed more than SIZE, the panel could not keep its intended size, so a long
    // text shows up here even when nothing overlaps yet.
    EXPECT_LE(h.settings->get_combined_minimum_size().y, SettingsPanel::SIZE.y);
    EXPECT_LE(h.settings->get_combined_minimum_size().x, SettingsPanel::SIZE.x);
    auto* column = static_cast<Control*>(h.settings->child(0));
    auto rows = shown_children(column);
    expect_apart(rows, panel);
    // Second level: the controls inside each visible horizontal row are compared with one another,
    // but held against the whole panel as their frame.
    for (const auto& c : column->children())
        if (auto* row = dynamic_cast<HBoxContainer*>(c.get()); row && row->is_visible_in_tree())
            expect_apart(shown_children(row), panel);
}

// Widths follow from the height of 720: 720 * 16 / 9 = 1280, 720 * 19.5 / 9 = 1560 and 720 * 4 / 3
// = 960. Each shape runs in both languages because text lengths differ.
INSTANTIATE_TEST_SUITE_P(
    Shapes, HudLayout,
    ::testing::Values(Shape{"wide_16_9_de", 1280, "de"}, Shape{"wide_16_9_en", 1280, "en"},
                      Shape{"phone_19_5_9_de", 1560, "de"}, Shape{"phone_19_5_9_en", 1560, "en"},
                      Shape{"tablet_4_3_de", 960, "de"}, Shape{"tablet_4_3_en", 960, "en"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
