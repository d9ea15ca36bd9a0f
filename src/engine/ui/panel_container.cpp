/*
 * Measures and places children inside the panel style box and draws that box over the full
 * rectangle; with no box set, children get the whole area and nothing is drawn.
 */
#include "engine/ui/panel_container.h"

namespace pexo {

Vec2 PanelContainer::get_minimum_size() const {
    Vec2 m;
    for (Control* c : layout_children()) {
        Vec2 cm = c->get_combined_minimum_size();
        // Children share one rectangle, so the largest on each axis counts, not the sum.
        m = {std::max(m.x, cm.x), std::max(m.y, cm.y)};
    }
    StyleBoxRef box = get_theme_stylebox("panel");
    return box ? m + box->minimum_size() : m;
}

void PanelContainer::_layout_children() {
    StyleBoxRef box = get_theme_stylebox("panel");
    Rect2 r({}, get_size());
    if (box) r = box->content_rect(r);
    for (Control* c : layout_children())
        fit_child_in_rect(*c, r);
}

void PanelContainer::_draw(Canvas& canvas) {
    if (StyleBoxRef box = get_theme_stylebox("panel")) box->draw(canvas, {{}, get_size()});
}

void Panel::_draw(Canvas& canvas) {
    if (StyleBoxRef box = get_theme_stylebox("panel")) box->draw(canvas, {{}, get_size()});
}

} // namespace pexo
