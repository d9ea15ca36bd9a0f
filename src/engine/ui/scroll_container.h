#pragma once
// Shows its one content child through its own rectangle, moved by the scroll offset: dragged by a
// finger or the mouse, turned by the wheel, and brought to the focused control.

#include "engine/ui/container.h"

namespace pexo {

class ScrollContainer : public Container {
public:
    ScrollContainer() : Container("ScrollContainer") {
        mouse_filter = MouseFilter::Pass;
        clip_contents = true;
    }

    bool horizontal = false, vertical = true;
    // How far the content is moved up (and left); kept within what the content allows.
    Vec2 scroll() const { return scroll_; }
    void set_scroll(Vec2 s);
    Vec2 max_scroll() const;
    // Scrolls just enough to show the control (a descendant).
    void ensure_visible(const Control& c);

    Vec2 get_minimum_size() const override;
    void gui_input(UiEvent& e) override;
    const char* theme_type() const override { return "ScrollContainer"; }
    void process(float dt) override;

protected:
    void _layout_children() override;

private:
    Control* _content() const;
    Vec2 scroll_;
    int drag_pointer_ = -2;
    Vec2 drag_last_;
    const Control* last_focus_ = nullptr;
};

} // namespace pexo
