// The settings panel over real services: every control changes the setting it names (and what
// follows it: the sound bus, the shown language), a volume drag follows live but writes the file once,
// the film replay only in the main menu, the tutorial picker, and the community button's fitting.

#include "ui/settings_panel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "ui/discord_button.h"
#include "ui/tap_button.h"
#include "ui_fixture.h"
#include "ui_services.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// The tests build a settings panel in the live tree, drive it with fed pointer and key events,
// then compare the stored settings, the sound output and the panel's own widgets. Every panel
// comes from open(), which wires it to the services and steps once; tap() then presses a control
// where the layout has put it. The tutorial opener is one static slot that outlives a panel, so
// tests fill it before open() and teardown empties it. Settings are written on another thread, so
// tests that count writes flush before reading the counter. The last test needs no panel and puts
// a single button in the same tree.
class SettingsTest : public UiTest {
protected:
    // The picker test stores a lambda here that refers to its own local vector; left in the static
    // slot, it would reach into the next test with a dead reference.
    void TearDown() override {
        SettingsPanel::tutorial_opener() = nullptr;
        UiTest::TearDown();
    }
    // The tree owns the panel and `panel` only points at it, so after queue_free() and a step the
    // pointer is stale until the next open(). The fields are filled before add_child(), so the
    // panel already has its saves, scene and state when it enters the tree.
    SettingsPanel& open(const std::string& scene = "scenes/game", Json* state = nullptr) {
        auto p = std::make_unique<SettingsPanel>();
        p->saves = sv.saves.get();
        p->scene_path = scene;
        p->state = state;
        panel = p.get();
        tree.root()->add_child(std::move(p));
        step();
        return *panel;
    }
    // The centre is taken once, before the press, so the release lands on the same spot even if
    // the press changes the layout.
    void tap(Control* c) {
        Vec2 at = c->get_global_rect().center();
        Gui::feed(tree, UiEvent::mouse_button(at, true));
        Gui::feed(tree, UiEvent::mouse_button(at, false));
        sv.later();
        step();
    }
    float bus_db(const char* bus) { return sv.out->bus_db[bus]; }

    UiServices sv;
    SettingsPanel* panel = nullptr;
};

TEST_F(SettingsTest, OptionsAndSwitchesStoreWhatTheyName) {
    SettingsPanel& p = open();
    struct Case {
        const char* key;
        size_t index;
        double value;
    };
    // Each key is set away from index 0 and then back to it, so both choosing a button and
    // releasing its neighbour are exercised. The index is not always the stored value: for
    // control_size, index 2 stores 1.2 and index 0 stores 0.85. The last quality case leaves 0,
    // which the re-read below expects.
    for (const Case& c : {Case{"quality", 2, 2}, Case{"quality", 0, 0}, Case{"control_size", 2, 1.2},
                          Case{"control_size", 0, 0.85}, Case{"joystick", 1, 1}, Case{"joystick", 0, 0}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.index));
        TapButton* b = p.options[c.key][c.index];
        tap(b);
        // The fallback of -1 equals none of the expected values, so a key that was never stored
        // fails too.
        EXPECT_DOUBLE_EQ(json_real(sv.saves->settings, c.key, -1), c.value);
        EXPECT_TRUE(b->is_pressed());
        for (TapButton* other : p.options[c.key])
            EXPECT_FALSE(other != b && other->is_pressed());
    }
    tap(p.vibration);
    EXPECT_FALSE(json_bool(sv.saves->settings, "vibration", true));
    EXPECT_FALSE(sv.audio->vibration_enabled());
    tap(p.screenshake);
    EXPECT_FALSE(sv.saves->shake_enabled());
    tap(p.screenshake);
    EXPECT_TRUE(sv.saves->shake_enabled());
    // What the file holds after a fresh read.
    sv.saves->load_settings();
    EXPECT_EQ(json_int(sv.saves->settings, "quality", -1), 0);
    EXPECT_FALSE(json_bool(sv.saves->settings, "vibration", true));
    // Six option taps and three switch taps make nine.
    EXPECT_GE(sv.count("menu"), 9);
}

