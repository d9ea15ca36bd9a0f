/*
 * Builds a small panel and moves the focus through it by keyboard, gamepad and directly fed
 * actions. The first test sends SDL events through Input and whole frames, covering the path from
 * device to focused control; the other two act on Gui directly, without a frame. Gui is reached
 * without an object and keeps the focus between calls, so each round of the first test resets it
 * and attaches it to its own input and tree.
 */
#include "engine/input.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

#include <set>

namespace pexo::test {
namespace {

// A small panel: a column of two buttons over a row of three (the middle one disabled), then a
// slider.
struct Panel {
    Control* root;
    // Holds the enabled buttons only: 0 and 1 are the column, 2 and 3 the ends of the row. The
    // disabled one has its own field so that tests can check it is skipped.
    std::vector<Button*> buttons;
    Button* disabled;
    HSlider* slider;
};

Panel make_panel(Tree& tree) {
    Panel p;
    auto* root = tree.root()->add<PanelContainer>();
    root->set_anchors_and_offsets_preset(Control::LayoutPreset::Center);
    auto* col = root->add<VBoxContainer>();
    p.buttons.push_back(col->add<Button>("Eins"));
    p.buttons.push_back(col->add<Button>("Zwei"));
    auto* row = col->add<HBoxContainer>();
    p.buttons.push_back(row->add<Button>("Links"));
    p.disabled = row->add<Button>("Aus");
    p.disabled->disabled = true;
    p.buttons.push_back(row->add<Button>("Rechts"));
    p.slider = col->add<HSlider>();
    p.root = root;
    // Lays the panel out at once, because picking a neighbour by direction needs positions and
    // some tests run no frame.
    root->update_layout_from_top();
    return p;
}

// Plays the main loop for one device event at a time. The event is handed to Input before the
// frame that should see it.
struct Presser {
    Input& input;
    Tree& tree;
    void frame() {
        input.begin_frame();
        tree.frame(1.0f / 60.0f);
        input.end_frame();
        tree.end_of_frame();
    }
    void key(SDL_Scancode k) {
        // Press and release get a frame each, so the release is seen as a step of its own; a
        // button fires on it.
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = k;
            input.handle_event(e);
            frame();
        }
    }
    void pad(SDL_GameControllerButton b) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.which = 0;
            e.cbutton.button = static_cast<Uint8>(b);
            input.handle_event(e);
            frame();
        }
    }
};

class FocusNavigationTest : public UiTest {};

TEST_F(FocusNavigationTest, KeyboardAndGamepadReachEveryEnabledControl) {
    struct Route {
        const char* name;
        std::function<void(Presser&, const char*)> go;
    };
    const std::map<std::string, SDL_Scancode> keys{{"ui_down", SDL_SCANCODE_DOWN},
                                                   {"ui_up", SDL_SCANCODE_UP},
                                                   {"ui_right", SDL_SCANCODE_RIGHT},
                                                   {"ui_left", SDL_SCANCODE_LEFT}};
    const std::map<std::string, SDL_GameControllerButton> pads{{"ui_down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                                                               {"ui_up", SDL_CONTROLLER_BUTTON_DPAD_UP},
                                                               {"ui_right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
                                                               {"ui_left", SDL_CONTROLLER_BUTTON_DPAD_LEFT}};
    for (bool gamepad : {false, true}) {
        SCOPED_TRACE(gamepad ? "gamepad" : "keyboard");
        Gui::reset();
        Tree t;
        Input input;
        Panel p = make_panel(t);
        Gui::attach(input, t);
        Presser pr{input, t};
        auto press = [&](const char* a) {
            if (gamepad)
                pr.pad(pads.at(a));
            else
                pr.key(keys.at(a));
        };
        std::set<Control*> seen;
        // The first press focuses the top-left control; then the route walks the panel.
        for (const char* a :
             {"ui_down", "ui_down", "ui_down", "ui_right", "ui_down", "ui_up", "ui_left", "ui_up"}) {
            press(a);
            // Stops at the first press that leaves nothing focused and names the action.
            ASSERT_NE(Gui::focused(), nullptr) << a;
            seen.insert(Gui::focused());
        }
        EXPECT_EQ(seen.count(p.disabled), 0u);
        for (Button* b : p.buttons)
            EXPECT_EQ(seen.count(b), 1u) << b->text();
        EXPECT_EQ(seen.count(p.slider), 1u);

        // Accept fires the focused button on release, once.
        p.buttons[0]->grab_focus();
        int fired = 0;
        // Connected after the walk, so only the accept press is counted; one press and release
        // must give one signal, not one for each event.
        p.buttons[0]->pressed.connect({}, [&] { ++fired; });
        if (gamepad)
            pr.pad(SDL_CONTROLLER_BUTTON_A);
        else
            pr.key(SDL_SCANCODE_RETURN);
        EXPECT_EQ(fired, 1);
        // Lets go of input and t before they are destroyed at the end of this round.
        Gui::detach();
    }
}

TEST_F(FocusNavigationTest, DirectionsPickTheNearestInThatDirectionAndStopAtTheEdge) {
    Panel p = make_panel(tree);
    p.buttons[2]->grab_focus(); // "Links"
    struct Case {
        const char* action;
        Control* from;
        Control* to;
    } cases[] = {
        {"ui_right", p.buttons[2], p.buttons[3]}, // skips the disabled one
        {"ui_up", p.buttons[3], p.buttons[1]},     {"ui_up", p.buttons[1], p.buttons[0]},
        {"ui_up", p.buttons[0], p.buttons[0]}, // nothing above: stays
        {"ui_down", p.buttons[3], p.slider},       {"ui_focus_next", p.slider, p.buttons[0]}, // wraps
        {"ui_focus_prev", p.buttons[0], p.slider},
    };
    for (const Case& c : cases) {
        // Each row sets its own start, so a wrong move in one does not spoil the next.
        c.from->grab_focus();
        Gui::feed_action(tree, c.action);
        EXPECT_EQ(Gui::focused(), c.to) << c.action << " from " << c.from->name();
    }
}

TEST_F(FocusNavigationTest, HidingOrFreeingTheFocusedControlDropsTheFocus) {
    Panel p = make_panel(tree);
    p.buttons[1]->grab_focus();
    // The focused button is a descendant of the hidden panel, so hiding any ancestor has to clear
    // the focus, not just hiding the control itself.
    p.root->hide();
    EXPECT_EQ(Gui::focused(), nullptr);
    p.root->show();
    // Index 3, "Rechts", lies inside the nested row, which puts two containers between it and the
    // removed root.
    p.buttons[4 - 1]->grab_focus();
    // The returned owner is dropped, which destroys the panel; the pointers in p must not be used
    // after this.
    tree.root()->remove_child(p.root);
    EXPECT_EQ(Gui::focused(), nullptr);
    // With nothing focused, the accept action finds no taker and reports false.
    EXPECT_FALSE(Gui::feed_action(tree, "ui_accept"));
}

} // namespace
} // namespace pexo::test
