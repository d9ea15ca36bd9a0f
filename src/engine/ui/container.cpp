/*
 * Helpers for containers: layout_children() picks the children to place, and fit_child_in_rect()
 * puts one into its slot.
 */
#include "engine/ui/container.h"

namespace pexo {

void Container::fit_child_in_rect(Control& child, const Rect2& r) {
    Vec2 min = child.get_combined_minimum_size();
    auto axis = [](int flags, float start, float avail, float need, float& pos, float& size) {
        // Fill is tested first and wins over a shrink flag. SIZE_EXPAND alone matches no test and
        // ends in the last branch, at the start with the minimum size.
        if (flags & SIZE_FILL) {
            pos = start, size = std::max(avail, need);
        } else if (flags & SIZE_SHRINK_CENTER) {
            // For avail 100 and need 41 the child starts 29 in; a need of 120 gives -10,
            // overhanging both sides.
            pos = start + std::floor((avail - need) * 0.5f), size = need;
        } else if (flags & SIZE_SHRINK_END) {
            pos = start + avail - need, size = need;
        } else {
            pos = start, size = need;
        }
    };
    Rect2 out;
    axis(child.size_flags_horizontal, r.pos.x, r.size.x, min.x, out.pos.x, out.size.x);
    axis(child.size_flags_vertical, r.pos.y, r.size.y, min.y, out.pos.y, out.size.y);
    child._set_layout_rect(out);
}

std::vector<Control*> Container::layout_children() const {
    std::vector<Control*> out;
    for (const auto& c : children())
        if (auto* ctl = dynamic_cast<Control*>(c.get()); ctl && ctl->visible) out.push_back(ctl);
    return out;
}

} // namespace pexo
