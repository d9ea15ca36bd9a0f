/*
 * Drives the Boot scene with a tree, an Input and Services of its own and watches how it leaves. A
 * test calls start() to make the scene the root, advances time with run() or seconds_until(), and
 * hands raw presses to the Input. Leaving has two stages: done is set first, then, after the fade,
 * either the menu's path appears in load_target or the language picker opens. Since load_target
 * keeps its value, tests clear it before they look for a second scene change.
 */
#include "core/load_indicator.h"
#include "core/services.h"
#include "engine/gfx/screen_layer.h"
#include "engine/gfx/texture.h"
#include "engine/input.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/video/video_player.h"
#include "ui/boot.h"
#include "ui/language_picker.h"
#include "ui/tap_button.h"
#include "ui_fixture.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace pexo::test {
namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr const char* MISSING = "assets/video/no_such_intro.ogv";
constexpr float LOGO_LENGTH = 3.6f; // the shipped logo video

class BootTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "pexo_boot_XXXXXX").string();
        // mkdtemp replaces the X's in the string's own buffer, so from here on pattern names the
        // new directory.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern + "/";
        services = std::make_unique<Services>(tree, input, dir);
        LoadIndicator::destroy();
    }
    void TearDown() override {
        // The scene is swapped for an empty node and the frame ended while the services still
        // exist. Only then do the services go, and after them the directory they were given.
        tree.set_root(std::make_unique<Node>());
        tree.end_of_frame();
        services.reset();
        LoadIndicator::destroy();
        std::error_code ec;
        // The overload with an error code reports a failure instead of throwing, so a directory
        // that cannot be removed does not fail the test.
        std::filesystem::remove_all(dir, ec);
        UiTest::TearDown();
    }

    // Passing false for language_stored skips set_language, which leaves needs_choice() true and
    // leads Boot to the picker. The result is null if the root is not a Boot.
    Boot* start(const std::string& video = Boot::VIDEO, bool language_stored = true) {
        if (language_stored) services->loc.set_language("de");
        tree.set_root(std::make_unique<Boot>(video));
        tree.end_of_frame();
        return dynamic_cast<Boot*>(tree.root());
    }
    // Steps until the condition holds (checked after each step); the seconds it took, or -1.
    float seconds_until(const std::function<bool()>& cond, float limit = 25.0f) {
        for (int i = 1; i <= static_cast<int>(limit / DT); ++i) {
            step();
            if (cond()) return i * DT;
        }
        return -1.0f;
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest whole step: 0.5 s gives 30 steps even if the division
        // lands just below 30.
        for (int i = 0; i < static_cast<int>(seconds / DT + 0.5f); ++i)
            step();
    }
    std::string& target() { return services->game.load_target; }

    void key_down() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_X;
        input.handle_event(e);
    }
    void mouse_down() {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        input.handle_event(e);
    }
    void pad_down() {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
        input.handle_event(e);
    }
    void touch_down() { input.inject_touch(0, TouchPhase::down, {640, 360}); }

    Input input;
    std::unique_ptr<Services> services;
    std::string dir;
};

