#pragma once
// The push button of every screen. Mouse and keyboard work as for any button; real screen touches
// are handled here so that each button is held by exactly one finger, several buttons can be held
// by different fingers, a finger sliding off never leaves a button stuck, and one tap never counts
// twice through the mouse events the platform makes from touches. Squishes when pressed.

#include "engine/ui/button.h"

namespace pexo {

class Tween;

class TapButton : public Button {
public:
    // How far outside the button a holding finger may lift and still fire.
    static constexpr float RELEASE_SLOP = 24.0f;
    static constexpr Color HELD_TINT{0.8f, 0.8f, 0.85f};

    explicit TapButton(std::string text = {});

    // The index of the touch that holds the button, -1 when none.
    int finger = -1;

    void gui_input(UiEvent& e) override;
    void ready() override;
    void exit_tree() override;
    const char* theme_type() const override { return "TapButton"; }
    const char* theme_base_type() const override { return "Button"; }

protected:
    void _visibility_changed(bool visible_now) override;

private:
    void _let_go();
    void _squish(float to, float duration);

    Handle<Tween> squish_;
};

} // namespace pexo
