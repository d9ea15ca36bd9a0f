// The HUD's top bar and touch stick are shown from kept pictures: every change a player can see in
// them (a heart, a member, a text, the language, a button's state, a push of the stick) must reach
// the screen, an idle bar must not be drawn again, and the controls inside the pictures must still
// take taps.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../game/party_fixture.h"
#include "core/loc.h"
#include "core/save_manager.h"
#include "engine/gfx/cached_group.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/renderer.h"
#include "engine/input.h"
#include "engine/ui/cached_control.h"
#include "engine/ui/gui.h"
#include "game/character_switcher.h"
#include "game/companion_ai.h"
#include "game/quest_manager.h"
#include "ui/joystick.h"
#include "ui/tap_button.h"
#include "ui/ui_manager.h"
#include "ui_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// The viewport and the render target share W x H, so a control's global position is also its pixel
// position. BAR_H is the number of top rows that bar() reads back: 1280 * 170 = 217600 pixels.
constexpr int W = 1280, H = 720, BAR_H = 170;

// Draws a running party scene off screen and reads its pixels back, so the kept pictures can be
// compared with a fresh drawing of the same controls. The members are public because the lambdas
// in the Change table reach them through a reference from outside the class.
class HudPictureTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(gl_context().ok());
        Control::set_viewport_size({W, H});
        Gui::reset();
        // mkdtemp replaces the X's inside the buffer it is given, so the pattern must be a
        // writable string; afterwards it holds the path of the new directory.
        std::string pattern = (std::filesystem::temp_directory_path() / "pexo_hudpic_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern + "/";
        saves = std::make_unique<SaveManager>(dir);
        saves->load_settings();
        Loc::Options o;
        o.system_language = "de";
        loc = std::make_unique<Loc>(*saves, o);
        loc->set_language("de");
        // The tests below rely on this party: one change switches to "tech" and another makes
        // "sport" wait.
        scene = std::make_unique<PartyScene>(flat(), Json::array({spawn_at(300, 640)}),
                                             Json{{"unlocked", {"orig", "tech", "sport"}}, {"story", 2}});
        scene->step(30);
        target = std::make_unique<RenderTarget>(W, H);
        canvas = std::make_unique<Canvas>();
    }
    void TearDown() override {
        // Goes against the order of SetUp: the scene leaves before the language, and Loc, which
        // was constructed from *saves, leaves before the SaveManager.
        canvas.reset();
        scene.reset();
        loc.reset();
        saves.reset();
        std::filesystem::remove_all(dir);
        Gui::detach();
        Gui::reset();
    }
    UIManager& hud() { return *scene->hud; }
    Game& game() { return *scene->game; }

    // The top rows of one drawn frame.
    std::vector<uint8_t> bar() {
        // The target is shared by all frames, so it is cleared to opaque black first; two calls
        // can then differ only through what the tree draws.
        canvas->begin(*target);
        canvas->clear({0, 0, 0, 1});
        renderer.draw_tree(scene->tree, *canvas);
        canvas->end();
        return canvas->read_pixels(0, 0, W, BAR_H);
    }
    // The same frame with every picture of the bar drawn afresh from its controls.
    std::vector<uint8_t> bar_afresh() {
        // No scene step lies between marking the pictures stale and drawing them, so a difference
        // from a bar() taken just before can only come from a picture that was out of date.
        for (CachedControl* c : hud().top_caches)
            c->invalidate();
        return bar();
    }
    // A whole frame, as kept and then drawn afresh.
    std::vector<uint8_t> screen() {
        canvas->begin(*target);
        canvas->clear({0, 0, 0, 1});
        renderer.draw_tree(scene->tree, *canvas);
        canvas->end();
        return canvas->read_pixels(0, 0, W, H);
    }
    std::vector<uint8_t> screen_afresh() {
        for (CachedControl* c : hud().top_caches)
            c->invalidate();
        // The stick and the touch controls have pictures of their own outside top_caches; without
        // these two lines they would be compared with themselves.
        hud().stick_cache->invalidate();
        hud().touch_cache->invalidate();
        return screen();
    }
    // The counts are running totals, so callers compare two readings and never expect a fixed
    // number.
    int redraws() {
        int n = 0;
        for (CachedControl* c : hud().top_caches)
            n += c->redraws();
        return n;
    }
    Vec2 centre(Control* c) { return c->get_global_rect().center(); }

    std::string dir;
    std::unique_ptr<SaveManager> saves;
    std::unique_ptr<Loc> loc;
    std::unique_ptr<PartyScene> scene;
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<Canvas> canvas;
    Renderer renderer;
};

// Counts pixels, not bytes: four bytes are one pixel and alpha is ignored, so (10,20,30,255)
// against (10,20,31,0) adds one. Only the length both buffers share is compared, and an empty
// buffer gives 0.
size_t differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
    return n;
}

// The name also becomes the end of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
struct Change {
    const char* name;
    std::function<void(HudPictureTest&)> apply;
};

// GoogleTest finds this by argument lookup and prints the readable name instead of the raw bytes
// of the struct.
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class HudPictureChange : public HudPictureTest, public ::testing::WithParamInterface<Change> {};

