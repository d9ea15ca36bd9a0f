#pragma once
// A horizontal slider over a range with a step: drag the grabber or tap the track with the mouse
// or a finger, or step it with ui_left/ui_right while focused.

#include "engine/ui/control.h"

namespace pexo {

class HSlider : public Control {
public:
    HSlider();

    float min_value = 0, max_value = 100, step = 1;
    float value() const { return value_; }
    // Clamped to the range and snapped to the step; emits value_changed when it changes.
    void set_value(float v);
    void set_value_no_signal(float v);
    // The value as a fraction 0..1 of the range.
    float ratio() const;
    bool editable = true;
    // A pointer is dragging the grabber now.
    bool dragging() const { return drag_pointer_ != -2; }

    Signal<float> value_changed;
    Signal<bool> drag_ended;

    void gui_input(UiEvent& e) override;
    Vec2 get_minimum_size() const override;
    bool is_focus_disabled() const override { return !editable; }
    const char* theme_type() const override { return "HSlider"; }
    const char* theme_base_type() const override { return "HSlider"; }

protected:
    void _draw(Canvas& canvas) override;

private:
    float _snap(float v) const;
    float _value_at(float x) const;
    float _grabber_width() const;

    float value_ = 0;
    int drag_pointer_ = -2; // pointer id dragging, -2 none
};

} // namespace pexo
