#pragma once
// A push button with a text: normal, hover, pressed, disabled and focus looks from the theme,
// toggle mode with an optional group (one of the group on at a time), and firing on press or on
// release. Works by mouse and by the focus actions ui_accept; touches reach it as the mouse events
// the platform makes from them.

#include "engine/ui/control.h"

#include <memory>
#include <string>
#include <vector>

namespace pexo {

class Button;

// Buttons of one group: turning one on turns the others off.
class ButtonGroup {
public:
    Button* pressed_button() const;
    const std::vector<Handle<Button>>& buttons() const { return buttons_; }
    // Lets the last one on be turned off by a further press.
    bool allow_unpress = false;

    void _add(Button* b);
    void _remove(Button* b);

private:
    std::vector<Handle<Button>> buttons_;
};

class Button : public Control {
public:
    enum class ActionMode { Press, Release };
    enum class DrawMode { Normal, Hover, Pressed, HoverPressed, Disabled };

    explicit Button(std::string text = {});
    ~Button() override;

    void set_text(const std::string& source);
    const std::string& text() const { return text_; }
    std::string shown_text() const { return tr(text_); }

    bool disabled = false;
    bool toggle_mode = false;
    ActionMode action_mode = ActionMode::Release;
    // Centre the text; buttons never wrap.
    HAlign alignment = HAlign::Center;
    // A picture drawn left of the text (or alone), scaled to the text height when expand_icon is off.
    std::shared_ptr<Texture> icon;
    bool expand_icon = false;

    bool is_pressed() const { return toggle_mode ? toggled_on_ : pressing_; }
    bool is_toggled() const { return toggled_on_; }
    // Sets the toggled state without firing; emits toggled when it changes.
    void set_pressed_no_signal(bool on);
    void set_pressed(bool on);
    void set_button_group(std::shared_ptr<ButtonGroup> g);
    const std::shared_ptr<ButtonGroup>& button_group() const { return group_; }

    DrawMode draw_mode() const;
    bool is_focus_disabled() const override { return disabled; }

    // Press-down, release, and the activation that screens listen to.
    Signal<> button_down;
    Signal<> button_up;
    Signal<> pressed;
    Signal<bool> toggled;

    void gui_input(UiEvent& e) override;
    Vec2 get_minimum_size() const override;
    const char* theme_type() const override { return "Button"; }
    const char* theme_base_type() const override { return "Button"; }

    // What a press-down and a release do (state, signals, firing); subclasses with their own input
    // paths share them.
    void _press_down();
    void _release(bool inside);
    // Toggles (when in toggle mode, respecting the group) and emits pressed.
    void _fire();

protected:
    void _draw(Canvas& canvas) override;
    void process(float dt) override;

    bool pressing_ = false;

private:
    std::string text_;
    bool toggled_on_ = false;
    bool accept_down_ = false;
    std::shared_ptr<ButtonGroup> group_;
};

} // namespace pexo