// After each change the kept pictures show what drawing the controls directly shows now, and that
// differs from the bar before the change.
TEST_P(HudPictureChange, ShowsOnTheNextFrame) {
    // With an empty list bar_afresh() would invalidate nothing and the comparison below would pass
    // without testing anything.
    ASSERT_EQ(hud().top_caches.size(), 3u);
    std::vector<uint8_t> before = bar();
    GetParam().apply(*this);
    scene->step(40); // past the bumps a change starts
    // The kept look must be read before bar_afresh(); the other way round both frames would come
    // from fresh pictures and a stale one would go unnoticed.
    std::vector<uint8_t> shown = bar();
    std::vector<uint8_t> direct = bar_afresh();
    EXPECT_EQ(differing(shown, direct), 0u) << "the picture kept an old look";
    // Guards the check above: a change that draws nothing new would make the kept and the fresh
    // bar equal without proving anything.
    EXPECT_GT(differing(before, direct), 50u) << "the change does not show in the bar at all";
}

// Each row runs as its own test with a new scene, so the changes do not add up.
INSTANTIATE_TEST_SUITE_P(
    Table, HudPictureChange,
    ::testing::Values(
        Change{"heart_lost", [](HudPictureTest& t) { t.game().damage(*t.scene->active(), 0.0f, false); }},
        Change{"member_switched", [](HudPictureTest& t) { t.game().switcher->set_kind_switch("tech"); }},
        Change{"mission_text", [](HudPictureTest& t) { t.game().quest->set_step(5); }},
        Change{"language", [](HudPictureTest& t) { t.loc->set_language("en"); }},
        Change{"member_waits",
               [](HudPictureTest& t) {
                   // The mode is written straight into the companion's AI, so refresh_all() is
                   // called to make the HUD read it.
                   t.scene->member("sport")->ai->mode = "wait";
                   t.hud().refresh_all();
               }},
        Change{"coins",
               [](HudPictureTest& t) {
                   t.game().state()["coins"] = {"c1", "c2", "c3"};
                   t.hud().refresh_all();
               }},
        Change{"button_held",
               [](HudPictureTest& t) {
                   // The finger goes down and is not lifted, so the button is still held when the
                   // bar is read 40 steps later.
                   Gui::feed(t.scene->tree, UiEvent::touch(0, t.centre(t.hud().switch_btn), true));
               }},
        Change{"button_hovered",
               [](HudPictureTest& t) {
                   Gui::feed(t.scene->tree, UiEvent::mouse_motion(t.centre(t.hud().gear_btn)));
               }}),
    [](const ::testing::TestParamInfo<Change>& i) { return std::string(i.param.name); });

TEST_F(HudPictureTest, AnIdleBarIsNotDrawnAgain) {
    bar();
    scene->step(40);
    bar();
    // Read after a first frame, 40 steps and a second frame, so the drawing that belongs to the
    // start is already counted.
    int settled = redraws();
    for (int i = 0; i < 10; ++i) {
        scene->step();
        bar();
    }
    EXPECT_EQ(redraws(), settled);
    // The counter check: if redraws() stood still for good, the idle check alone would pass.
    game().damage(*scene->active(), 0.0f, false);
    scene->step();
    bar();
    EXPECT_GT(redraws(), settled);
}

TEST_F(HudPictureTest, HidingTheBarHidesItsPictures) {
    std::vector<uint8_t> shown = bar();
    game().cutscene = true;
    // The flag is set directly on the game; one step passes before its effect on the HUD is looked
    // at.
    scene->step();
    std::vector<uint8_t> hidden = bar();
    for (CachedControl* c : hud().top_caches)
        EXPECT_FALSE(c->is_visible_in_tree());
    EXPECT_GT(differing(shown, hidden), 1000u);
}

// The stick's picture follows the finger that holds, pushes and lets go of it, and is kept while
// nobody touches it.
TEST_F(HudPictureTest, TheStickShowsEveryPushAndIsKeptWhileIdle) {
    TouchJoystick* j = hud().joystick;
    std::vector<uint8_t> idle = screen();
    int kept = hud().stick_cache->redraws();
    scene->step();
    screen();
    EXPECT_EQ(hud().stick_cache->redraws(), kept);
    Vec2 at = j->home;
    struct Push {
        const char* name;
        TouchPhase phase;
        Vec2 to;
    };
    // One gesture of finger 0 in its natural order: down on the stick's home, a push 80 right and
    // 20 up, and a release at the pushed spot. The steps depend on each other and can't be
    // reordered.
    for (const Push& p :
         {Push{"down", TouchPhase::down, at}, Push{"pushed", TouchPhase::move, at + Vec2{80, -20}},
          Push{"let go", TouchPhase::up, at + Vec2{80, -20}}}) {
        j->touch_event({0, p.phase, p.to, false});
        scene->step();
        std::vector<uint8_t> shown = screen();
        EXPECT_EQ(differing(shown, screen_afresh()), 0u) << p.name;
        // After the release no difference is asked for, because the stick may look idle again.
        if (p.phase != TouchPhase::up) EXPECT_GT(differing(shown, idle), 50u) << p.name;
    }
}

// Taps pass through the pictures to the controls drawn in them.
TEST_F(HudPictureTest, TapsReachThePortraitsAndButtons) {
    bar();
    ASSERT_EQ(scene->active()->kind, "orig");
    Vec2 slot = centre(hud().slot_p[0]);
    Gui::feed(scene->tree, UiEvent::touch(0, slot, true));
    Gui::feed(scene->tree, UiEvent::touch(0, slot, false));
    scene->step();
    EXPECT_EQ(scene->active()->kind, "tech");
    // With three members unlocked the button may lead to either of the other two, so the test asks
    // only that "tech" is no longer active.
    Vec2 swap = centre(hud().switch_btn);
    Gui::feed(scene->tree, UiEvent::touch(0, swap, true));
    Gui::feed(scene->tree, UiEvent::touch(0, swap, false));
    scene->step();
    EXPECT_NE(scene->active()->kind, "tech");
}

} // namespace