TEST_F(SettingsTest, ControlsStartAtTheStoredValues) {
    sv.saves->set_setting("control_size", 1); // a whole number still matches "Normal"
    sv.saves->set_setting("music", 0.25);
    sv.saves->set_setting("screenshake", false);
    // Put straight into the settings in memory, before the panel is built from them.
    sv.saves->settings["joystick"] = 7; // matches no option
    SettingsPanel& p = open();
    EXPECT_TRUE(p.options["control_size"][1]->is_pressed());
    EXPECT_NEAR(p.music->value(), 0.25f, 1e-4);
    EXPECT_FALSE(p.screenshake->is_pressed());
    // Nothing was stored for vibration here, so this shows its default, on.
    EXPECT_TRUE(p.vibration->is_pressed());
    for (TapButton* b : p.options["joystick"])
        EXPECT_FALSE(b->is_pressed());
}

TEST_F(SettingsTest, LanguageButtonSwitchesEveryTextButItsOwn) {
    SettingsPanel& p = open();
    EXPECT_TRUE(p.language_buttons["de"]->is_pressed());
    tap(p.language_buttons["en"]);
    EXPECT_EQ(sv.loc->current(), "en");
    EXPECT_EQ(json_str(sv.saves->settings, "language", ""), "en");
    EXPECT_EQ(p.back->shown_text(), "Back");
    // Each language button keeps its name in its own language, so this one stays "Deutsch" while
    // the back button turns to "Back".
    EXPECT_EQ(p.language_buttons["de"]->shown_text(), "Deutsch");
    EXPECT_EQ(p.language_buttons["en"]->shown_text(), "English");
    EXPECT_TRUE(p.language_buttons["en"]->is_pressed());
    EXPECT_FALSE(p.language_buttons["de"]->is_pressed());
}

TEST_F(SettingsTest, VolumeDragFollowsLiveAndWritesOnceAtTheEnd) {
    SettingsPanel& p = open();
    sv.saves->flush(); // the writer counts on its own thread
    int writes = sv.ops.settings_writes;
    Rect2 r = p.sfx->get_global_rect();
    float y = r.center().y;
    // Two units inside the left edge already counts as zero.
    Gui::feed(tree, UiEvent::mouse_button({r.pos.x + 2, y}, true));
    EXPECT_NEAR(json_real(sv.saves->settings, "sfx", -1), 0.0, 1e-6);
    EXPECT_LT(bus_db("SFX"), -70.0f); // silent at once
    // Ten moves from a tenth of the width to all of it; the last lands on the right edge, giving
    // 1.0 and so 0 dB.
    for (int i = 1; i <= 10; ++i)
        Gui::feed(tree, UiEvent::mouse_motion({r.pos.x + r.size.x * i / 10.0f, y}));
    step();
    EXPECT_NEAR(json_real(sv.saves->settings, "sfx", -1), 1.0, 1e-6);
    EXPECT_NEAR(bus_db("SFX"), 0.0f, 0.01f);
    // Without this flush a write still waiting in the queue would go unnoticed and the check would
    // pass wrongly.
    sv.saves->flush();
    EXPECT_EQ(sv.ops.settings_writes, writes) << "no file write while dragging";
    EXPECT_EQ(sv.count("coin"), 0);
    // Only the release ends the drag: it brings the one write and the one sample sound.
    Gui::feed(tree, UiEvent::mouse_button({r.end().x, y}, false));
    sv.saves->flush();
    EXPECT_EQ(sv.ops.settings_writes, writes + 1);
    EXPECT_EQ(sv.count("coin"), 1);
    sv.saves->load_settings();
    EXPECT_NEAR(json_real(sv.saves->settings, "sfx", -1), 1.0, 1e-6);
}

TEST_F(SettingsTest, ADragCutShortIsStillStored) {
    SettingsPanel& p = open();
    Rect2 r = p.music->get_global_rect();
    Gui::feed(tree, UiEvent::mouse_button({r.pos.x + 2, r.center().y}, true));
    // The new value is so far only in memory; leaving the tree has to store it, or the reload
    // below would bring back the old one.
    ASSERT_TRUE(p.has_pending());
    panel->queue_free(); // the scene goes under the finger
    step();
    sv.saves->load_settings();
    EXPECT_NEAR(json_real(sv.saves->settings, "music", -1), 0.0, 1e-6);
}

TEST_F(SettingsTest, KeyboardStepWritesAtOnce) {
    SettingsPanel& p = open();
    sv.saves->flush(); // the writer counts on its own thread
    int writes = sv.ops.settings_writes;
    p.music->grab_focus();
    // A key step has no release to wait for, so the step itself must cause the write.
    Gui::feed_action(tree, "ui_left");
    EXPECT_NEAR(json_real(sv.saves->settings, "music", -1), 0.55, 1e-6);
    sv.saves->flush();
    EXPECT_EQ(sv.ops.settings_writes, writes + 1);
}

