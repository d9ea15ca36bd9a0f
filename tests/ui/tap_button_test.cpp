/*
 * Feeds touch, drag and mouse events through Gui into a live control tree and checks when a
 * TapButton reports down, up and pressed, and which finger it holds meanwhile. Each button's three
 * signals run into counters, so a test is a run of events followed by expected counts. The later
 * tests play the Fx animations on labels, calling step() until they come to rest, and compare
 * scale and alpha. Buttons, labels and frame steps all share the fixture's one tree.
 */
#include "engine/ui/label.h"
#include "ui/fx.h"
#include "ui/tap_button.h"
#include "ui_fixture.h"

namespace pexo::test {
namespace {

class TapButtonTest : public UiTest {
protected:
    struct Watch {
        int down = 0, up = 0, fired = 0;
    };
    // The handlers keep w by reference, so the Watch has to outlive every signal the button can
    // still send.
    TapButton* make(Rect2 r, Watch& w) {
        auto* b = tree.root()->add<TapButton>("Los");
        b->set_rect(r);
        b->button_down.connect({}, [&w] { ++w.down; });
        b->button_up.connect({}, [&w] { ++w.up; });
        b->pressed.connect({}, [&w] { ++w.fired; });
        return b;
    }
    void touch(int finger, Vec2 p, bool down) { Gui::feed(tree, UiEvent::touch(finger, p, down)); }
};

TEST_F(TapButtonTest, TwoFingersHoldTwoButtonsAndEachFiresOnItsOwnRelease) {
    Watch wa, wb;
    auto* a = make({100, 100, 200, 80}, wa);
    auto* b = make({400, 100, 200, 80}, wb);
    // x 150 lies in a (100 to 300) and x 450 in b (400 to 600), with y 130 inside both (100 to
    // 180).
    touch(0, {150, 130}, true);
    touch(1, {450, 130}, true);
    EXPECT_TRUE(a->is_pressed());
    EXPECT_TRUE(b->is_pressed());
    EXPECT_EQ(a->finger, 0);
    EXPECT_EQ(b->finger, 1);
    EXPECT_EQ(a->self_modulate, TapButton::HELD_TINT);
    EXPECT_TRUE(Gui::holds_pointer(0));
    EXPECT_TRUE(Gui::holds_pointer(1));
    // The finger that came down second lifts first, so a button that fired for the oldest press
    // would be caught here.
    touch(1, {450, 130}, false);
    EXPECT_FALSE(Gui::holds_pointer(1));
    EXPECT_EQ(wb.fired, 1);
    EXPECT_EQ(wa.fired, 0);
    EXPECT_TRUE(a->is_pressed());
    touch(0, {150, 130}, false);
    EXPECT_EQ(wa.fired, 1);
    EXPECT_EQ(a->finger, -1);
    EXPECT_EQ(a->self_modulate, Color(1, 1, 1, 1));
}

TEST_F(TapButtonTest, ReleaseSlopAroundTheButton) {
    // Lifting d px right of the right edge (x 300) or below the bottom edge (y 180).
    struct Case {
        // 24 px still fires and 25 px does not. To the right that means a lift at x 324 against x
        // 325, and below at y 204 against y 205.
        float d;
        bool fires;
    } cases[] = {{0, true}, {20, true}, {24, true}, {25, false}, {30, false}};
    for (const Case& c : cases) {
        for (bool below : {false, true}) {
            Watch w;
            auto* b = make({100, 100, 200, 80}, w);
            touch(3, {200, 140}, true);
            Vec2 lift = below ? Vec2{200, 180 + c.d} : Vec2{300 + c.d, 140};
            // The drag takes the finger to the lift point before the release, so the press has
            // already left the button when the finger goes up.
            Gui::feed(tree, UiEvent::drag(3, lift));
            touch(3, lift, false);
            EXPECT_EQ(w.fired, c.fires ? 1 : 0) << c.d << (below ? " below" : " right");
            // The up signal and the freed finger come with every release, including those too far
            // away to fire.
            EXPECT_EQ(w.up, 1);
            EXPECT_EQ(b->finger, -1);
            // The next round puts a new button on the same rect, so this one has to leave the tree
            // first.
            tree.root()->remove_child(b);
        }
    }
}

TEST_F(TapButtonTest, ATapFiresOnceDespiteTheEmulatedMouseCopy) {
    Watch w;
    make({100, 100, 200, 80}, w);
    // The order the platform delivers them in: the touch, then the mouse made from it.
    touch(0, {150, 130}, true);
    // The last argument marks the event as made from a touch. If the button took it as a press of
    // its own, down and fired would reach 2.
    Gui::feed(tree, UiEvent::mouse_button({150, 130}, true, UiEvent::LEFT, true));
    touch(0, {150, 130}, false);
    Gui::feed(tree, UiEvent::mouse_button({150, 130}, false, UiEvent::LEFT, true));
    EXPECT_EQ(w.fired, 1);
    EXPECT_EQ(w.down, 1);
    // A real mouse click still works, and so does a touch the platform made from the mouse.
    Gui::feed(tree, UiEvent::mouse_button({150, 130}, true));
    Gui::feed(tree, UiEvent::touch(0, {150, 130}, true, true));
    Gui::feed(tree, UiEvent::mouse_button({150, 130}, false));
    Gui::feed(tree, UiEvent::touch(0, {150, 130}, false, true));
    EXPECT_EQ(w.fired, 2);
}

TEST_F(TapButtonTest, SecondFingerOnAHeldButtonDoesNothing) {
    Watch w;
    auto* b = make({100, 100, 200, 80}, w);
    touch(0, {150, 130}, true);
    touch(1, {160, 130}, true);
    touch(1, {160, 130}, false);
    EXPECT_EQ(w.down, 1);
    EXPECT_EQ(w.up, 0);
    EXPECT_EQ(w.fired, 0);
    // The lift of finger 1 must not end a press that belongs to finger 0.
    EXPECT_EQ(b->finger, 0);
    touch(0, {150, 130}, false);
    EXPECT_EQ(w.fired, 1);
}

TEST_F(TapButtonTest, HiddenWhileHeldReleasesAtOnceAndNeverFires) {
    Watch w;
    auto* b = make({100, 100, 200, 80}, w);
    touch(0, {150, 130}, true);
    // No frame step runs before the checks, so hide() itself has to let go of the finger. The
    // later lift then finds nothing held, and up stays at 1.
    b->hide();
    EXPECT_EQ(w.up, 1);
    EXPECT_EQ(b->finger, -1);
    EXPECT_EQ(b->self_modulate, Color(1, 1, 1, 1));
    touch(0, {150, 130}, false);
    EXPECT_EQ(w.fired, 0);
    EXPECT_EQ(w.up, 1);

    // Hidden through its parent, noticed by the frame step.
    b->show();
    touch(0, {150, 130}, true);
    tree.root()->visible = false;
    step();
    EXPECT_EQ(w.up, 2);
    EXPECT_EQ(b->finger, -1);
}

TEST_F(TapButtonTest, DisabledWhileHeldLetsGoButDoesNotFire) {
    Watch w;
    auto* b = make({100, 100, 200, 80}, w);
    touch(0, {150, 130}, true);
    // Disabling in mid-press leaves the finger down. Its release still has to clear the finger and
    // the tint, or the button would stay stuck in its held look.
    b->disabled = true;
    touch(0, {150, 130}, false);
    EXPECT_EQ(w.up, 1);
    EXPECT_EQ(w.fired, 0);
    EXPECT_EQ(b->finger, -1);
    EXPECT_EQ(b->self_modulate, Color(1, 1, 1, 1));
    // Still disabled: a new touch does nothing; enabled again it works.
    touch(0, {150, 130}, true);
    EXPECT_EQ(w.down, 1);
    b->disabled = false;
    touch(0, {150, 130}, true);
    touch(0, {150, 130}, false);
    EXPECT_EQ(w.fired, 1);
}

TEST_F(TapButtonTest, GroupButtonAlreadyOnStaysOnAndStillReports) {
    auto group = std::make_shared<ButtonGroup>();
    Watch w;
    auto* b = make({100, 100, 200, 80}, w);
    b->set_button_group(group);
    // The first round turns the button on and the second taps it while it is on. That tap must
    // neither switch it off nor be swallowed.
    for (int i = 0; i < 2; ++i) {
        touch(0, {150, 130}, true);
        touch(0, {150, 130}, false);
        EXPECT_TRUE(b->is_toggled());
    }
    EXPECT_EQ(w.fired, 2);
}

TEST_F(TapButtonTest, SquishScalesAroundTheCentre) {
    Watch w;
    auto* b = make({100, 100, 200, 80}, w);
    touch(0, {150, 130}, true);
    for (int i = 0; i < 10; ++i)
        step();
    // Scaled from its top left corner, the button would have its centre at (193, 137.2): 100 + 100
    // * 0.93 and 100 + 40 * 0.93. The checks below want (200, 140).
    EXPECT_NEAR(b->scale.x, 0.93f, 1e-3f);
    // The centre stays put while the button is smaller.
    EXPECT_NEAR(b->get_global_rect().center().x, 200, 0.5f);
    EXPECT_NEAR(b->get_global_rect().center().y, 140, 0.5f);
    touch(0, {150, 130}, false);
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_NEAR(b->scale.x, 1.0f, 1e-3f);
}

class FxTest : public UiTest {};

TEST_F(FxTest, AnimationsEndAtRestAndSkipElementsOutsideTheScene) {
    auto* l = tree.root()->add<Label>("Hallo");
    l->set_rect({100, 100, 200, 50});
    Fx::pop_in(l);
    // pop_in puts the label at its starting pose at once, before any frame, so it does not flash
    // up at full size first.
    EXPECT_NEAR(l->scale.x, 0.9f, 1e-4f);
    EXPECT_EQ(l->modulate.a, 0.0f);
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_NEAR(l->scale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(l->modulate.a, 1.0f, 1e-4f);

    Fx::bump(l);
    step();
    step();
    EXPECT_GT(l->scale.x, 1.0f);
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_NEAR(l->scale.x, 1.0f, 1e-4f);

    // This label never joins the tree. Both effects must leave it at scale 1 and alpha 1 without
    // queuing a tween, and a null element must be accepted too.
    Label loose("Weg");
    Fx::pop_in(&loose);
    Fx::bump(&loose);
    Fx::pop_in(nullptr);
    EXPECT_EQ(loose.scale, Vec2(1, 1));
    EXPECT_EQ(loose.modulate.a, 1.0f);
    EXPECT_EQ(loose.tween_count(), 0u);
}

TEST_F(FxTest, PopOnShowReplaysEachTimeItBecomesVisible) {
    auto* l = tree.root()->add<Label>("Hallo");
    // The null entry in the list has to be skipped.
    Fx::pop_on_show({l, nullptr});
    l->hide();
    l->show();
    EXPECT_EQ(l->modulate.a, 0.0f);
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_NEAR(l->modulate.a, 1.0f, 1e-4f);
    // A second round shows that the effect stays attached after its first run.
    l->hide();
    l->show();
    EXPECT_EQ(l->modulate.a, 0.0f);
}

} // namespace
} // namespace pexo::test
