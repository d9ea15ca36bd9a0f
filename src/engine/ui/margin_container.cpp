/*
 * Places children in one shared rectangle, the container's own less the four margins, so several
 * children overlap. The margins are read from the theme on each call, for both measuring and
 * placing.
 */
#include "engine/ui/margin_container.h"

#include "engine/ui/style_box.h"

namespace pexo {

void MarginContainer::set_margins(float l, float r, float t, float b) {
    add_constant_override("margin_left", l);
    add_constant_override("margin_right", r);
    add_constant_override("margin_top", t);
    add_constant_override("margin_bottom", b);
}

Sides MarginContainer::margins() const {
    return {get_theme_constant("margin_left"), get_theme_constant("margin_right"),
            get_theme_constant("margin_top"), get_theme_constant("margin_bottom")};
}

Vec2 MarginContainer::get_minimum_size() const {
    Vec2 m;
    for (Control* c : layout_children()) {
        Vec2 cm = c->get_combined_minimum_size();
        // Each axis takes its own largest: 100 x 20 and 60 x 50 need 100 x 50 before margins.
        m = {std::max(m.x, cm.x), std::max(m.y, cm.y)};
    }
    Sides s = margins();
    return m + Vec2{s.horizontal(), s.vertical()};
}

void MarginContainer::_layout_children() {
    Sides s = margins();
    Rect2 r({s.left, s.top}, get_size() - Vec2{s.horizontal(), s.vertical()});
    for (Control* c : layout_children())
        fit_child_in_rect(*c, r);
}

} // namespace pexo
