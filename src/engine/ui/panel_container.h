#pragma once
// Draws its "panel" style box and keeps its children inside the box's content margins.

#include "engine/ui/container.h"

namespace pexo {

class PanelContainer : public Container {
public:
    PanelContainer() : Container("PanelContainer") { mouse_filter = MouseFilter::Stop; }
    Vec2 get_minimum_size() const override;
    const char* theme_type() const override { return "PanelContainer"; }
    const char* theme_base_type() const override { return "PanelContainer"; }

protected:
    void _layout_children() override;
    void _draw(Canvas& canvas) override;
};

// Just the "panel" style box over the control's rectangle; children keep their own anchors.
class Panel : public Control {
public:
    Panel() : Control("Panel") {}
    const char* theme_type() const override { return "Panel"; }

protected:
    void _draw(Canvas& canvas) override;
};

} // namespace pexo