TEST_F(BootTest, LeavesOnItsOwnAtTheVideoEndOrAfterMaxLen) {
    struct Case {
        const char* name;
        const char* video;
        bool stop_video; // a video that never reports its end
        float max_len, leaves_at;
    } cases[] = {
        {"ends", Boot::VIDEO, false, LOGO_LENGTH + 1.0f, LOGO_LENGTH},
        {"never ends", Boot::VIDEO, true, LOGO_LENGTH + 1.0f, LOGO_LENGTH + 1.0f},
        {"missing file", MISSING, false, Boot::DEFAULT_MAX_LEN, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot* boot = start(c.video);
        ASSERT_NE(boot, nullptr);
        EXPECT_NEAR(boot->max_len, c.max_len, 0.05f);
        // A stopped video cannot report its end, so max_len alone decides: 3.6 + 1 = 4.6 s.
        if (c.stop_video) boot->video()->stop();
        float at = seconds_until([&] { return boot->done; });
        // seconds_until looks only after a step, so a missing file given up at once still reads at
        // least 1/60 = 0.017 s. The tolerance of 0.1 takes that in.
        EXPECT_NEAR(at, c.leaves_at, 0.1f);
        EXPECT_EQ(target(), "");
        // The fade to black and the sound going down, then the menu through the loading scene.
        run(Boot::FADE + 2 * DT);
        EXPECT_FLOAT_EQ(boot->fade()->modulate.a, 1.0f);
        EXPECT_FLOAT_EQ(boot->video()->volume_db(), Boot::LEAVE_VOLUME_DB);
        EXPECT_FALSE(boot->video()->is_playing());
        EXPECT_EQ(boot->picker(), nullptr);
        EXPECT_EQ(target(), GameManager::MENU_SCENE);
        // The services outlive the round, so a target left here would break the next round's check
        // for an empty one.
        target().clear();
    }
}

TEST_F(BootTest, APressSkipsOnlyFromTheHintDelayOnFromAnyDevice) {
    struct Device {
        const char* name;
        std::function<void()> press;
    } devices[] = {{"key", [this] { key_down(); }},
                   {"mouse", [this] { mouse_down(); }},
                   {"touch", [this] { touch_down(); }},
                   {"pad", [this] { pad_down(); }}};
    for (const Device& d : devices) {
        SCOPED_TRACE(d.name);
        Boot* boot = start();
        run(0.5f);
        // This press comes before HINT_DELAY and must be dropped, not remembered: done is still
        // false when the hint is fully shown.
        d.press();
        step();
        EXPECT_FALSE(boot->done);
        EXPECT_FLOAT_EQ(boot->hint()->modulate.a, 0.0f);
        // The 0.5 s already run are taken off, which puts the check about 0.05 s past the end of
        // the hint's fade-in.
        run(Boot::HINT_DELAY + Boot::HINT_FADE + 0.05f - 0.5f);
        EXPECT_FLOAT_EQ(boot->hint()->modulate.a, 1.0f);
        EXPECT_FALSE(boot->done);
        d.press();
        // No step in between: Boot reacts while the event is being handled.
        EXPECT_TRUE(boot->done);
    }
}

TEST_F(BootTest, LeavesOnceWhateverComesDuringTheFade) {
    Boot* boot = start();
    run(1.2f);
    key_down();
    ASSERT_TRUE(boot->done);
    run(0.1f);
    mouse_down();
    touch_down();
    run(Boot::FADE);
    EXPECT_EQ(target(), GameManager::MENU_SCENE);
    target().clear();
    // More presses, the logo's own end and max_len all pass without a second scene change.
    key_down();
    pad_down();
    // 3.6 + 1.5 = 5.1 s outlasts both the video and the max_len of 4.6 s.
    run(LOGO_LENGTH + 1.5f);
    EXPECT_EQ(target(), "");
}

TEST_F(BootTest, HintStaysHiddenWhenLeavingBeginsFirst) {
    Boot* boot = start(MISSING);
    // With a missing video Boot leaves almost at once, so the hint's delay runs out after leaving
    // has begun and must not bring the hint up.
    run(Boot::HINT_DELAY + 0.5f);
    EXPECT_TRUE(boot->done);
    EXPECT_FLOAT_EQ(boot->hint()->modulate.a, 0.0f);
}

TEST_F(BootTest, FirstStartShowsThePickerAndGoesToTheMenuOnlyAfterAChoice) {
    Boot* boot = start(Boot::VIDEO, false);
    ASSERT_TRUE(services->loc.needs_choice());
    run(1.1f);
    key_down();
    run(Boot::FADE + 2 * DT);
    LanguagePicker* picker = boot->picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->name(), "LanguagePicker");
    auto* layer = dynamic_cast<ScreenLayer*>(picker->parent());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->layer, 5);
    // Waiting, even past the video's length, does not lead on.
    run(LOGO_LENGTH + 1.5f);
    EXPECT_EQ(target(), "");
    Gui::feed_action(tree, "ui_right");
    Gui::feed_action(tree, "ui_accept");
    // The menu follows the choice with a pause: no target after 0.3 s, but one after 0.6 s.
    run(0.3f);
    EXPECT_EQ(target(), "");
    run(0.3f);
    EXPECT_EQ(target(), GameManager::MENU_SCENE);
    EXPECT_EQ(services->loc.chosen(), "en");
    target().clear();
    Gui::feed_action(tree, "ui_accept");
    run(1.0f);
    EXPECT_EQ(target(), "");
}

