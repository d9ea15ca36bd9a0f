#include "core/loc.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "flow_fixture.h"

namespace pexo::test {
namespace {

using Phase = LoadIndicator::Phase;

class LoadIndicatorTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        tree().set_root(std::make_unique<Node>("Scene"));
        LoadIndicator::attach(tree());
    }
    // Frames until the badge hides (at most `limit`); the real milliseconds that took since `from`.
    int64_t ms_until_hidden(int64_t from, int limit = 600) {
        for (int i = 0; i < limit && badge().is_showing(); ++i)
            frame();
        return now_ms - from;
    }
};

TEST_F(LoadIndicatorTest, BeginShowsFinishHidesAfterTheMinimumAndTheFade) {
    badge().begin("Der Hafen", "sport");
    EXPECT_EQ(badge().phase(), Phase::Showing);
    EXPECT_TRUE(badge().active);
    EXPECT_EQ(badge().shown_kind(), "sport");
    EXPECT_EQ(badge().title(), "Der Hafen");
    int64_t start = badge().begin_ms;
    badge().finish();
    EXPECT_EQ(badge().phase(), Phase::Finishing);
    // Right after begin, finish still keeps it up for 600 ms, then it fades for 0.25 s.
    while (now_ms - start < LoadIndicator::MIN_MS - 20) {
        frame();
        ASSERT_TRUE(badge().is_showing()) << now_ms - start;
    }
    int64_t took = ms_until_hidden(start);
    EXPECT_GE(took, LoadIndicator::MIN_MS + 200);
    EXPECT_LE(took, LoadIndicator::MIN_MS + 300);
    EXPECT_EQ(badge().phase(), Phase::Hidden);
    badge().finish(); // nothing to finish
    EXPECT_EQ(badge().phase(), Phase::Hidden);
}

TEST_F(LoadIndicatorTest, TextCyclesItsDots) {
    badge().begin();
    // One to three dots after the translated text, cycling 2.5 times a second.
    const std::string base = Loc::t("Wird geladen") + " ";
    struct Dots {
        int frames;
        const char* dots;
    } dots[] = {{3, "."}, {30, ".."}, {54, "..."}, {78, "."}};
    int at = 0;
    for (const Dots& d : dots) {
        frames(d.frames - at);
        at = d.frames;
        EXPECT_EQ(badge().text(), base + d.dots) << d.frames;
    }
}

TEST_F(LoadIndicatorTest, MinimumRunsOnRealTimeWhilePausedAndSlowedDown) {
    struct Case {
        const char* what;
        bool paused;
        float scale;
    } cases[] = {{"paused", true, 1.0f}, {"hitstop scale", false, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        badge().begin();
        int64_t start = badge().begin_ms;
        frames(12); // faded in
        tree().paused = c.paused;
        badge().finish();
        // The minimum does not stretch with the game's clock: the fade starts right after it.
        Node* panel = badge().find_child("PanelContainer", false);
        ASSERT_NE(panel, nullptr);
        while (now_ms - start < LoadIndicator::MIN_MS - 20)
            frame(c.scale);
        EXPECT_FLOAT_EQ(panel->modulate.a, 1.0f);
        while (now_ms - start < LoadIndicator::MIN_MS + 50)
            frame(c.scale);
        EXPECT_LT(panel->modulate.a, 1.0f);
        // The fade runs on the game's clock; it ends all the same.
        for (int i = 0; i < 6000 && badge().is_showing(); ++i)
            frame(c.scale);
        EXPECT_FALSE(badge().is_showing());
        tree().paused = false;
    }
}

TEST_F(LoadIndicatorTest, BeginAfterFinishKeepsTheBadgeUp) {
    badge().begin();
    badge().finish();
    frames(6); // 100 ms
    badge().begin("Die Fabrik");
    EXPECT_EQ(badge().phase(), Phase::Showing);
    frames(120); // the earlier finish must not hide it
    EXPECT_EQ(badge().phase(), Phase::Showing);
    EXPECT_EQ(badge().title(), "Die Fabrik");
    frames(40);
    badge().finish();
    // Already shown long enough: two frames, then the fade.
    EXPECT_LE(ms_until_hidden(now_ms), 320);
    EXPECT_FALSE(badge().is_showing());

    // begin while the fade of an earlier finish runs brings it back for good.
    badge().begin();
    frames(40);
    badge().finish();
    for (int i = 0; i < 4; ++i)
        frame();
    badge().begin();
    frames(60);
    EXPECT_EQ(badge().phase(), Phase::Showing);
    Node* panel = badge().find_child("PanelContainer", false);
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->modulate.a, 1.0f, 1e-3f);
}

TEST_F(LoadIndicatorTest, KindFallsBackToTheStateThenOrig) {
    struct Case {
        const char* state_active;
        const char* kind;
        const char* shown;
    } cases[] = {
        {"power", "", "power"}, {"", "mini", "mini"}, {"wizard", "", "orig"}, {"", "nobody", "orig"}};
    for (const Case& c : cases) {
        game().state = Json::object();
        if (*c.state_active) game().state["active"] = c.state_active;
        badge().begin("", c.kind);
        EXPECT_EQ(badge().shown_kind(), c.shown) << c.state_active << "/" << c.kind;
    }
}

TEST_F(LoadIndicatorTest, PointersPassThroughTheBadgeButNotThroughHigherLayers) {
    // A button in the bottom-right corner, under where the badge sits.
    auto* under = tree().root()->add<Button>("Los");
    under->set_rect({1000, 560, 280, 160});
    badge().begin("Der Hafen");
    frame();
    Vec2 corner{1180, 660};
    EXPECT_EQ(Gui::control_at(tree(), corner), under);
    // A control on a layer above the world takes the pointer from the button.
    auto* layer = tree().root()->add<ScreenLayer>(5);
    auto* over = layer->add<ColorRect>();
    over->set_rect({1100, 600, 180, 120});
    EXPECT_EQ(Gui::control_at(tree(), corner), over);
}

TEST_F(LoadIndicatorTest, SitsInTheBottomRightCornerOfAnyWindow) {
    badge().begin("Der Hafen");
    for (Vec2 view : {Vec2{1280, 720}, Vec2{1600, 720}, Vec2{960, 720}}) {
        Control::set_viewport_size(view);
        frame();
        Node* panel = badge().find_child("PanelContainer", false);
        ASSERT_NE(panel, nullptr);
        Rect2 r = static_cast<Control*>(panel)->get_global_rect();
        EXPECT_NEAR(r.end().x, view.x - 28, 0.5f) << view.x;
        EXPECT_NEAR(r.end().y, view.y - 24, 0.5f) << view.x;
        EXPECT_GE(r.size.x, 64 + 12 + 190);
    }
    Control::set_viewport_size({1280, 720});
}

TEST_F(LoadIndicatorTest, SurvivesASceneChangeThroughTheFlow) {
    Scenes::register_scene("test/next", [] { return std::make_unique<Node>("Next"); });
    badge().begin("Der Park");
    GameManager::change_scene_deferred("test/next");
    frame(); // the change happens at the end of this frame
    EXPECT_EQ(root_name(), "Next");
    frame(); // and the badge is back under the new root before the next drawing
    EXPECT_TRUE(badge().is_inside_tree());
    EXPECT_EQ(badge().parent(), tree().root());
    EXPECT_EQ(badge().phase(), Phase::Showing);
    EXPECT_EQ(badge().title(), "Der Park");
}

} // namespace
} // namespace pexo::test