TEST_F(SettingsTest, FilmReplayOnlyInTheMainMenu) {
    EXPECT_EQ(open("scenes/game").replay_intro, nullptr);
    panel->queue_free();
    step();
    EXPECT_NE(open("scenes/menu").replay_intro, nullptr);
}

TEST_F(SettingsTest, TutorialPickerListsUnlockedKindsInCardOrder) {
    std::vector<std::string> opened;
    SettingsPanel::tutorial_opener() = [&](SettingsPanel&, const std::string& k) { opened.push_back(k); };
    Json state = {{"unlocked", {"sport", "orig", "tech"}}};
    SettingsPanel& p = open("scenes/game", &state);
    ASSERT_NE(p.tutorials, nullptr);
    tap(p.tutorials);
    EXPECT_TRUE(p.tutorial_pick->visible);
    EXPECT_FALSE(p.note->visible);
    EXPECT_FALSE(p.help_row->visible);
    std::vector<std::string> names;
    // A queued child stays in the list until it is really freed, so leftovers are skipped.
    for (const auto& c : p.tutorial_pick->children())
        if (!c->is_queued_for_deletion()) names.push_back(c->name());
    // The state lists sport, orig, tech; the picker shows its own order, with the close button
    // last.
    EXPECT_EQ(names, (std::vector<std::string>{"tut_orig", "tut_tech", "tut_sport", "tut_close"}));
    tap(static_cast<Control*>(p.tutorial_pick->find_child("tut_sport")));
    EXPECT_EQ(opened, std::vector<std::string>{"sport"});
    tap(static_cast<Control*>(p.tutorial_pick->find_child("tut_close")));
    EXPECT_FALSE(p.tutorial_pick->visible);
    EXPECT_TRUE(p.note->visible);
    EXPECT_TRUE(p.help_row->visible);
}

// The state is an empty object with no "unlocked" list, so the picker has to fall back to two
// kinds.
TEST_F(SettingsTest, WithoutAGameThePickerOffersTheFirstTwo) {
    SettingsPanel::tutorial_opener() = [](SettingsPanel&, const std::string&) {};
    Json none = Json::object();
    SettingsPanel& p = open("scenes/menu", &none);
    tap(p.tutorials);
    int kinds = 0;
    for (const auto& c : p.tutorial_pick->children())
        kinds += !c->is_queued_for_deletion() && c->name().rfind("tut_", 0) == 0 && c->name() != "tut_close";
    EXPECT_EQ(kinds, 2);
}

TEST_F(SettingsTest, NoTutorialsWithoutTheCards) {
    EXPECT_EQ(open().tutorials, nullptr);
    EXPECT_FALSE(panel->help_row->visible);
}

// The panel only reports the wish to close; hiding it is left to whoever listens.
TEST_F(SettingsTest, BackEmitsClosedAndNeverHidesThePanel) {
    SettingsPanel& p = open();
    int closed = 0;
    p.closed.connect({}, [&] { ++closed; });
    tap(p.back);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(p.visible);
}

TEST_F(SettingsTest, CommunityButtonFitsAndCentresItsText) {
    auto b = DiscordButton::make({556, 72}, 30);
    b->fit_text = true;
    DiscordButton* btn = b.get();
    tree.root()->add_child(std::move(b));
    step();
    EXPECT_EQ(btn->shown_px, 30); // the German text fits
    // 48 of the 556 units stay free, leaving 508 for the content.
    EXPECT_LE(btn->content_width(), 556 - 48);
    sv.loc->set_language("en");
    btn->set_text("Join our wonderful community chat server today, everyone is welcome");
    btn->centre_content();
    EXPECT_EQ(btn->shown_px, DiscordButton::MIN_FONT); // never below
    btn->set_text("Join");
    btn->centre_content();
    // Fitting starts again from the full size, so a short text after a long one is not stuck at
    // the minimum.
    EXPECT_EQ(btn->shown_px, 30);
    EXPECT_TRUE(btn->pulsing());
    btn->hide();
    EXPECT_FALSE(btn->pulsing());
    btn->show();
    EXPECT_TRUE(btn->pulsing());
    EXPECT_EQ(btn->focus_mode, Control::FocusMode::None);
}

} // namespace