// Read and made while the logo plays, so the picker's first frame does not stall on them.
TEST_F(BootTest, FirstStartPreparesThePickersPicturesDuringTheLogo) {
    // Pictures cached by an earlier test would satisfy the check without Boot loading anything.
    Texture::clear_cache();
    Boot* boot = start(Boot::VIDEO, false);
    auto all_made = [] {
        for (const std::string& p : LanguagePicker::pictures())
            if (!Texture::is_cached(p)) return false;
        return true;
    };
    // The limit of 3.1 s lies before the logo's end. A timeout gives -1 and fails the check.
    EXPECT_GE(seconds_until(all_made, LOGO_LENGTH - 0.5f), 0.0f);
    EXPECT_EQ(boot->picker(), nullptr);
    EXPECT_FALSE(boot->done);
}

TEST_F(BootTest, VideoIsContainedOverACoveringCopyAtEveryWindowSize) {
    // The logo picture is 640 x 360.
    struct Case {
        // The video takes the smaller scale, the cover the larger one times 1.08, both centred.
        // For 1000 x 1000: 1000 / 640 gives 1000 x 562.5 at y = (1000 - 562.5) / 2 = 218.75, and
        // 1000 / 360 gives 1777.8 x 1000, enlarged to 1920 x 1080 at x = (1000 - 1920) / 2 = -460.
        Vec2 view;
        Rect2 video, cover;
    } cases[] = {
        {{1280, 720}, {0, 0, 1280, 720}, {-51.2f, -28.8f, 1382.4f, 777.6f}},
        {{1000, 1000}, {0, 218.75f, 1000, 562.5f}, {-460, -40, 1920, 1080}},
        {{2000, 600}, {466.67f, 0, 1066.67f, 600}, {-80, -307.5f, 2160, 1215}},
    };
    Boot* boot = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view.x);
        Control::set_viewport_size(c.view);
        step();
        VideoPlayer* v = boot->video();
        EXPECT_NEAR(v->position.x, c.video.pos.x, 0.05f);
        EXPECT_NEAR(v->position.y, c.video.pos.y, 0.05f);
        EXPECT_NEAR(v->size.x, c.video.size.x, 0.05f);
        EXPECT_NEAR(v->size.y, c.video.size.y, 0.05f);
        Rect2 cover = boot->cover()->get_rect();
        EXPECT_NEAR(cover.pos.x, c.cover.pos.x, 0.05f);
        EXPECT_NEAR(cover.pos.y, c.cover.pos.y, 0.05f);
        EXPECT_NEAR(cover.size.x, c.cover.size.x, 0.05f);
        EXPECT_NEAR(cover.size.y, c.cover.size.y, 0.05f);
        // The hint's box hangs from the bottom-right corner.
        EXPECT_EQ(boot->hint()->get_rect(), Rect2(c.view.x - 300, c.view.y - 44, 280, 30));
    }
}

TEST_F(BootTest, WithoutAPictureTheLayoutIsSixteenByNine) {
    Control::set_viewport_size({1000, 1000});
    Boot* boot = start(MISSING);
    // With no picture to measure, 16:9 is assumed: 1000 * 9 / 16 = 562.5, and the cover is 1000 *
    // 1.08 = 1080 high.
    EXPECT_NEAR(boot->video()->size.x, 1000, 0.05f);
    EXPECT_NEAR(boot->video()->size.y, 562.5f, 0.05f);
    EXPECT_NEAR(boot->cover()->get_rect().size.y, 1080, 0.05f);
}

} // namespace
} // namespace pexo::test
