/*
 * Drives a tree of controls through fed pointer, touch and wheel events and through layout calls,
 * then compares signal counts, rectangles and shown text with values worked out by hand. The event
 * tests count signals, because a count shows a wrong extra firing as well as a missing one. The
 * layout tests set a rectangle on a container or ask for a layout pass, and read the children's
 * rectangles afterwards. The viewport size and the translator are static, so the tests that change
 * them put them back.
 */
#include "engine/gfx/font.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/translation.h"
#include "ui_fixture.h"

namespace pexo::test {
namespace {

class RoutingTest : public UiTest {};

// Places the button by an explicit rectangle, so a test can choose pointer positions by plain
// arithmetic. A control added later lies above earlier ones where they overlap.
Button* button_at(Node* parent, Rect2 r, const char* text = "Los") {
    auto* b = parent->add<Button>(text);
    b->set_rect(r);
    return b;
}

TEST_F(RoutingTest, TopMostControlTakesThePointerAndIgnoredOnesLetItThrough) {
    auto* under = button_at(tree.root(), {100, 100, 200, 80});
    auto* over = button_at(tree.root(), {150, 100, 200, 80});
    auto* veil = tree.root()->add<ColorRect>();
    veil->set_rect({0, 0, 1280, 720});
    // The veil is added last and covers the whole window, so without Ignore it would take each
    // click meant for the buttons.
    veil->mouse_filter = Control::MouseFilter::Ignore;
    int under_n = 0, over_n = 0;
    under->pressed.connect({}, [&] { ++under_n; });
    over->pressed.connect({}, [&] { ++over_n; });
    // The counts run on from case to case. x 120 lies in the lower button alone, 200 in both (150
    // to 300), where the upper one wins, 320 in the upper alone, and (600, 600) only under the
    // veil, so nothing changes.
    struct Case {
        Vec2 at;
        int under, over;
    } cases[] = {{{120, 120}, 1, 0}, {{200, 120}, 1, 1}, {{320, 120}, 1, 2}, {{600, 600}, 1, 2}};
    for (const Case& c : cases) {
        Gui::feed(tree, UiEvent::mouse_button(c.at, true));
        Gui::feed(tree, UiEvent::mouse_button(c.at, false));
        EXPECT_EQ(under_n, c.under) << c.at.x;
        EXPECT_EQ(over_n, c.over) << c.at.x;
    }
    EXPECT_EQ(Gui::control_at(tree, {600, 600}), nullptr);
}

// A press ties the pointer to the control under it until release. Letting go elsewhere ends the
// press with button_up but without pressed, and the control under the release point gets nothing.
TEST_F(RoutingTest, PressedControlKeepsThePointerAndFiresOnlyWhenReleasedInside) {
    auto* a = button_at(tree.root(), {100, 100, 200, 80});
    auto* b = button_at(tree.root(), {400, 100, 200, 80});
    int a_n = 0, b_n = 0, a_up = 0;
    a->pressed.connect({}, [&] { ++a_n; });
    b->pressed.connect({}, [&] { ++b_n; });
    a->button_up.connect({}, [&] { ++a_up; });
    Gui::feed(tree, UiEvent::mouse_button({150, 120}, true));
    EXPECT_TRUE(a->is_pressed());
    Gui::feed(tree, UiEvent::mouse_button({450, 120}, false)); // let go over b
    EXPECT_EQ(a_n, 0);
    EXPECT_EQ(b_n, 0);
    EXPECT_EQ(a_up, 1);
    EXPECT_FALSE(a->is_pressed());

    // In Press mode the signal comes with the button going down, so the release that follows must
    // not count a second time.
    a->action_mode = Button::ActionMode::Press;
    Gui::feed(tree, UiEvent::mouse_button({150, 120}, true));
    EXPECT_EQ(a_n, 1);
    Gui::feed(tree, UiEvent::mouse_button({150, 120}, false));
    EXPECT_EQ(a_n, 1);
}

// Members of a group act as toggles: turning one on turns the other off, and a tap on the one that
// is on cannot turn it off.
TEST_F(RoutingTest, ButtonGroupKeepsOneOnAndDisabledButtonsNeverFire) {
    auto group = std::make_shared<ButtonGroup>();
    auto* a = button_at(tree.root(), {0, 0, 100, 50});
    auto* b = button_at(tree.root(), {200, 0, 100, 50});
    a->set_button_group(group);
    b->set_button_group(group);
    int a_n = 0;
    a->pressed.connect({}, [&] { ++a_n; });
    auto tap = [&](Vec2 p) {
        Gui::feed(tree, UiEvent::mouse_button(p, true));
        Gui::feed(tree, UiEvent::mouse_button(p, false));
    };
    tap({50, 25});
    EXPECT_TRUE(a->is_toggled());
    tap({50, 25}); // already on: stays on, still reports
    EXPECT_TRUE(a->is_toggled());
    EXPECT_EQ(a_n, 2);
    tap({250, 25});
    EXPECT_FALSE(a->is_toggled());
    EXPECT_TRUE(b->is_toggled());
    EXPECT_EQ(group->pressed_button(), b);

    // b is the button that is on when it is disabled, and the tap lands inside its rectangle, so
    // only the disabled flag can hold the signal back.
    b->disabled = true;
    int b_n = 0;
    b->pressed.connect({}, [&] { ++b_n; });
    tap({250, 25});
    EXPECT_EQ(b_n, 0);
}

// Free space is the row's width less the minimum sizes and the separations: 420 - 100 - 2 * 10 =
// 300. Ratios 1 and 2 split it into 100 and 200, which puts the children at x 0, 110 and 220. Each
// child also fills the row's height of 40.
TEST_F(RoutingTest, BoxSharesLeftoverSpaceByStretchRatio) {
    auto* row = tree.root()->add<HBoxContainer>();
    row->add_constant_override("separation", 10);
    auto* fixed = row->add<ColorRect>();
    fixed->custom_minimum_size = {100, 20};
    auto* one = row->add<ColorRect>();
    one->size_flags_horizontal = Control::SIZE_EXPAND_FILL;
    auto* two = row->add<ColorRect>();
    two->size_flags_horizontal = Control::SIZE_EXPAND_FILL;
    two->size_flags_stretch_ratio = 2;
    row->set_rect({0, 0, 420, 40});
    EXPECT_EQ(fixed->get_rect(), Rect2(0, 0, 100, 40));
    EXPECT_EQ(one->get_rect(), Rect2(110, 0, 100, 40));
    EXPECT_EQ(two->get_rect(), Rect2(220, 0, 200, 40));
    // The expanding children have no minimum of their own, so 100 plus two separations of 10 gives
    // 120.
    EXPECT_EQ(row->get_minimum_size(), Vec2(120, 20));
    // A later layout sees a changed minimum size.
    fixed->custom_minimum_size = {200, 20};
    // Now 420 - 200 - 20 = 200 is left, and a third of it goes to the child with ratio 1.
    row->set_rect({0, 0, 420, 40});
    EXPECT_EQ(fixed->get_rect(), Rect2(0, 0, 200, 40));
    EXPECT_NEAR(one->get_rect().size.x, 200.0f / 3.0f, 1e-3f);
}

TEST_F(RoutingTest, GridPlacesByColumnAndScrollKeepsContentInView) {
    auto* grid = tree.root()->add<GridContainer>(2);
    grid->add_constant_override("h_separation", 10);
    grid->add_constant_override("v_separation", 5);
    // Cells fill row by row in two columns. Columns are max(50, 70) = 70 and 30 wide, rows max(20,
    // 40) = 40 and 10 high. With the separations the grid needs 70 + 10 + 30 = 110 by 40 + 5 + 10
    // = 55.
    Vec2 mins[] = {{50, 20}, {30, 40}, {70, 10}};
    std::vector<ColorRect*> cells;
    for (Vec2 m : mins) {
        cells.push_back(grid->add<ColorRect>());
        cells.back()->custom_minimum_size = m;
    }
    // An empty rectangle is raised to the minimum size, so the grid ends up exactly as large as
    // its cells need.
    grid->set_rect({0, 0, 0, 0});
    EXPECT_EQ(grid->get_size(), Vec2(110, 55));
    EXPECT_EQ(cells[0]->get_rect(), Rect2(0, 0, 70, 40));
    EXPECT_EQ(cells[1]->get_rect(), Rect2(80, 0, 30, 40));
    EXPECT_EQ(cells[2]->get_rect(), Rect2(0, 45, 70, 10));

    auto* scroll = tree.root()->add<ScrollContainer>();
    auto* col = scroll->add<VBoxContainer>();
    std::vector<Button*> rows;
    for (int i = 0; i < 10; ++i) {
        rows.push_back(col->add<Button>("Zeile"));
        rows.back()->custom_minimum_size = {100, 100};
    }
    scroll->set_rect({0, 0, 200, 300});
    float content = col->get_size().y;
    EXPECT_EQ(scroll->max_scroll().y, content - 300);
    // Both requests lie outside the range and are clamped, the first to content height less the
    // view's 300, the second to 0.
    scroll->set_scroll({0, 1e6f});
    EXPECT_EQ(scroll->scroll().y, content - 300);
    scroll->set_scroll({0, -5});
    EXPECT_EQ(scroll->scroll().y, 0);
    // Row 6 starts at least 600 down, below the view of 300, so taking the focus has to scroll it
    // in. Its rectangle is read after a step.
    rows[6]->grab_focus();
    step();
    Rect2 shown = rows[6]->get_global_rect();
    EXPECT_GE(shown.pos.y, 0);
    EXPECT_LE(shown.end().y, 300);
    // A finger drag moves the content with it (over controls that let the finger pass).
    for (Button* b : rows)
        b->mouse_filter = Control::MouseFilter::Pass;
    float before = scroll->scroll().y;
    Gui::feed(tree, UiEvent::touch(0, {150, 250}, true));
    Gui::feed(tree, UiEvent::drag(0, {150, 200}));
    Gui::feed(tree, UiEvent::touch(0, {150, 200}, false));
    EXPECT_EQ(scroll->scroll().y, before + 50);
    // The wheel turns it where the pointer is, and stops at the top.
    Gui::feed(tree, UiEvent::mouse_wheel({150, 150}, {0, -1}));
    // The finger went up by 50, which added 50 to the offset; one wheel turn adds 48 more.
    EXPECT_EQ(scroll->scroll().y, before + 50 + 48);
    for (int i = 0; i < 30; ++i)
        Gui::feed(tree, UiEvent::mouse_wheel({150, 150}, {0, 1}));
    EXPECT_EQ(scroll->scroll().y, 0);
    // At the top a further turn up moves nothing, and feed reports that by returning false.
    EXPECT_FALSE(Gui::feed(tree, UiEvent::mouse_wheel({150, 150}, {0, 1})));
}

TEST_F(RoutingTest, LayoutPresetsPlaceAtTheirAnchorsWithTheMargin) {
    using P = Control::LayoutPreset;
    // The box is 100 x 40 in a 1280 x 720 window with margin 10. BottomRight gives x 1280 - 100 -
    // 10 = 1170 and y 720 - 40 - 10 = 670. On a centred axis the margin has no effect: (1280 -
    // 100) / 2 = 590. Wide presets stretch between both margins, 1280 - 20 = 1260.
    struct Case {
        P preset;
        Rect2 want;
    } cases[] = {
        {P::TopLeft, {10, 10, 100, 40}},      {P::BottomRight, {1170, 670, 100, 40}},
        {P::Center, {590, 340, 100, 40}},     {P::CenterBottom, {590, 670, 100, 40}},
        {P::FullRect, {10, 10, 1260, 700}},   {P::TopWide, {10, 10, 1260, 40}},
        {P::RightWide, {1170, 10, 100, 700}},
    };
    for (const Case& c : cases) {
        auto* box = tree.root()->add<ColorRect>();
        box->custom_minimum_size = {100, 40};
        box->set_anchors_and_offsets_preset(c.preset, 10);
        box->update_layout_from_top();
        EXPECT_EQ(box->get_rect(), c.want) << static_cast<int>(c.preset);
    }
    // Anchored to the corner, it follows a wider window.
    auto* corner = tree.root()->add<ColorRect>();
    corner->custom_minimum_size = {100, 40};
    corner->set_anchors_and_offsets_preset(P::BottomRight, 10);
    // Only the width grows, so x becomes 1600 - 110 = 1490 and y stays at 670.
    Control::set_viewport_size({1600, 720});
    corner->update_layout_from_top();
    EXPECT_EQ(corner->get_rect(), Rect2(1490, 670, 100, 40));
    Control::set_viewport_size({1280, 720});
}

TEST_F(RoutingTest, TextureFitsByStretchMode) {
    using S = TextureRect::Stretch;
    // A 200 x 200 texture goes into a 400 x 100 box. KeepCentered keeps its size and overhangs by
    // 50 above and below. KeepAspectCentered scales by the smaller factor, 0.5, to 100 x 100.
    // KeepAspectCovered uses the larger, 2, so only 100 / 2 = 50 texture rows fit, taken from row
    // (200 - 50) / 2 = 75.
    struct Case {
        S mode;
        Rect2 dst, src;
    } cases[] = {
        {S::Scale, {0, 0, 400, 100}, {0, 0, 200, 200}},
        {S::KeepCentered, {100, -50, 200, 200}, {0, 0, 200, 200}},
        {S::KeepAspectCentered, {150, 0, 100, 100}, {0, 0, 200, 200}},
        {S::KeepAspectCovered, {0, 0, 400, 100}, {0, 75, 200, 50}},
    };
    for (const Case& c : cases) {
        Rect2 dst, src;
        TextureRect::fit(c.mode, {400, 100}, {200, 200}, dst, src);
        EXPECT_EQ(dst, c.dst) << static_cast<int>(c.mode);
        EXPECT_EQ(src, c.src) << static_cast<int>(c.mode);
    }
}

TEST_F(RoutingTest, WrappedLabelGrowsDownAtItsWidth) {
    auto* col = tree.root()->add<VBoxContainer>();
    auto* label = col->add<Label>("Bring den Kranchip zurück zum Hafenkran und sprich mit der Kranführerin.");
    label->autowrap = true;
    col->set_rect({0, 0, 180, 0});
    col->update_layout_from_top(); // the height follows the width of the layout before
    auto lines = label->lines();
    ASSERT_GT(lines.size(), 2u);
    auto font = label->get_theme_font(label->get_theme_font_size());
    for (const std::string& l : lines)
        EXPECT_LE(font->line_width(l), 180.0f) << l;
    // The height holds one line spacing for each line but the last, plus one font height; half a
    // pixel is allowed for rounding.
    EXPECT_GE(label->get_size().y, font->line_spacing() * float(lines.size() - 1) + font->height() - 0.5f);
    EXPECT_EQ(label->get_size().x, 180.0f);
}

// shown_text is the translated form and text stays the source string, so a later change of
// language can start from it again. A label with auto_translate off shows the source throughout.
TEST_F(RoutingTest, ShownTextFollowsTheLanguage) {
    bool english = false;
    Translation::set_translator([&](const std::string& s) { return english && s == "Weiter" ? "Next" : s; });
    auto* label = tree.root()->add<Label>("Weiter");
    auto* fixed = tree.root()->add<Label>("Weiter");
    fixed->auto_translate = false;
    auto* button = tree.root()->add<Button>("Weiter");
    EXPECT_EQ(label->shown_text(), "Weiter");
    english = true;
    Translation::language_changed();
    EXPECT_EQ(label->shown_text(), "Next");
    EXPECT_EQ(label->text(), "Weiter");
    EXPECT_EQ(fixed->shown_text(), "Weiter");
    EXPECT_EQ(button->shown_text(), "Next");
    // The translator refers to the local variable english, so it must be removed before this
    // function returns.
    Translation::set_translator(nullptr);
}

} // namespace
} // namespace pexo::test
