/*
 * Gives the visible children one shared middle and asks for the largest width and the largest
 * height among them.
 */
#include "engine/ui/center_container.h"

namespace pexo {

Vec2 CenterContainer::get_minimum_size() const {
    Vec2 m;
    for (Control* c : layout_children()) {
        Vec2 cm = c->get_combined_minimum_size();
        m = {std::max(m.x, cm.x), std::max(m.y, cm.y)};
    }
    return m;
}

void CenterContainer::_layout_children() {
    for (Control* c : layout_children()) {
        Vec2 m = c->get_combined_minimum_size();
        // A child of 41 in 100 starts at floor(29.5) = 29, on a whole unit; one of 120 starts at
        // -10.
        c->_set_layout_rect(
            {{std::floor((get_size().x - m.x) * 0.5f), std::floor((get_size().y - m.y) * 0.5f)}, m});
    }
}

} // namespace pexo
